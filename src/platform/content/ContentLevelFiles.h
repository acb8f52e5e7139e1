#pragma once
#include <string>

#include "platform/core/LevelFiles.h"

namespace bb {

class ContentLibrary;

// Level files read and checked through the content library's level format,
// bricks and all, as a level scene would build them.
class ContentLevelFiles final : public LevelFiles {
 public:
  ContentLevelFiles(ContentLibrary& content, std::string playerFolder)
      : _content(&content), _playerFolder(std::move(playerFolder)) {}

  const std::string& playerFolder() const override { return _playerFolder; }
  Reading read(const std::string& path) override;

 private:
  ContentLibrary* _content;
  std::string _playerFolder;
};

}  // namespace bb
