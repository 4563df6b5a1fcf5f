# Version and build date of the program, as a generated header.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KAIRON_BUILD_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP KAIRON_BUILD_EPOCH "%s" UTC)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in
               ${CMAKE_BINARY_DIR}/generated/kairon/BuildInfo.h @ONLY)
add_library(kairon_buildinfo INTERFACE)
target_include_directories(kairon_buildinfo INTERFACE ${CMAKE_BINARY_DIR}/generated)
