#pragma once
#include <string_view>

namespace bb {

class Sprite;
class AudioClip;

// Named assets of the running game: sprites (also the image resources
// loaded by name) and sound clips. Served by the content layer; null when
// there is no such asset.
class Assets {
 public:
  virtual ~Assets() = default;
  virtual Sprite* sprite(std::string_view name) = 0;
  virtual AudioClip* clip(std::string_view name) = 0;
  // Frees loaded pixels and samples that no object of the scene uses.
  virtual void releaseUnused() = 0;
};

}  // namespace bb
