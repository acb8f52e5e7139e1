# Run by CPack on the staged tree before it becomes a Debian package:
# Debian keeps games in /usr/games, whatever folder the build installs the
# program to. The program still finds its data at ../share/brickbreaker.
set(staged "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT CPACK_BB_INSTALL_BINDIR STREQUAL "games")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/${CPACK_BB_INSTALL_BINDIR}/brickbreaker" "${staged}/games/brickbreaker")
  file(GLOB left "${staged}/${CPACK_BB_INSTALL_BINDIR}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/${CPACK_BB_INSTALL_BINDIR}")
  endif()
endif()
