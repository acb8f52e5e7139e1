# Runtime content lives in <build>/content: JSON copied from the source tree,
# art rasterised from SVG, sounds and music synthesised by tools/soundgen.
set(BB_RUNTIME_CONTENT "${PROJECT_BINARY_DIR}/content")

# Scenes, templates, levels and the lists beside them (art/ and audio/ hold
# sources that their own steps turn into runtime files).
file(GLOB_RECURSE bb_content_json CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/content"
     "${PROJECT_SOURCE_DIR}/content/*.json")
list(FILTER bb_content_json EXCLUDE REGEX "^(art|audio)/")
# Files that show the game's version get it written in as they are copied.
set(bb_versioned_content scenes/menu.json)
set(bb_content_outputs)
foreach(file IN LISTS bb_content_json)
  if(file IN_LIST bb_versioned_content)
    add_custom_command(
      OUTPUT "${BB_RUNTIME_CONTENT}/${file}"
      COMMAND ${CMAKE_COMMAND} "-DIN=${PROJECT_SOURCE_DIR}/content/${file}" "-DOUT=${BB_RUNTIME_CONTENT}/${file}"
              "-DVERSION=${PROJECT_VERSION}" -P "${PROJECT_SOURCE_DIR}/cmake/StampVersion.cmake"
      DEPENDS "${PROJECT_SOURCE_DIR}/content/${file}" "${PROJECT_SOURCE_DIR}/cmake/StampVersion.cmake"
              "${PROJECT_SOURCE_DIR}/CMakeLists.txt"
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT "${BB_RUNTIME_CONTENT}/${file}"
      COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/content/${file}" "${BB_RUNTIME_CONTENT}/${file}"
      DEPENDS "${PROJECT_SOURCE_DIR}/content/${file}"
      VERBATIM)
  endif()
  list(APPEND bb_content_outputs "${BB_RUNTIME_CONTENT}/${file}")
endforeach()
add_custom_target(content_files ALL DEPENDS ${bb_content_outputs})

include(cmake/Art.cmake OPTIONAL)
include(cmake/Sounds.cmake OPTIONAL)
