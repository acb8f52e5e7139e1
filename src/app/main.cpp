// brickbreaker: the game's command line (see the README and docs/headless.md).
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameMain.h"

int main(int argc, char** argv) {
  // Kept static so that main() has nothing to destroy after gameMain: in a
  // browser the game's loop goes on after main() has left, on what
  // gameMain's frame holds, and a cleanup on the way out would hand that
  // part of the stack back for reuse.
  static std::vector<std::string> args;
  args.assign(argv + 1, argv + argc);
  return bb::gameMain(args);
}
