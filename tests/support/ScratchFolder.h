#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace bb::test {

// An empty folder of the running test's own, under the system's temporary
// folder and named after the process and the test (so parallel runs and
// forked children never share one), removed with everything in it when the
// object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& dir() const { return _dir; }
  // The path of `name` in the folder, as text.
  std::string path(std::string_view name) const { return (_dir / name).string(); }
  // Writes `bytes` to `name` (folders included) and answers its path.
  std::string write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path _dir;
};

}  // namespace bb::test
