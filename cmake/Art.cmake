# Rasterises the SVG art in content/art to PNG at build time, so the runtime
# only ever loads PNGs and the sources stay small, diffable text.
# Each SVG's width/height attributes are its pixel size (64 px per world unit).

find_program(BB_RSVG_CONVERT rsvg-convert)
if(NOT BB_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert not found: the art is rasterised from SVG at build time. "
    "Install the Debian package librsvg2-bin (scripts/setup.sh does this).")
endif()

set(BB_ART_SOURCE_DIR "${PROJECT_SOURCE_DIR}/content/art")
set(BB_ART_OUTPUT_DIR "${BB_RUNTIME_CONTENT}/art")

file(GLOB_RECURSE bb_art_svgs CONFIGURE_DEPENDS "${BB_ART_SOURCE_DIR}/*.svg")

set(bb_art_outputs)
foreach(svg IN LISTS bb_art_svgs)
  file(RELATIVE_PATH rel "${BB_ART_SOURCE_DIR}" "${svg}")
  string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
  set(png "${BB_ART_OUTPUT_DIR}/${rel_png}")
  get_filename_component(png_dir "${png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${png_dir}"
    COMMAND "${BB_RSVG_CONVERT}" --format=png --output "${png}" "${svg}"
    DEPENDS "${svg}"
    COMMENT "Rasterising art/${rel}"
    VERBATIM)
  list(APPEND bb_art_outputs "${png}")
endforeach()

# Per-sprite import settings (pivot, pixels per unit, nine-slice borders).
set(bb_sprites_json "${BB_ART_OUTPUT_DIR}/sprites.json")
add_custom_command(
  OUTPUT "${bb_sprites_json}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${BB_ART_OUTPUT_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different
          "${BB_ART_SOURCE_DIR}/sprites.json" "${bb_sprites_json}"
  DEPENDS "${BB_ART_SOURCE_DIR}/sprites.json"
  COMMENT "Copying art/sprites.json"
  VERBATIM)

add_custom_target(content_art ALL DEPENDS ${bb_art_outputs} "${bb_sprites_json}")
