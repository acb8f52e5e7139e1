# Runtime content lives in <build>/content: JSON copied from the source tree,
# art rasterised from SVG, sounds and music synthesised by tools/soundgen.
set(BB_RUNTIME_CONTENT "${PROJECT_BINARY_DIR}/content")
include(cmake/Art.cmake OPTIONAL)
include(cmake/Sounds.cmake OPTIONAL)
