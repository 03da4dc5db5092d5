# The Debian package: `cpack -G DEB` in a build folder, configured with -DCMAKE_INSTALL_PREFIX=/usr, makes
# velmar_VERSION_ARCH.deb of everything `cmake --install` installs. Its dependencies are read off the programs
# by dpkg-shlibdeps (Debian's Qt 6 libraries); the desktop's type and menu caches are brought up to date by
# the triggers of shared-mime-info and desktop-file-utils, so the package needs no scripts of its own.
set(VELMAR_PACKAGE_MAINTAINER "Velmar maintainers <velmar@velmar.example>" CACHE STRING
    "Who the Debian package names as its maintainer")
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "The Debian package installs under ${CMAKE_INSTALL_PREFIX}; configure with "
                 "-DCMAKE_INSTALL_PREFIX=/usr for one made as Debian's are")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmar)
set(CPACK_PACKAGE_VENDOR Velmar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELMAR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "step through classic graph algorithms on a road network")
# The long description, below the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velmar teaches road listings, depth-first and breadth-first traversals,
Kruskal's and Prim's minimum spanning trees, Dijkstra's shortest paths,
a topological sort and articulation points on a road network drawn as a
map, pausing after every step. velmar-cli runs the same commands from a
shell, for scripts and answer keys.")
# The paths the programs were built with are the ones the package installs to.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMAR_WEB_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
