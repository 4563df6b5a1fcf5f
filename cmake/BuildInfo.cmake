# Version and build date of the program, as a generated header. The build
# date is the time of the commit the sources come from (SOURCE_DATE_EPOCH
# when set, as reproducible builds give it), not the time of the build:
# a build of an unchanged tree then changes nothing and relinks nothing.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KAIRON_BUILD_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE KAIRON_BUILD_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _kairon_git_result ERROR_QUIET)
    # A new commit reconfigures, so the date follows it.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE _kairon_head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${_kairon_head_log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_kairon_head_log}")
    endif()
  endif()
  if(NOT KAIRON_BUILD_EPOCH MATCHES "^[0-9]+$")
    # No history (an exported source tree): the date of its top file.
    file(TIMESTAMP ${CMAKE_SOURCE_DIR}/CMakeLists.txt KAIRON_BUILD_EPOCH "%s" UTC)
  endif()
endif()
# The build number and internal name shown by the About box.
set(KAIRON_BUILD_NUMBER 0 CACHE STRING "Build number shown by the About box")
set(KAIRON_INTERNAL_NAME "kairon" CACHE STRING "Internal name; one holding \"beta\" marks a beta build")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in
               ${CMAKE_BINARY_DIR}/generated/kairon/BuildInfo.h @ONLY)
add_library(kairon_buildinfo INTERFACE)
target_include_directories(kairon_buildinfo INTERFACE ${CMAKE_BINARY_DIR}/generated)
