#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Problems.h"
#include "platform/core/Assets.h"
#include "platform/render/SpriteLibrary.h"

namespace bb {

class AudioClip;
class RenderBackend;
class Scene;

// The game's named assets: sprites from <content>/art (the SpriteLibrary,
// which knows sizes from PNG headers) and sound clips from
// <content>/audio/<name>.ogg, read on first use and kept.
class ContentAssets : public Assets {
 public:
  friend class SceneAssetsLink;
  explicit ContentAssets(std::filesystem::path contentRoot);
  ~ContentAssets() override;

  // Scans the art folder and applies art/sprites.json. Problems with the
  // art (a broken PNG, which is logged too, or a bad sprites.json) go to
  // `problems`; false if any.
  bool loadArt(Problems& problems);

  Sprite* sprite(std::string_view name) override;
  AudioClip* clip(std::string_view name) override;
  // Releases the pixels (through the render backend, when one is set) and
  // the samples of every asset that no component of the current scene uses;
  // they load again on their next use.
  void releaseUnused() override;

  void setRenderBackend(RenderBackend* backend) { _backend = backend; }
  // releaseUnused() keeps what this scene uses; the scene is forgotten
  // when it goes away.
  void useScene(Scene& scene);
  const Scene* scene() const { return _scene; }

  SpriteLibrary& sprites() { return _sprites; }
  const SpriteLibrary& sprites() const { return _sprites; }
  std::vector<std::string> spriteNames() const;
  // Adds a clip under its name (tools and tests; replaces a loaded one).
  AudioClip& addClip(std::unique_ptr<AudioClip> clip);

 private:
  std::filesystem::path _root;
  SpriteLibrary _sprites;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;  // null: no such file
  RenderBackend* _backend = nullptr;
  const Scene* _scene = nullptr;
};

}  // namespace bb
