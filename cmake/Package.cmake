# `cpack -G DEB` (in the build folder) makes a Debian package of what the
# install rules lay out, under /usr, with the program in /usr/games.
# Its dependencies come from the libraries the program links
# (dpkg-shlibdeps), plus the fonts it finds by name and SDL_mixer, which it
# loads itself when the sound starts (dpkg-shlibdeps cannot see that; 2.6
# has every function it looks up).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickbreaker)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Brick Breaker developers")
set(CPACK_PACKAGE_CONTACT "${BB_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick-breaking game of 20 levels")
# The extended description; CPack puts the summary above it and indents it
# as Debian wants (an empty line becomes " .").
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Steer the paddle along the bottom of a walled field to keep the balls in
play and break every coloured brick. Grey bricks cannot be broken, and
some bricks slide or spin.

Bricks carry pickups: bombs, lights-out bombs that darken the field, extra
balls and paddle growth or shrinking. Each finished level earns a bronze,
silver or gold medal from the score and the lives left and unlocks the
next one.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0 (>= 2.6.0)")
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_BB_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/PackageLayout.cmake")
include(CPack)
