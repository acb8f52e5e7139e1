// soundgen: synthesises every sound effect and tune of the game into Ogg Vorbis
// files. The build passes the output folder and the list of files it
// expects, so the CMake rule and the catalogue cannot drift apart.

#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "soundgen/Catalogue.h"

namespace {

int usage() {
  std::cerr << "usage: soundgen <output folder> <file.ogg>...\n"
               "       soundgen --list\n";
  return 2;
}

bool sameFiles(const std::vector<std::string>& expected) {
  std::set<std::string> known;
  for (const bb::soundgen::Asset& asset : bb::soundgen::catalogue()) {
    known.emplace(asset.fileName);
  }
  const std::set<std::string> wanted(expected.begin(), expected.end());
  bool same = true;
  for (const std::string& name : wanted) {
    if (!known.contains(name)) {
      std::cerr << "soundgen: no recipe for " << name << "\n";
      same = false;
    }
  }
  for (const std::string& name : known) {
    if (!wanted.contains(name)) {
      std::cerr << "soundgen: " << name << " is missing from the build's list of sounds\n";
      same = false;
    }
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--list") {
    for (const bb::soundgen::Asset& asset : bb::soundgen::catalogue()) {
      std::cout << asset.fileName << "\n";
    }
    return 0;
  }
  if (args.size() < 2) {
    return usage();
  }
  const std::filesystem::path folder = args[0];
  if (!sameFiles({args.begin() + 1, args.end()})) {
    return 1;
  }
  try {
    std::filesystem::create_directories(folder);
    // Every file is independent, so render them all at once; the tunes take
    // the longest and the effects fill the gaps.
    std::vector<std::future<void>> jobs;
    for (const bb::soundgen::Asset& asset : bb::soundgen::catalogue()) {
      jobs.push_back(std::async(std::launch::async, [&asset, &folder] {
        bb::soundgen::write(folder / asset.fileName, bb::soundgen::render(asset));
      }));
    }
    for (std::future<void>& job : jobs) {
      job.get();
    }
  } catch (const std::exception& error) {
    std::cerr << "soundgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
