#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bb::fuzz {

// The bytes of one input as text.
inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Silences the problems the readers log: they are expected here, and
// printing thousands a second would slow the search down.
void quietProblems();

// A folder of this process's own, laid out once (shipped files copied in by
// the target) and written again by every input.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  const std::filesystem::path& path() const { return _path; }
  void write(const std::string& relative, std::string_view bytes) const;
  // Copies a file or folder of the shipped content (BB_FUZZ_CONTENT).
  void copyContent(const std::string& relative) const;
  // Empties the folder, keeping it.
  void clear() const;

 private:
  std::filesystem::path _path;
};

}  // namespace bb::fuzz
