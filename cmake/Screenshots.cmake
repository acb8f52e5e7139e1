# The level information screen of the menu shows a picture of each level,
# rendered by the game itself from the level's own files: the program runs
# the level headless and saves a frame as
# <build>/content/art/screenshots/levelN.png, the sprite "screenshots/levelN".
# Only the levels listed in content/build.json get one; the menu shows "No
# picture yet" for the others.
#
# Included from the top-level CMakeLists.txt after the program is defined.
# The same file is also the script each render step runs (cmake -P), so that a
# level that cannot be rendered yet warns instead of stopping the build.

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DPROGRAM=... -DLEVEL=N -DOUTPUT=... -P Screenshots.cmake
  # 200 frames: the level's countdown is over and its first ball is on its way,
  # so the picture shows the field rather than "GET READY!" over it.
  get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
  file(MAKE_DIRECTORY "${output_dir}")
  # In a sanitizer build Mesa's GL driver leaves allocations behind at exit,
  # which the leak check would turn into a failed render.
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
  set(ENV{SDL_VIDEODRIVER} "offscreen")
  execute_process(
    COMMAND "${PROGRAM}" --headless --level ${LEVEL} --frames 200 --size 640x360 --screenshot "${OUTPUT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(WARNING "No screenshot of level ${LEVEL}: the level did not render (exit ${result}).\n${out}")
  endif()
  return()
endif()

set(bb_build_list "${PROJECT_SOURCE_DIR}/content/build.json")
# A level added to the list gets its screenshot without a manual re-run of CMake.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${bb_build_list}")
file(READ "${bb_build_list}" bb_build_json)
string(JSON bb_scene_count ERROR_VARIABLE bb_build_json_error LENGTH "${bb_build_json}" scenes)
if(bb_build_json_error)
  # The program reports what is wrong with the list when it runs.
  set(bb_scene_count 0)
endif()

# A render depends on the program and on every content source it reads.
file(GLOB_RECURSE bb_screenshot_sources CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/content/*.json" "${PROJECT_SOURCE_DIR}/content/art/*.svg")

set(bb_screenshots)
if(bb_scene_count GREATER 0)
  math(EXPR bb_last_scene "${bb_scene_count} - 1")
  foreach(index RANGE ${bb_last_scene})
    string(JSON scene_name ERROR_VARIABLE scene_error GET "${bb_build_json}" scenes ${index} name)
    if(scene_error OR NOT scene_name MATCHES "^level([1-9][0-9]*)$")
      continue()
    endif()
    set(level ${CMAKE_MATCH_1})
    set(png "${BB_RUNTIME_CONTENT}/art/screenshots/level${level}.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:brickbreaker> -DLEVEL=${level} "-DOUTPUT=${png}"
              -P "${CMAKE_CURRENT_LIST_FILE}"
      DEPENDS brickbreaker ${bb_screenshot_sources} "${CMAKE_CURRENT_LIST_FILE}"
      COMMENT "Rendering the screenshot of level ${level}"
      VERBATIM)
    list(APPEND bb_screenshots "${png}")
  endforeach()
endif()

add_custom_target(content_screenshots ALL DEPENDS ${bb_screenshots})
