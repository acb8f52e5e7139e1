# One static library per source folder, so that each area builds and tests on
# its own. Sources are picked up by folder; re-run CMake after adding a file
# (CONFIGURE_DEPENDS does this for you on the next build).
function(bb_layer name dir)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

# A gtest executable per test folder; every test is registered with CTest.
# LABELS tag its tests (e.g. "gl" for suites that draw through OpenGL, whose
# drivers leak on purpose at exit and so run without leak checks).
function(bb_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BB_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BB_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  # One value per property: lists fall apart on their way into the tests.
  # (Without a sound card the mixer falls back to its silent driver anyway.)
  set(properties ENVIRONMENT SDL_VIDEODRIVER=offscreen)
  if(ARG_LABELS)
    list(APPEND properties LABELS ${ARG_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# A suite that opens the game's content (and maybe runs the program) builds
# after it. Extra targets (e.g. brickbreaker) may follow the suite's name.
function(bb_test_needs_content suite)
  foreach(needed content_files content_art content_sounds ${ARGN})
    if(TARGET ${needed} AND TARGET ${suite})
      add_dependencies(${suite} ${needed})
    endif()
  endforeach()
endfunction()

# A long run kept out of the quick suite (a DISABLED_ gtest), registered on
# its own under the label "slow".
function(bb_slow_test name suite filter timeout)
  if(TARGET ${suite})
    add_test(NAME ${name} COMMAND ${suite} --gtest_also_run_disabled_tests "--gtest_filter=${filter}")
    set_tests_properties(${name} PROPERTIES LABELS slow TIMEOUT ${timeout}
                         ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()
