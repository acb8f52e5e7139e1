/*
 * Gives each fuzz target a folder under the system's temporary directory to write its inputs into,
 * and a way to drop log output.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <fstream>

#include "platform/core/Log.h"

namespace bb::fuzz {

namespace fs = std::filesystem;

void quietProblems() {
  setLogSink([](std::string_view) {});
}

// The process id keeps targets running side by side apart, as in bb-fuzz-level-4242.
ScratchFolder::ScratchFolder(const std::string& name)
    : _path(fs::temp_directory_path() / ("bb-fuzz-" + name + "-" + std::to_string(::getpid()))) {
  // An earlier process may have had the same id; its leftover files would mix with this run's.
  fs::remove_all(_path);
  fs::create_directories(_path);
}

void ScratchFolder::write(const std::string& relative, std::string_view bytes) const {
  const fs::path file = _path / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::copyContent(const std::string& relative) const {
  const fs::path to = _path / relative;
  // The copy does not make missing parents: levels/legend.json needs levels first.
  fs::create_directories(to.parent_path());
  fs::copy(fs::path(BB_FUZZ_CONTENT) / relative, to,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void ScratchFolder::clear() const {
  for (const fs::directory_entry& entry : fs::directory_iterator(_path)) fs::remove_all(entry.path());
}

}  // namespace bb::fuzz
