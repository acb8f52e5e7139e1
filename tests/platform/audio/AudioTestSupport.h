#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "soundgen/Ogg.h"

namespace bb::test {

// Each test gets its own empty folder and collects what is reported.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("bb-audio-") + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    _dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    _previousSink = setLogSink([this](std::string_view message) { problems.emplace_back(message); });
  }
  void TearDown() override {
    setLogSink(_previousSink);
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
  }

  std::string writeFile(const std::string& name, const std::string& bytes) const {
    const std::string path = (_dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // An Ogg Vorbis file of silence, as the game's own sounds are stored.
  std::string writeOgg(const std::string& name, int sampleRate, size_t frames, int channels = 1) const {
    const soundgen::Mono silence(frames, 0.0f);
    const std::vector<const soundgen::Mono*> all(static_cast<size_t>(channels), &silence);
    const std::vector<uint8_t> bytes = soundgen::encodeOgg(all, sampleRate, 0.3f);
    return writeFile(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string file(const std::string& name) const { return (_dir / name).string(); }

  std::vector<std::string> problems;

 private:
  std::filesystem::path _dir;
  LogSink _previousSink;
};

}  // namespace bb::test
