# cmake -DIN=<file> -DOUT=<file> -DVERSION=<x.y.z> -P StampVersion.cmake
# Copies a content file, writing the game's version where it says
# @BB_VERSION@, so the menus show the release the build was made from.
file(READ "${IN}" text)
string(REPLACE "@BB_VERSION@" "${VERSION}" text "${text}")
file(WRITE "${OUT}.tmp" "${text}")
file(RENAME "${OUT}.tmp" "${OUT}")
