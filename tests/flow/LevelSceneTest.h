#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bonuses/BonusClasses.h"
#include "flow/FlowClasses.h"
#include "flow/GameHUD.h"
#include "levels/BrickLevels.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "platform/render/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/Ball.h"
#include "play/Brick.h"
#include "play/PlayClasses.h"
#include "play/Player.h"

namespace bb::test {

inline constexpr const char* kPausePopup = "HUD/Canvas/Pause Popup";
inline constexpr const char* kPauseButtons = "HUD/Canvas/Pause Popup/Buttons/";
inline constexpr const char* kCompletePopup = "HUD/Canvas/Level Complete";
inline constexpr const char* kCompleteButtons = "HUD/Canvas/Level Complete/Buttons/";
inline constexpr const char* kPauseButton = "HUD/Canvas/Top Bar/Pause Button";

// Scene changes, blocking waits and quitting, each noted with what the
// game looked like at that moment (`describe` says how), so a test can
// tell the order of a button's steps and not just their sum.
class StepRecorder : public SceneLoader, public Application {
 public:
  void loadScene(int buildIndex) override { note("load " + std::to_string(buildIndex)); }
  void loadScene(std::string_view name) override { note("load " + std::string(name)); }
  void loadLevelVisit(int buildIndex, LevelVisit visit) override {
    note("play " + visit.levelFile + " at " + std::to_string(buildIndex));
  }
  void endLevelVisit(LevelVisit visit) override { note("back to " + visit.returnScene); }
  int currentBuildIndex() const override { return runningIndex; }
  void quit() override { note("quit"); }
  void blockingWait(int milliseconds) override { note("wait " + std::to_string(milliseconds)); }
  void setFullscreen(bool on) override { note(on ? "full screen" : "window"); }
  bool fullscreen() const override { return false; }

  int runningIndex = -1;
  std::function<std::string()> describe;
  std::vector<std::string> steps;

 private:
  void note(const std::string& what) { steps.push_back(describe ? what + ": " + describe() : what); }
};

// A level scene of the game's own content (the build's copy of the level
// scaffold, with its art and sounds), a memory store and a sound device
// that records, driven frame by frame the way the engine does it. Any scene
// file can stand at any build index, so the scaffold serves as level 9, 14
// or 20 as well.
class LevelSceneTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60;
  static constexpr int kCountDownFrames = 181;

  LevelSceneTest() : content(std::string(BB_BINARY_DIR) + "/content"), audio(services.time) {
    registerPlayClasses();
    registerBrickLevels();
    registerFlowClasses();
    registerBonusClasses();
    services.input = &input;
    services.audio = &audio;
    services.store = &store;
    services.scenes = &recorder;
    services.app = &recorder;
    services.assets = &content.assets();
  }
  ~LevelSceneTest() override { scene.reset(); }

  // Level `level` played from the first level's scene file.
  void openLevel(int level, const std::string& file = "scenes/level1.json") {
    if (!_contentLoaded) {
      const std::vector<std::string> loadProblems = content.load();
      ASSERT_TRUE(loadProblems.empty()) << loadProblems.front();
      _contentLoaded = true;
    }
    recorder.runningIndex = level + 1;
    scene.reset();
    loop.reset();
    scene = std::make_unique<Scene>("level" + std::to_string(level), level + 1, services);
    const std::vector<std::string> problems = content.buildScene(*scene, file);
    ASSERT_TRUE(problems.empty()) << problems.front();
    hud = scene->findWithTag("HUD")->getComponent<GameHUD>();
    player = scene->findWithTag("Player")->getComponent<Player>();
  }

  void frames(int n, const InputFrame& raw = {}) {
    for (int i = 0; i < n; ++i) {
      input.update(i == 0 ? raw : InputFrame{}, kDt);
      scene->system<UiSystem>().handlePointer(input);
      loop.advance(*scene, services, kDt);
    }
  }
  void pastCountDown() { frames(kCountDownFrames); }

  UiElement& element(const std::string& path) const {
    UiElement* e = scene->system<UiSystem>().findByPath(path);
    if (!e) throw std::runtime_error("no UI element " + path);
    return *e;
  }
  bool shown(const std::string& path) const { return element(path).shown(); }
  // Clicks as a player would; false when the element cannot be clicked now.
  bool click(const std::string& path) const { return scene->system<UiSystem>().click(element(path)); }
  template <class T>
  T& part(const std::string& path) const {
    T* c = element(path).gameObject().getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  std::string spriteOf(const std::string& path) const {
    const Sprite* s = part<Image>(path).sprite();
    return s ? s->name() : "";
  }
  std::string textOf(const std::string& path) const { return part<Text>(path).text(); }

  int plays(std::string_view clip) const {
    const auto events = audio.events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
      return e.clip == clip && e.kind != RecordingAudioDevice::Kind::Stop;
    }));
  }
  int clicks() const { return plays("button"); }

  template <class T>
  T& field(Behaviour& behaviour, std::string_view name) {
    const FieldDesc* desc = behaviour.classInfo().field(name);
    if (!desc) throw std::runtime_error("no field " + std::string(name));
    return *static_cast<T*>(desc->address(behaviour));
  }

  Ball* ballInPlay() const {
    for (GameObject* o : scene->findAllWithTag("Ball")) {
      Ball* b = o->getComponent<Ball>();
      if (b && b->isActive) return b;
    }
    return nullptr;
  }
  // The ball in play falls out: with lives left the popup asks for the
  // next ball, with none left the game is over.
  void loseBall() {
    Ball* ball = ballInPlay();
    ASSERT_NE(ball, nullptr);
    player->removeBall(ball);
  }
  void loseLastLife() {
    player->changeLives(1 - player->getLives());
    loseBall();
  }
  // Every brick goes at once (none left to be hit meanwhile), the run ends
  // with `score` and `lives`, and the frame's after-frame work completes it.
  void completeWith(int32_t score, int32_t lives) {
    std::vector<Brick*> bricks = field<std::vector<Brick*>>(*hud, "_brickList");
    for (Brick* b : bricks) {
      b->gameObject().setActive(false);
      hud->decreaseBlockCount({}, b);
    }
    field<int32_t>(*player, "_score") = score;
    field<int32_t>(*player, "_lives") = lives;
    frames(1);
  }

  float musicVolume() const { return hud->gameMusic->volume(); }

  Services services;
  ContentLibrary content;
  Input input;
  RecordingAudioDevice audio;
  SettingsStore store;
  StepRecorder recorder;
  FrameLoop loop;
  std::unique_ptr<Scene> scene;
  GameHUD* hud = nullptr;
  Player* player = nullptr;

 private:
  bool _contentLoaded = false;
};

}  // namespace bb::test
