# Sound effects and music are synthesised at build time by tools/soundgen, a
# small C++ program that needs only libvorbisenc, so the repository holds
# recipes and scores rather than audio files. The output is deterministic
# (fixed seeds, a fixed stream serial number).

set(BB_SOUNDGEN_DIR "${PROJECT_SOURCE_DIR}/tools/soundgen")
file(GLOB_RECURSE soundgen_sources CONFIGURE_DEPENDS "${BB_SOUNDGEN_DIR}/*.cpp")
list(FILTER soundgen_sources EXCLUDE REGEX "/tools/soundgen/(tests/|main\\.cpp$)")

# The synth, sequencer, recipes and scores; shared by the tool and its tests.
add_library(soundgen_core STATIC ${soundgen_sources})
target_include_directories(soundgen_core PUBLIC "${PROJECT_SOURCE_DIR}/tools")
target_link_libraries(soundgen_core PUBLIC PkgConfig::VORBISENC)
# It runs on every clean build, Debug and sanitizer builds included, so it is
# always optimised.
target_compile_options(soundgen_core PRIVATE $<$<CONFIG:Debug>:-O2>)

find_package(Threads REQUIRED)
add_executable(soundgen "${BB_SOUNDGEN_DIR}/main.cpp")
target_link_libraries(soundgen PRIVATE soundgen_core Threads::Threads)

# Every file soundgen writes. soundgen checks this list against its own
# catalogue and fails the build if they differ.
set(BB_SOUND_FILES
  plink1.ogg plink2.ogg plonk.ogg button.ogg menu_select.ogg
  ball_down.ogg game_over.ogg power_up.ogg hi_score.ogg explosion.ogg
  grow.ogg shrink.ogg light_switch.ogg countdown_short.ogg countdown_long.ogg
  music_menu.ogg music_level1.ogg music_level2.ogg music_level3.ogg)
set(BB_AUDIO_DIR "${BB_RUNTIME_CONTENT}/audio")
list(TRANSFORM BB_SOUND_FILES PREPEND "${BB_AUDIO_DIR}/" OUTPUT_VARIABLE sound_outputs)

add_custom_command(
  OUTPUT ${sound_outputs}
  COMMAND soundgen "${BB_AUDIO_DIR}" ${BB_SOUND_FILES}
  DEPENDS soundgen
  COMMENT "Synthesising sound effects and music"
  VERBATIM)
add_custom_target(content_sounds ALL DEPENDS ${sound_outputs})

if(BB_TESTS)
  file(GLOB soundgen_test_sources CONFIGURE_DEPENDS "${BB_SOUNDGEN_DIR}/tests/*.cpp")
  if(soundgen_test_sources)
    find_package(GTest REQUIRED CONFIG)
    enable_testing()
    include(GoogleTest)
    # The catalogue tests render every file; under the sanitizers the build
    # has already run every recipe through soundgen, so they count as slow.
    set(soundgen_catalogue_test "${BB_SOUNDGEN_DIR}/tests/CatalogueTest.cpp")
    list(REMOVE_ITEM soundgen_test_sources "${soundgen_catalogue_test}")
    add_executable(test_soundgen ${soundgen_test_sources})
    target_link_libraries(test_soundgen PRIVATE soundgen_core PkgConfig::VORBISFILE GTest::gtest GTest::gtest_main)
    gtest_discover_tests(test_soundgen DISCOVERY_TIMEOUT 60)
    add_executable(test_soundgen_catalogue "${soundgen_catalogue_test}")
    target_link_libraries(test_soundgen_catalogue PRIVATE soundgen_core PkgConfig::VORBISFILE GTest::gtest GTest::gtest_main)
    gtest_discover_tests(test_soundgen_catalogue DISCOVERY_TIMEOUT 60 PROPERTIES LABELS slow)
  endif()
endif()
