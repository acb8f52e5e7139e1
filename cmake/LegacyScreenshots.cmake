# The older menu's level information shows each level's picture by the
# resource name "level" + N + "screenshot", for the 15 levels it knows. The
# pictures are the ones the screenshot step renders from the levels
# (cmake/Screenshots.cmake), copied under those names:
# <build>/content/art/levelNscreenshot.png, the sprite "levelNscreenshot".
#
# Included from the top-level CMakeLists.txt after Screenshots.cmake. The
# same file is also the script the copy step runs (cmake -P). The step runs
# on every build and copies only what changed; a level without a rendered
# picture gets none (the window then shows an empty frame).

set(bb_legacy_level_count 15)

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DART=<build>/content/art -P LegacyScreenshots.cmake
  foreach(level RANGE 1 ${bb_legacy_level_count})
    set(from "${ART}/screenshots/level${level}.png")
    set(to "${ART}/level${level}screenshot.png")
    if(EXISTS "${from}")
      execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${from}" "${to}")
    else()
      file(REMOVE "${to}")
    endif()
  endforeach()
  return()
endif()

add_custom_target(content_legacy_screenshots ALL
  COMMAND "${CMAKE_COMMAND}" "-DART=${BB_RUNTIME_CONTENT}/art" -P "${CMAKE_CURRENT_LIST_FILE}"
  COMMENT "Naming the level pictures for the older menu"
  VERBATIM)
add_dependencies(content_legacy_screenshots content_screenshots)
