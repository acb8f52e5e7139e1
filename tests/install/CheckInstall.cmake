# cmake -DBUILD=<build folder> -DVERSION=<x.y.z> -DBINDIR=<bin> -P CheckInstall.cmake
# Installs the build into a scratch prefix and runs the installed program
# from a folder that has nothing of the game in it.
set(prefix "${BUILD}/install-check")
set(elsewhere "${BUILD}/install-check-cwd")
file(REMOVE_RECURSE "${prefix}" "${elsewhere}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(program "${prefix}/${BINDIR}/brickbreaker")
execute_process(COMMAND "${program}" --headless --level 3 --autoplay --frames 600 --dump -
                WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE result OUTPUT_VARIABLE dump ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed program failed (exit ${result}): ${error}")
endif()
string(JSON scene ERROR_VARIABLE json_error GET "${dump}" scene name)
string(JSON frame ERROR_VARIABLE json_error GET "${dump}" frame)
if(json_error OR NOT scene STREQUAL "level3" OR NOT frame EQUAL 600)
  message(FATAL_ERROR "the installed program's dump is not of 600 frames of level3: ${json_error}")
endif()

execute_process(COMMAND "${program}" --version WORKING_DIRECTORY "${elsewhere}" OUTPUT_VARIABLE printed)
if(NOT printed STREQUAL "brickbreaker ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${printed}', not brickbreaker ${VERSION}")
endif()

# The content must stay small enough to ship: at most 12 MB.
file(GLOB_RECURSE content_files "${prefix}/share/brickbreaker/*")
set(bytes 0)
foreach(file IN LISTS content_files)
  file(SIZE "${file}" size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR megabytes "${bytes} / 1048576")
if(bytes GREATER 12582912)
  message(FATAL_ERROR "the installed content is ${megabytes} MB, more than 12 MB")
endif()

file(REMOVE_RECURSE "${prefix}" "${elsewhere}")
