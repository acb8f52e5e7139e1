// brickbreaker: the game's command line (see the README and docs/headless.md).
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameMain.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return bb::gameMain(args);
}
