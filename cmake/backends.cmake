# The outside libraries that make platform/ real. Only the libraries that name one under BACKENDS may include
# its headers; everyone else finds a header that stops the compile in their place (see marksman.cmake).
pkg_check_modules(MM_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(MM_IMGUI REQUIRED IMPORTED_TARGET imgui stb)
pkg_check_modules(MM_STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(MM_GL REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(MM_OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(MM_BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SQLite3 REQUIRED)
add_library(mm_recast INTERFACE)
target_include_directories(mm_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(mm_recast INTERFACE Recast Detour DetourCrowd Threads::Threads)

# A header that stops the compile, standing in for a backend's header where it may not be used.
function(marksman_forbidden_header stub header backend)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "#error \"${header} belongs to the ${backend} backend: only the platform libraries that name \
it under BACKENDS include it\"\n")
  endif()
endfunction()

# marksman_backend(NAME TARGET target HEADERS ...): HEADERS are the backend's header folders and files under
# /usr/include. A folder's headers get stand-ins at both paths they can be reached by: "SDL2/SDL.h" and "SDL.h".
function(marksman_backend name)
  cmake_parse_arguments(ARG "" "TARGET" "HEADERS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MARKSMAN_BACKENDS ${name})
  set_property(GLOBAL PROPERTY MARKSMAN_BACKEND_${name} ${ARG_TARGET})
  set(stubs ${CMAKE_BINARY_DIR}/forbidden/${name})
  foreach(header IN LISTS ARG_HEADERS)
    if(IS_DIRECTORY /usr/include/${header})
      file(GLOB_RECURSE files RELATIVE /usr/include/${header} /usr/include/${header}/*)
      foreach(file IN LISTS files)
        marksman_forbidden_header(${stubs}/${header}/${file} ${header}/${file} ${name})
        marksman_forbidden_header(${stubs}/${file} ${header}/${file} ${name})
      endforeach()
    elseif(EXISTS /usr/include/${header})
      marksman_forbidden_header(${stubs}/${header} ${header} ${name})
    endif()
  endforeach()
endfunction()

marksman_backend(sdl TARGET PkgConfig::MM_SDL2 HEADERS SDL2)
marksman_backend(imgui TARGET PkgConfig::MM_IMGUI HEADERS imgui)
marksman_backend(stb TARGET PkgConfig::MM_STB HEADERS stb)
marksman_backend(gl TARGET PkgConfig::MM_GL HEADERS GL GLES2 GLES3 EGL KHR)
marksman_backend(openal TARGET PkgConfig::MM_OPENAL HEADERS AL)
marksman_backend(bullet TARGET PkgConfig::MM_BULLET HEADERS bullet)
marksman_backend(recast TARGET mm_recast HEADERS recastnavigation)
marksman_backend(sqlite TARGET SQLite::SQLite3 HEADERS sqlite3.h sqlite3ext.h)
