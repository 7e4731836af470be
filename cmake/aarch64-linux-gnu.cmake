# Cross building for 64-bit ARM (a phone's processor) with Debian's cross compilers and the arm64 packages of the
# libraries (scripts/arm64). Test programs run through qemu's user emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The loader and libraries of the arm64 packages (the same glibc build as the libraries were made for); the
# cross toolchain's own older runtime under /usr/aarch64-linux-gnu hangs at the first thread started.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
# The same arithmetic as on x86-64, so a scripted run traces the same byte for byte: no fused multiply-adds the
# compiler would pick by itself (x86-64's baseline has none), and char signed as there (ARM's is unsigned).
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off -fsigned-char")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off -fsigned-char")
