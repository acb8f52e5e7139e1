/*
 * Joins prefix, process id, serial number and test name into one folder name, then creates that
 * folder empty.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace bb::test {

ScratchFolder::ScratchFolder(std::string_view prefix) {
  // Several folders of one test (and fixtures made outside a test) are told
  // apart by a serial number.
  static int serial = 0;
  std::string name = "bb-" + std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("-") + info->test_suite_name() + "-" + info->name();
  }
  // Parameterised tests have slashes in their names, which would otherwise turn one folder into
  // nested ones.
  std::replace(name.begin(), name.end(), '/', '_');
  _dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(_dir);
  std::filesystem::create_directories(_dir);
}

ScratchFolder::~ScratchFolder() {
  // The overload taking an error code does not throw on a file system error; an exception leaving
  // a destructor would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(_dir, ignored);
}

std::string ScratchFolder::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = _dir / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file.string();
}

}  // namespace bb::test
