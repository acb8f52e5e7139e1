# The browser build (emcc, see scripts/web.sh). The libraries are static
# archives in BB_WEB_DEPS (web/build-deps.sh), the content a native build's
# content folder (BB_WEB_CONTENT), packaged as it is: the art and sounds are
# made by native tools that do not run under emcc.
set(BB_WEB_DEPS "" CACHE PATH "Install prefix of the libraries built by web/build-deps.sh")
set(BB_WEB_CONTENT "" CACHE PATH "A native build's content folder, packaged for the page")
foreach(folder BB_WEB_DEPS BB_WEB_CONTENT)
  if(NOT IS_DIRECTORY "${${folder}}")
    message(FATAL_ERROR "${folder} (${${folder}}) is not a folder: build the browser version with scripts/web.sh")
  endif()
endforeach()
set(BB_TESTS OFF CACHE BOOL "" FORCE)
set(BB_BENCH OFF CACHE BOOL "" FORCE)
set(BB_FUZZ OFF CACHE BOOL "" FORCE)

list(APPEND CMAKE_FIND_ROOT_PATH "${BB_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${BB_WEB_DEPS}")
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)

# The archives that web/build-deps.sh compiles without a build system of
# their own, under the names the desktop's packages give them.
function(bb_web_archive target archive)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${BB_WEB_DEPS}/lib/lib${archive}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${BB_WEB_DEPS}/include/SDL2;${BB_WEB_DEPS}/include"
    # Ahead of emcc's own, older SDL headers, which it lists as system ones.
    IMPORTED_NO_SYSTEM ON
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
bb_web_archive(SDL2::SDL2 SDL2)
bb_web_archive(bb_web_zlib z)
bb_web_archive(PNG::PNG png16 bb_web_zlib)
bb_web_archive(bb_web_freetype freetype bb_web_zlib)
bb_web_archive(SDL2_ttf::SDL2_ttf SDL2_ttf SDL2::SDL2 bb_web_freetype)
bb_web_archive(SDL2_mixer::SDL2_mixer SDL2_mixer SDL2::SDL2)
bb_web_archive(bb_web_ogg ogg)
bb_web_archive(bb_web_vorbis vorbis bb_web_ogg)
bb_web_archive(PkgConfig::VORBISFILE vorbisfile bb_web_vorbis)

# C++ exceptions are caught (the content readers report bad files through
# them); everything else is emcc's default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The program: brickbreaker.js and .wasm, the content package
# brickbreaker.data (mounted at /content, where the program finds it beside
# itself, with the fonts at /fonts), and the page.
set(BB_WEB_FONTS /usr/share/fonts/truetype/dejavu)
function(bb_web_program target)
  set(page "${PROJECT_SOURCE_DIR}/web/page")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web,node
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -lidbfs.js
    # SDL's audio calls two helpers of emcc's library by name (named in a
    # file: a '$' does not pass unharmed through CMake's link line).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/sdl-helpers.json"
    -sEXPORTED_RUNTIME_METHODS=['FS']
    "--pre-js=${page}/store.js"
    "--preload-file=${BB_WEB_CONTENT}@/content"
    "--preload-file=${BB_WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "--preload-file=${BB_WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    "--preload-file=${BB_WEB_FONTS}/DejaVuSansMono.ttf@/fonts/DejaVuSansMono.ttf")
  # The package is made at the link: a changed content file links again.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${BB_WEB_CONTENT}/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/store.js" "${page}/sdl-helpers.json" ${content_files})
  file(GLOB page_files CONFIGURE_DEPENDS "${page}/*.html" "${page}/*.css" "${page}/fullscreen.js" "${page}/phone.js")
  foreach(file IN LISTS page_files)
    get_filename_component(name "${file}" NAME)
    configure_file("${file}" "${PROJECT_BINARY_DIR}/${name}" COPYONLY)
  endforeach()
endfunction()
