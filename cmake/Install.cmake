# `cmake --install build --prefix P` lays the game out as a desktop program:
#   P/bin/brickbreaker          (CMAKE_INSTALL_BINDIR, e.g. "games" for distributions)
#   P/share/brickbreaker/       the content, found by the program at ../share/brickbreaker
#   P/share/doc/brickbreaker/   the read-me, the licences and the changelog
#   P/share/{applications,icons,metainfo,man}/  the menu entry, icons, AppStream
#                               description and manual page (cmake/Desktop.cmake)
# Included from the top-level CMakeLists.txt after every content step.

include(GNUInstallDirs)

# The program looks for its content one folder up from itself, so its folder
# must sit directly under the prefix and the data under <prefix>/share.
if(CMAKE_INSTALL_BINDIR MATCHES "/" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR
    "CMAKE_INSTALL_BINDIR (${CMAKE_INSTALL_BINDIR}) must be one folder below the prefix and "
    "CMAKE_INSTALL_DATADIR (${CMAKE_INSTALL_DATADIR}) must be \"share\": the installed program "
    "finds its content at ../share/brickbreaker.")
endif()
set(BB_INSTALL_CONTENT_DIR "${CMAKE_INSTALL_DATADIR}/brickbreaker")
set(BB_INSTALL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/brickbreaker")

install(TARGETS brickbreaker RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# Only what the build makes, file by file, so that leftovers in the build's
# content folder never reach an installed tree.
function(bb_install_content)
  cmake_parse_arguments(ARG "OPTIONAL" "" "FILES" ${ARGN})
  foreach(file IN LISTS ARG_FILES)
    file(RELATIVE_PATH rel "${BB_RUNTIME_CONTENT}" "${file}")
    get_filename_component(dir "${rel}" DIRECTORY)
    if(ARG_OPTIONAL)
      install(FILES "${file}" DESTINATION "${BB_INSTALL_CONTENT_DIR}/${dir}" OPTIONAL)
    else()
      install(FILES "${file}" DESTINATION "${BB_INSTALL_CONTENT_DIR}/${dir}")
    endif()
  endforeach()
endfunction()

bb_install_content(FILES ${bb_content_outputs} ${bb_art_outputs} "${bb_sprites_json}" ${sound_outputs})
# A level that could not be rendered has no picture; the menus cope.
bb_install_content(OPTIONAL FILES ${bb_screenshots})
# The older menu's names for the same pictures are links, not copies.
install(CODE "
  set(art \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BB_INSTALL_CONTENT_DIR}/art\")
  foreach(level RANGE 1 ${bb_legacy_level_count})
    if(EXISTS \"\${art}/screenshots/level\${level}.png\")
      file(CREATE_LINK \"screenshots/level\${level}.png\" \"\${art}/level\${level}screenshot.png\" SYMBOLIC)
    endif()
  endforeach()")

bb_install_content(FILES "${BB_WINDOW_ICON}")

# The desktop's view of the game.
foreach(size IN LISTS BB_ICON_SIZES)
  install(FILES "${BB_PACKAGING_OUTPUT}/icons/hicolor/${size}x${size}/apps/brickbreaker.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${BB_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${BB_PACKAGING_OUTPUT}/${BB_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${BB_PACKAGING_OUTPUT}/${BB_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${BB_PACKAGING_OUTPUT}/brickbreaker.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

install(FILES README.md "${BB_PACKAGING_SOURCE}/copyright" "${BB_PACKAGING_OUTPUT}/changelog.gz"
        DESTINATION "${BB_INSTALL_DOC_DIR}")
