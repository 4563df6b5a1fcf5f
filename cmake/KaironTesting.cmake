# Test helpers: every test is a GoogleTest executable registered with CTest.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

set(KAIRON_WITH_X ${CMAKE_SOURCE_DIR}/tests/with-xvfb.sh)
# Test runs of two build trees of one user (normal and sanitizer builds, two
# checkouts) must not share their lock and shared-memory objects: each build
# tree gets its own IPC namespace prefix.
string(MD5 _kairon_tree_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_kairon_tree_hash}" 0 8 KAIRON_TEST_IPC_PREFIX)
set(KAIRON_TEST_IPC_PREFIX "ctest${KAIRON_TEST_IPC_PREFIX}")

# kairon_add_gtest(<name> SOURCES <files...> LIBS <targets...> [X11])
# X11: the test runs under its own Xvfb display with a window manager.
function(kairon_add_gtest name)
  cmake_parse_arguments(ARG "X11" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_X11)
    add_test(NAME ${name} COMMAND ${KAIRON_WITH_X} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 300)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "KAIRON_IPC_NAMESPACE=${KAIRON_TEST_IPC_PREFIX}-${name}"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# kairon_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# Benchmarks are built with the tree but not run as tests.
function(kairon_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Tests of code that runs several threads carry the label "threaded"; the
# target kairon_threaded_tests builds exactly them, for the ThreadSanitizer
# run (ctest -L threaded).
add_custom_target(kairon_threaded_tests)
function(kairon_label_threaded test)
  set_property(TEST ${test} APPEND PROPERTY LABELS threaded)
  add_dependencies(kairon_threaded_tests ${test})
endfunction()
