#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "support/SceneFixture.h"

namespace bb::test {

// A scene with a frame loop, plus helpers to place objects and make
// sprites of a given pixel size (no file needed unless one is drawn).
struct RenderFixture : SceneFixture {
  RenderFixture() : SceneFixture("render") {}

  GameObject& make(const std::string& name, Vec3 position = {}) {
    GameObject& o = scene->createObject(name);
    o.transform().setPosition(position);
    return o;
  }
  // Runs the creation hooks of an object whose components are in place.
  static GameObject& ready(GameObject& o) {
    o.runCreate();
    return o;
  }
  Camera& camera(float orthographicSize = 10) {
    GameObject& o = make("Main Camera");
    Camera& c = o.addComponent<Camera>();
    c.setOrthographicSize(orthographicSize);
    ready(o);
    return c;
  }
};

inline std::unique_ptr<Sprite> spriteOfSize(int w, int h, SpriteImport import = {}) {
  return std::make_unique<Sprite>("test", "", w, h, import);
}

// A fresh folder under the build tree for files a test writes.
inline std::string scratchFolder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(BB_BINARY_DIR) / "test-output" / "render" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace bb::test
