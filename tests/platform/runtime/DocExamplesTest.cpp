#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace bb {
namespace {

const std::string kProgram = std::string(BB_BINARY_DIR) + "/brickbreaker";
const std::string kContent = std::string(BB_BINARY_DIR) + "/content";

struct Block {
  std::string info;  // what follows the opening fence: "sh", "script", "json", ...
  std::string body;
};

std::vector<Block> fencedBlocks(const std::string& file) {
  std::ifstream in(std::string(BB_SOURCE_DIR) + "/" + file);
  EXPECT_TRUE(in) << file;
  std::vector<Block> blocks;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.starts_with("```")) {
      if (!inside) blocks.push_back({line.substr(3), {}});
      inside = !inside;
    } else if (inside) {
      blocks.back().body += line + "\n";
    }
  }
  return blocks;
}

// The command examples of the documentation run as they stand (one takes a
// screenshot through GL, so this sits with the suites that draw), from a
// folder holding the page's example script as replay.txt: a page that stops
// matching the program fails here.
TEST(DocExamples, TheHeadlessPagesCommandsAndScriptRun) {
  const test::ScratchFolder dir("doc-examples");
  std::vector<std::string> commands;
  bool scriptFound = false;
  for (const char* page : {"docs/headless.md", "README.md"}) {
    for (const Block& block : fencedBlocks(page)) {
      if (block.info == "script") {
        dir.write("replay.txt", block.body);
        scriptFound = true;
      }
      if (block.info != "sh") continue;
      size_t at = 0;
      for (size_t end; (end = block.body.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = block.body.substr(at, end - at);
        if (line.starts_with("brickbreaker ")) commands.push_back(line.substr(13));
      }
    }
  }
  ASSERT_TRUE(scriptFound) << "docs/headless.md has no example script";
  ASSERT_GE(commands.size(), 3u);
  for (const std::string& args : commands) {
    const std::string command = "cd '" + dir.dir().string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                kProgram + "' --content '" + kContent + "' " + args + " >out.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(dir.path("out.txt"));
    const std::string output((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "brickbreaker " << args << "\n"
                                                               << output.substr(0, 2000);
  }
}

}  // namespace
}  // namespace bb
