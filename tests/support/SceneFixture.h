#pragma once
#include <memory>
#include <string>

#include "platform/core/FrameLoop.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace bb::test {

// A scene with its services and a frame loop, driven frame by frame: the
// base of the fixtures that build a scene by hand.
struct SceneFixture {
  explicit SceneFixture(std::string name = "test", int buildIndex = 0, Screen screen = {1280, 720}) {
    services.screen = screen;
    scene = std::make_unique<Scene>(std::move(name), buildIndex, services);
  }

  GameObject& make(const std::string& name, const std::string& tag = {}) { return scene->createObject(name, tag); }
  void frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) loop.advance(*scene, services, dt);
  }

  Services services;
  std::unique_ptr<Scene> scene;
  FrameLoop loop;
};

}  // namespace bb::test
