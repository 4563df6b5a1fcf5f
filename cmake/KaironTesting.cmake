# Test helpers: every test is a GoogleTest executable registered with CTest.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# Everything the tests need and nothing else (no benchmarks): what the
# sanitizer builds build.
add_custom_target(kairon_tests)

set(KAIRON_WITH_X ${CMAKE_SOURCE_DIR}/tests/with-xvfb.sh)
# Every test runs through tests/isolated.sh: private HOME and XDG folders, no
# display or session bus of the user's, and an IPC namespace of its own run.
# The namespace starts with a prefix of the build tree, so the objects a run
# leaves behind after a crash tell which tree and test they came from.
set(KAIRON_TEST_RUNNER ${CMAKE_SOURCE_DIR}/tests/isolated.sh)
string(MD5 _kairon_tree_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${_kairon_tree_hash}" 0 8 KAIRON_TEST_IPC_PREFIX)
set(KAIRON_TEST_IPC_PREFIX "ctest${KAIRON_TEST_IPC_PREFIX}")

# kairon_add_test(<name> [SOURCE_CHECK] COMMAND <command> [args...])
# The one way to register a test (tests/check-test-isolation.sh holds every
# CMakeLists.txt to it). SOURCE_CHECK: the test reads only the sources, not
# the build, so one run of it in one tree is enough (label "source").
function(kairon_add_test name)
  cmake_parse_arguments(ARG "SOURCE_CHECK" "" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${KAIRON_TEST_RUNNER} ${KAIRON_TEST_IPC_PREFIX}-${name} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(ARG_SOURCE_CHECK)
    set_tests_properties(${name} PROPERTIES LABELS source)
  endif()
endfunction()

# kairon_test_code(<target>): test code and its helpers (fixture libraries,
# stand-in programs) only drive the libraries, which keep the tree's
# optimisation and debug information. Optimising GoogleTest's macros and
# describing every local of every test would cost more compile time than
# anything else in the tree; line tables still put a failure at its file and
# line.
function(kairon_test_code target)
  target_compile_options(${target} PRIVATE -O0 -g1)
endfunction()

# Built with clang, test code compiles against one precompiled header of the
# outside headers most tests include: a test file then costs about a third of
# its time. GCC's precompiled headers are many times larger, and compiles
# reading them in parallel were slower than without, so GCC goes without.
# The header is built once, by kairon_test_pch, with the flags of test code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_kairon_pch_source ${CMAKE_BINARY_DIR}/generated/kairon_test_pch.cpp)
  file(CONFIGURE OUTPUT ${_kairon_pch_source} CONTENT "")
  add_library(kairon_test_pch OBJECT ${_kairon_pch_source})
  target_link_libraries(kairon_test_pch PRIVATE
    Qt6::Widgets Qt6::DBus Qt6::PrintSupport GTest::gtest)
  kairon_test_code(kairon_test_pch)
  set_target_properties(kairon_test_pch PROPERTIES AUTOMOC OFF)
  target_precompile_headers(kairon_test_pch PRIVATE
    <gtest/gtest.h>
    <algorithm> <atomic> <cmath> <functional> <map> <memory> <optional>
    <stdexcept> <string> <thread> <vector>
    <QAction> <QApplication> <QBuffer> <QByteArray> <QCheckBox> <QComboBox>
    <QCoreApplication> <QDeadlineTimer> <QDir> <QFile> <QFileInfo> <QKeyEvent>
    <QLabel> <QLineEdit> <QListWidget> <QMouseEvent> <QPlainTextEdit>
    <QProcess> <QPushButton> <QString> <QStringList> <QTemporaryDir> <QTimer>
    <QTreeWidget> <QWindow>)
endif()

# kairon_tree_paths(<target> <PRIVATE|PUBLIC> <NAME>=<path> ...)
# Defines each NAME as a string: the path (of the source or build tree,
# generator expressions allowed) from the build tree's top, which
# platform/testing/BuildTreePath.h makes whole at run time. An absolute path
# on the compile line would keep a second checkout of the same commit from
# sharing the compiler cache.
function(kairon_tree_paths target scope)
  foreach(definition IN LISTS ARGN)
    string(FIND "${definition}" "=" split)
    string(SUBSTRING "${definition}" 0 ${split} name)
    math(EXPR split "${split} + 1")
    string(SUBSTRING "${definition}" ${split} -1 path)
    target_compile_definitions(${target} ${scope}
      "${name}=\"$<PATH:RELATIVE_PATH,${path},${CMAKE_BINARY_DIR}>\"")
  endforeach()
endfunction()

# kairon_add_gtest(<name> SOURCES <files...> LIBS <targets...> [X11] [MOC])
# X11: the test runs under its own Xvfb display with a window manager. Its
# display, folders and IPC namespace are its own, so such tests run side by
# side. Each takes one of ctest's slots like any test: its server, window
# manager and program spend most of the time waiting for real seconds to pass
# (a whole run of the suite averages a third of a core per running test).
# MOC: the test's own sources declare QObjects; other tests skip moc.
function(kairon_add_gtest name)
  cmake_parse_arguments(ARG "X11;MOC" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  kairon_test_code(${name})
  if(TARGET kairon_test_pch)
    target_precompile_headers(${name} REUSE_FROM kairon_test_pch)
  endif()
  if(NOT ARG_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(kairon_tests ${name})
  if(ARG_X11)
    kairon_add_test(${name} COMMAND ${KAIRON_WITH_X} $<TARGET_FILE:${name}>)
    # The slowest of them take two and a half minutes under the sanitizers on
    # a quiet machine; the limit allows a machine ten times slower.
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800)
  else()
    kairon_add_test(${name} COMMAND $<TARGET_FILE:${name}>)
  endif()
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
