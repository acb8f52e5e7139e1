# What a desktop needs to offer the game: the icon in the hicolor theme
# (PNGs rendered from packaging/brickbreaker.svg, and the SVG itself), the
# window's own icon, the menu entry, the AppStream description, the manual
# page and the changelog a Debian package carries. Installed by Install.cmake.

set(BB_APP_ID "org.brickbreaker.brickbreaker")
set(BB_PACKAGING_SOURCE "${PROJECT_SOURCE_DIR}/packaging")
set(BB_PACKAGING_OUTPUT "${PROJECT_BINARY_DIR}/packaging")
set(BB_ICON_SVG "${BB_PACKAGING_SOURCE}/brickbreaker.svg")
set(BB_ICON_SIZES 32 48 64 128 256 512)
# The window icon sits in the content, beside the rest of the game's pictures.
set(BB_WINDOW_ICON "${BB_RUNTIME_CONTENT}/icon.png")
set(BB_WINDOW_ICON_SIZE 128)

find_program(BB_GZIP gzip REQUIRED)

set(bb_icon_outputs)
foreach(size IN LISTS BB_ICON_SIZES)
  set(dir "${BB_PACKAGING_OUTPUT}/icons/hicolor/${size}x${size}/apps")
  add_custom_command(
    OUTPUT "${dir}/brickbreaker.png"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${BB_RSVG_CONVERT}" --format=png --width=${size} --height=${size}
            --output "${dir}/brickbreaker.png" "${BB_ICON_SVG}"
    DEPENDS "${BB_ICON_SVG}"
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND bb_icon_outputs "${dir}/brickbreaker.png")
endforeach()
add_custom_command(
  OUTPUT "${BB_WINDOW_ICON}"
  COMMAND "${BB_RSVG_CONVERT}" --format=png --width=${BB_WINDOW_ICON_SIZE} --height=${BB_WINDOW_ICON_SIZE}
          --output "${BB_WINDOW_ICON}" "${BB_ICON_SVG}"
  DEPENDS "${BB_ICON_SVG}"
  COMMENT "Rendering the window icon"
  VERBATIM)

# The version and its date are filled in from project() and BB_RELEASE_DATE.
configure_file("${BB_PACKAGING_SOURCE}/brickbreaker.metainfo.xml.in"
               "${BB_PACKAGING_OUTPUT}/${BB_APP_ID}.metainfo.xml" @ONLY)
configure_file("${BB_PACKAGING_SOURCE}/brickbreaker.desktop" "${BB_PACKAGING_OUTPUT}/${BB_APP_ID}.desktop" COPYONLY)
execute_process(COMMAND date -u -R -d "${BB_RELEASE_DATE}" OUTPUT_VARIABLE BB_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(page brickbreaker.6 changelog)
  configure_file("${BB_PACKAGING_SOURCE}/${page}.in" "${BB_PACKAGING_OUTPUT}/${page}" @ONLY)
  # Compressed without a time stamp, so every build writes the same bytes.
  add_custom_command(
    OUTPUT "${BB_PACKAGING_OUTPUT}/${page}.gz"
    COMMAND "${BB_GZIP}" -9 -n -k -f "${BB_PACKAGING_OUTPUT}/${page}"
    DEPENDS "${BB_PACKAGING_OUTPUT}/${page}"
    VERBATIM)
endforeach()

add_custom_target(desktop_files ALL
  DEPENDS ${bb_icon_outputs} "${BB_WINDOW_ICON}" "${BB_PACKAGING_OUTPUT}/brickbreaker.6.gz"
          "${BB_PACKAGING_OUTPUT}/changelog.gz")
add_dependencies(brickbreaker desktop_files)
