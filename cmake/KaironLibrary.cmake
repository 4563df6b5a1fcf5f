# kairon_add_library(<target> [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Takes every .cpp of the calling folder and its subfolders, except tests
# (*_test.cpp), benchmarks (*_bench.cpp), test-only code (testing/) and
# program entry points (main.cpp).
function(kairon_add_library target)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "(_test|_bench)\\.cpp$|/testing/|/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()
