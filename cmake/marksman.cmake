# Every subsystem folder is an object library: all of its object files reach each executable, so the
# type registrations that sit beside the component classes are never dropped by the linker.
function(marksman_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY MARKSMAN_LIBRARIES ${name})
endfunction()

# Links every subsystem library into an executable.
function(marksman_link_all target)
  get_property(libs GLOBAL PROPERTY MARKSMAN_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libs})
  target_compile_definitions(${target} PRIVATE MARKSMAN_ASSETS_DIR="${MARKSMAN_ASSETS_DIR}")
endfunction()

# marksman_test(NAME SOURCES ... [LABELS ...]): a GoogleTest binary registered with CTest.
function(marksman_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  marksman_link_all(${name})
  target_link_libraries(${name} PRIVATE marksman_testing GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE MARKSMAN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                             MARKSMAN_APP_PATH="$<TARGET_FILE:marksman>")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  # Tests that cross threads also run under ThreadSanitizer (preset tsan, target thread_tests).
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(thread_tests ${name})
  endif()
endfunction()
