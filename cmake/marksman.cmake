# Every subsystem folder is a static library. Component types register themselves from static initialisers
# beside their classes and nothing else refers to those object files, so our libraries are always linked whole.
#
# Layers, bottom up: core; engine; the systems (the other platform folders); on top of those, game/ on one side
# and desktop and automation on the other; app/ over everything. A library depends only on what its layer
# allows, sees only the headers of its own folder and of what it depends on, and includes a backend's headers
# only when it names that backend under BACKENDS (game/ never does).

# The include root of a source folder: a directory holding only a link to that folder, at the folder's path,
# so "platform/ui/button.h" is found exactly where platform/ui is a dependency.
function(marksman_include_root out folder)
  string(REPLACE "/" "_" key ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${key})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(marksman_layer out folder)
  if(folder STREQUAL "platform/core")
    set(layer core)
  elseif(folder STREQUAL "platform/engine")
    set(layer engine)
  elseif(folder MATCHES "^platform/(desktop|automation)$")
    set(layer shell)
  elseif(folder MATCHES "^platform/")
    set(layer systems)
  elseif(folder MATCHES "^game/")
    set(layer game)
  else()
    message(FATAL_ERROR "${folder}: not a library folder")
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

set(MARKSMAN_LAYER_DEPS_core "")
set(MARKSMAN_LAYER_DEPS_engine core)
set(MARKSMAN_LAYER_DEPS_systems core engine systems)
set(MARKSMAN_LAYER_DEPS_game core engine systems game)
set(MARKSMAN_LAYER_DEPS_shell core engine systems shell)
set(MARKSMAN_LAYERS_WITH_BACKENDS systems shell)
# Outside libraries that are no backend: any layer may use them.
set(MARKSMAN_UTILITIES Threads::Threads nlohmann_json::nlohmann_json)
# elfutils' libdw names a crash's frames by file and line; a system without it reports raw addresses.
pkg_check_modules(MM_LIBDW IMPORTED_TARGET libdw)
if(MM_LIBDW_FOUND)
  list(APPEND MARKSMAN_UTILITIES PkgConfig::MM_LIBDW)
else()
  message(STATUS "libdw not found (libdw-dev): crash reports give raw addresses, not files and lines")
endif()

# Folders whose own files still include each other in loops; every other library's folder is checked at each
# build (include_loops.cmake), and a change that closes a loop in it fails there.
set(MARKSMAN_FOLDERS_WITH_INCLUDE_LOOPS platform/engine platform/physics platform/nav platform/audio platform/ui
                                        game/ads)

function(marksman_check_include_loops name folder)
  if(folder IN_LIST MARKSMAN_FOLDERS_WITH_INCLUDE_LOOPS)
    return()
  endif()
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_include_loops.stamp)
  set(script ${CMAKE_SOURCE_DIR}/cmake/include_loops.cmake)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp} -P ${script}
    DEPENDS ${files} ${script}
    COMMENT "No include loop in ${folder}"
    VERBATIM)
  add_custom_target(${name}_include_loops DEPENDS ${stamp})
  add_dependencies(${name} ${name}_include_loops)
endfunction()

function(marksman_whole out)
  set(items "")
  foreach(lib IN LISTS ARGN)
    list(APPEND items "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# marksman_link(TARGET libs...): links an executable with the libraries of ours it names and everything they
# depend on, each whole and once: dependents before their dependencies (the reverse of the order they were
# defined in), so the linker never needs to see a library twice.
function(marksman_link target)
  set(needed "")
  set(others "")
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      get_target_property(closure ${lib} MARKSMAN_CLOSURE)
    else()
      set(closure NOTFOUND)
    endif()
    if(closure)
      list(APPEND needed ${closure})
    else()
      list(APPEND others ${lib})
    endif()
  endforeach()
  get_property(defined GLOBAL PROPERTY MARKSMAN_LIBRARIES)
  list(REVERSE defined)
  set(ordered "")
  foreach(lib IN LISTS defined)
    if(lib IN_LIST needed)
      list(APPEND ordered ${lib})
    endif()
  endforeach()
  marksman_whole(whole ${ordered})
  target_link_libraries(${target} PRIVATE ${others} ${whole})
endfunction()

function(marksman_check_deps name layer)
  foreach(dep IN LISTS ARGN)
    if(dep IN_LIST MARKSMAN_UTILITIES)
      continue()
    endif()
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name}: ${dep} is not a library defined before it")
    endif()
    get_target_property(dep_layer ${dep} MARKSMAN_LAYER)
    if(NOT dep_layer)
      message(FATAL_ERROR "${name}: ${dep} is an outside library; backends go under BACKENDS")
    endif()
    if(NOT dep_layer IN_LIST MARKSMAN_LAYER_DEPS_${layer})
      message(FATAL_ERROR "${name} (${layer}) may not depend on ${dep} (${dep_layer})")
    endif()
  endforeach()
endfunction()

# marksman_library(NAME SOURCES ... [DEPS libs...] [BACKENDS names...]): a subsystem's static library.
function(marksman_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;BACKENDS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  marksman_layer(layer ${folder})
  marksman_check_deps(${name} ${layer} ${ARG_DEPS})
  if(ARG_BACKENDS AND NOT layer IN_LIST MARKSMAN_LAYERS_WITH_BACKENDS)
    message(FATAL_ERROR "${name} (${layer}) may not use backends")
  endif()

  add_library(${name} STATIC ${ARG_SOURCES})
  marksman_check_include_loops(${name} ${folder})
  set(closure ${name})
  set(ours "")
  foreach(dep IN LISTS ARG_DEPS)
    get_target_property(dep_closure ${dep} MARKSMAN_CLOSURE)
    if(dep_closure)
      list(APPEND closure ${dep_closure})
      list(APPEND ours ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_target_properties(${name} PROPERTIES MARKSMAN_LAYER ${layer} MARKSMAN_CLOSURE "${closure}")
  set_property(GLOBAL APPEND PROPERTY MARKSMAN_LIBRARIES ${name})
  marksman_include_root(root ${folder})
  target_include_directories(${name} PUBLIC ${root})
  marksman_whole(whole ${ours})
  target_link_libraries(${name} PUBLIC ${whole})
  list(REMOVE_ITEM ARG_DEPS ${ours})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})

  get_property(backends GLOBAL PROPERTY MARKSMAN_BACKENDS)
  foreach(backend IN LISTS backends)
    if(backend IN_LIST ARG_BACKENDS)
      get_property(backend_target GLOBAL PROPERTY MARKSMAN_BACKEND_${backend})
      target_link_libraries(${name} PUBLIC ${backend_target})
    else()
      target_include_directories(${name} BEFORE PRIVATE ${CMAKE_BINARY_DIR}/forbidden/${backend})
    endif()
  endforeach()
  foreach(backend IN LISTS ARG_BACKENDS)
    if(NOT backend IN_LIST backends)
      message(FATAL_ERROR "${name}: no backend named ${backend}")
    endif()
  endforeach()
endfunction()

# The headers of the tests, benchmarks, tools and app, for their own executables (these sit above every layer).
function(marksman_private_root target folder)
  marksman_include_root(root ${folder})
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# marksman_executable(NAME SOURCES ... DEPS libs...): a program of ours; it links only what DEPS name.
function(marksman_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  marksman_private_root(${name} ${folder})
  marksman_link(${name} ${ARG_DEPS})
endfunction()

# marksman_test(NAME SOURCES ... DEPS libs... [LABELS ...] [LINE_TABLES]): a GoogleTest binary registered with
# CTest; it links the libraries it tests (and what they depend on), nothing else.
# Optimised builds keep line tables for the game's crash reports; a test binary drops them at the link unless it
# reads its own (LINE_TABLES): dozens of binaries each carrying the libraries' tables would take a gigabyte.
function(marksman_test name)
  cmake_parse_arguments(ARG "LINE_TABLES" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  marksman_link(${name} marksman_testing ${ARG_DEPS} mm_engine GTest::gtest_main GTest::gmock)
  if(NOT ARG_LINE_TABLES)
    target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-Wl,--strip-debug>)
  endif()
  include(GoogleTest)
  # Cases are named by their generators; the raw bytes of a parameter are no name.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}")
  # Tests that cross threads also run under ThreadSanitizer (preset tsan, target thread_tests).
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(thread_tests ${name})
  endif()
endfunction()
