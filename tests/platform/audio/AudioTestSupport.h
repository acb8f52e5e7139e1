#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace bb::test {

// The header fields of a WAV file to write; the samples are silence.
struct WavSpec {
  uint16_t format = 1;  // PCM
  uint16_t channels = 1;
  uint32_t sampleRate = 8000;
  uint16_t bitsPerSample = 16;
  uint32_t frames = 4000;
  bool extensible = false;
  std::optional<uint32_t> factFrames;
  std::optional<uint32_t> declaredDataSize;  // what the data chunk claims, if not the truth
  std::string chunkBeforeFormat;             // body of a "LIST" chunk placed first
  bool withData = true;
};

inline std::string wavBytes(const WavSpec& spec) {
  std::string out;
  auto u16 = [&out](uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto chunk = [&](const char* id, uint32_t size) {
    out.append(id, 4);
    u32(size);
  };
  const uint16_t blockAlign = static_cast<uint16_t>(spec.channels * spec.bitsPerSample / 8);
  out.append("RIFF");
  u32(0);  // readers do not rely on the RIFF size
  out.append("WAVE");
  if (!spec.chunkBeforeFormat.empty()) {
    chunk("LIST", static_cast<uint32_t>(spec.chunkBeforeFormat.size()));
    out += spec.chunkBeforeFormat;
    if (spec.chunkBeforeFormat.size() % 2) out.push_back('\0');
  }
  chunk("fmt ", spec.extensible ? 40 : 16);
  u16(spec.extensible ? 0xFFFE : spec.format);
  u16(spec.channels);
  u32(spec.sampleRate);
  u32(spec.sampleRate * blockAlign);
  u16(blockAlign);
  u16(spec.bitsPerSample);
  if (spec.extensible) {
    u16(22);
    u16(spec.bitsPerSample);
    u32(0);
    u16(spec.format);  // the sub-format GUID starts with the format tag
    out.append(14, '\x01');
  }
  if (spec.factFrames) {
    chunk("fact", 4);
    u32(*spec.factFrames);
  }
  if (spec.withData) {
    const uint32_t bytes = spec.frames * blockAlign;
    chunk("data", spec.declaredDataSize.value_or(bytes));
    out.append(bytes, '\0');
  }
  return out;
}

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
  std::string writeWav(const std::string& name, const WavSpec& spec) const { return writeFile(name, wavBytes(spec)); }
  std::string file(const std::string& name) const { return (_dir / name).string(); }

  std::vector<std::string> problems;

 private:
  std::filesystem::path _dir;
  LogSink _previousSink;
};

}  // namespace bb::test
