#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "soundgen/Ogg.h"
#include "support/ProblemLog.h"
#include "support/ScratchFolder.h"

namespace bb::test {

// Each test gets its own empty folder and collects what is reported.
class AudioTest : public ::testing::Test {
 protected:
  std::string writeFile(const std::string& name, const std::string& bytes) const { return _scratch.write(name, bytes); }
  // An Ogg Vorbis file of silence, as the game's own sounds are stored.
  std::string writeOgg(const std::string& name, int sampleRate, size_t frames, int channels = 1) const {
    const soundgen::Mono silence(frames, 0.0f);
    const std::vector<const soundgen::Mono*> all(static_cast<size_t>(channels), &silence);
    const std::vector<uint8_t> bytes = soundgen::encodeOgg(all, sampleRate, 0.3f);
    return writeFile(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string file(const std::string& name) const { return _scratch.path(name); }

 private:
  ScratchFolder _scratch{"audio"};
  ProblemLog _log;

 protected:
  std::vector<std::string>& problems = _log.problems;
};

}  // namespace bb::test
