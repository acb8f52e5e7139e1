#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/Sprite.h"
#include "support/ScratchFolder.h"

namespace bb::test {

// A content folder of its own per test, written file by file, with a few
// sprites and clips known without any art or audio files.
class ContentTest : public ::testing::Test {
 protected:
  ~ContentTest() override {
    scene.reset();
    library.reset();
  }

  void write(const std::string& relative, const std::string& text) { _scratch.write(relative, text); }

  ContentLibrary& content() {
    if (!library) {
      library = std::make_unique<ContentLibrary>(root);
      for (const char* name : {"ball", "bricks/green", "bricks/red", "ui/panel"}) {
        library->assets().sprites().add(std::make_unique<Sprite>(name, "unused.png", 154, 64));
      }
      library->assets().addClip(std::make_unique<AudioClip>("plink", "unused.wav", 0.2f));
    }
    return *library;
  }

  Scene& freshScene() {
    scene = std::make_unique<Scene>("test", 2, services);
    return *scene;
  }

  // Builds the scene file into a fresh scene; the problems.
  std::vector<std::string> build(const std::string& file) { return content().buildScene(freshScene(), file); }

  GameObject* find(const std::string& name) const {
    for (const auto& object : scene->objects()) {
      if (object->name() == name) return object.get();
    }
    return nullptr;
  }

 private:
  ScratchFolder _scratch{"content-test"};

 protected:
  const std::filesystem::path& root = _scratch.dir();
  Services services;
  std::unique_ptr<ContentLibrary> library;
  std::unique_ptr<Scene> scene;
};

}  // namespace bb::test
