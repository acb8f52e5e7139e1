# One static library per source folder, so that each area builds and tests on
# its own. Sources are picked up by folder; re-run CMake after adding a file
# (CONFIGURE_DEPENDS does this for you on the next build). Every folder is
# noted with its library: the include rules (bb_write_layer_rules) let a
# folder include only the folders of the libraries it links.
function(bb_layer name dir)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
  set_property(GLOBAL APPEND PROPERTY BB_LAYER_FOLDERS "${dir}=${name}")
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

# A second folder whose sources build into the library `name` (folders that
# call one another directly and so cannot be libraries of their own).
function(bb_layer_folder name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
  target_sources(${name} PRIVATE ${sources})
  set_property(GLOBAL APPEND PROPERTY BB_LAYER_FOLDERS "${dir}=${name}")
endfunction()

# The libraries whose headers `target` sees: the ones it links, and those
# they pass on (PUBLIC) to their users. Sets `cycle` when a library it links
# links it back, however far round.
function(bb_visible_libraries target out cycle)
  get_target_property(type ${target} TYPE)
  set(queue "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND queue ${own})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND queue ${interface})
  endif()
  set(visible "")
  set(walked "")
  set(back FALSE)
  list(LENGTH queue left)
  while(left GREATER 0)
    list(POP_FRONT queue current)
    list(LENGTH queue left)
    # A private link of a static library still links: it counts for cycles,
    # not for headers.
    set(linkOnly FALSE)
    if(current MATCHES "^\\$<LINK_ONLY:(.*)>$")
      set(current "${CMAKE_MATCH_1}")
      set(linkOnly TRUE)
    endif()
    if(current STREQUAL target)
      set(back TRUE)
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    if(NOT linkOnly AND NOT current IN_LIST visible)
      list(APPEND visible ${current})
    endif()
    if(current IN_LIST walked)
      continue()
    endif()
    list(APPEND walked ${current})
    get_target_property(more ${current} INTERFACE_LINK_LIBRARIES)
    if(NOT more)
      continue()
    endif()
    foreach(next ${more})
      if(linkOnly AND NOT next MATCHES "^\\$<LINK_ONLY:")
        set(next "$<LINK_ONLY:${next}>")
      endif()
      list(APPEND queue "${next}")
    endforeach()
    list(LENGTH queue left)
  endwhile()
  set(${out} ${visible} PARENT_SCOPE)
  set(${cycle} ${back} PARENT_SCOPE)
endfunction()

# Writes the include rules, one line per source folder:
# "folder=library|allows=folders it may include|cycle=TRUE or FALSE".
function(bb_write_layer_rules file)
  get_property(folders GLOBAL PROPERTY BB_LAYER_FOLDERS)
  set(text "")
  foreach(entry ${folders})
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 dir)
    list(GET pair 1 lib)
    bb_visible_libraries(${lib} visible cycle)
    set(allowed "")
    foreach(other ${folders})
      string(REPLACE "=" ";" otherPair "${other}")
      list(GET otherPair 0 otherDir)
      list(GET otherPair 1 otherLib)
      if(otherLib STREQUAL lib OR otherLib IN_LIST visible)
        list(APPEND allowed ${otherDir})
      endif()
    endforeach()
    string(APPEND text "${dir}=${lib}|allows=${allowed}|cycle=${cycle}\n")
  endforeach()
  file(WRITE "${file}" "${text}")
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
  target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS} bb_test_support GTest::gtest GTest::gtest_main)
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
