#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"

namespace bb::test {

// A scene with services and a frame loop, for driving hooks frame by frame.
struct CoreFixture {
  Services services;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("test", 0, services);
  FrameLoop loop;

  GameObject& make(const std::string& name, const std::string& tag = {}) {
    return scene->createObject(name, tag);
  }
  void frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) loop.advance(*scene, services, dt);
  }
};

}  // namespace bb::test
