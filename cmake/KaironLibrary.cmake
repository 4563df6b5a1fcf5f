# kairon_add_library(<target> [EACH_FILE_ALONE] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Takes every .cpp of the calling folder and its subfolders, except tests
# (*_test.cpp), benchmarks (*_bench.cpp), test-only code (testing/) and
# program entry points (main.cpp).
# The files are compiled eight at a time in one unit, which parses the
# headers they share once rather than eight times; names at file scope must
# therefore differ between a library's files. EACH_FILE_ALONE compiles every
# file on its own, for code whose files each keep file-scope names of the
# same kind (the windows' settings keys and sizes).
function(kairon_add_library target)
  cmake_parse_arguments(ARG "EACH_FILE_ALONE" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "(_test|_bench)\\.cpp$|/testing/|/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  if(NOT ARG_EACH_FILE_ALONE)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()
