# velmar_version: the header that gives both programs the version of project(VERSION ...), the one place it is
# written.
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmar_version.h.in ${CMAKE_BINARY_DIR}/generated/velmar_version.h @ONLY)
add_library(velmar_version INTERFACE)
target_include_directories(velmar_version INTERFACE ${CMAKE_BINARY_DIR}/generated)

# The day the version above was made; the software centres' description names it with the version.
set(VELMAR_RELEASE_DATE 2026-12-22)
