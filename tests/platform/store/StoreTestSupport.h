#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace bb::test {

// "key=12" for integers, "key='text'" for texts: one readable line per entry.
inline std::vector<std::string> describe(const SettingsStore& store) {
  std::vector<std::string> lines;
  for (const SettingsStore::Entry& entry : store.entries()) {
    lines.push_back(entry.key + "=" + (entry.isText ? "'" + entry.textValue + "'" : std::to_string(entry.intValue)));
  }
  return lines;
}

// gtest alone (no gmock): a readable failure for "text mentions part".
inline ::testing::AssertionResult mentions(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "'" << text << "' does not mention '" << part << "'";
}

// Each test gets its own empty folder and collects what the store reports.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("bb-store-") + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name();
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

  std::string file(const std::string& name = "progress.db") const { return (_dir / name).string(); }
  const std::filesystem::path& dir() const { return _dir; }

  // Names of the files the store moved aside, sorted.
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_dir)) {
      if (std::string name = entry.path().filename().string(); name.find(".corrupt-") != std::string::npos) {
        names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> problems;

 private:
  std::filesystem::path _dir;
  LogSink _previousSink;
};

}  // namespace bb::test
