/*
 * Runs the game's own scenes in a test, one frame at a time, with recorders in place of the sound
 * device and the application. ContentSceneTest owns the services and hands the scene pointers to
 * them; open() builds the scene, and only then can frames, touches, keys and clicks follow. What
 * the game does in response is read from the UI elements, the store, the sound events and the
 * application's lists. MenuTest adds the menu's paths and shortcuts on top.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "menus/MainMenu46.h"
#include "menus/MenuClasses.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "platform/render/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bb::test {

// Scene changes and quitting, as the menu asks for them.
class RecordingApp : public SceneLoader, public Application {
 public:
  // Nothing is really loaded. The running scene stays in place, so a test can go on checking it
  // after the request.
  void loadScene(int buildIndex) override { loadedIndices.push_back(buildIndex); }
  void loadScene(std::string_view name) override { loadedNames.emplace_back(name); }
  // A visit goes into both lists: its build index beside the plain loads, its details into visits.
  void loadLevelVisit(int buildIndex, LevelVisit visit) override {
    loadedIndices.push_back(buildIndex);
    visits.push_back(std::move(visit));
  }
  void endLevelVisit(LevelVisit visit) override { loadedNames.push_back(visit.returnScene); }
  int currentBuildIndex() const override { return runningIndex; }
  void quit() override { ++quits; }
  // Returns at once; only the wished length is kept, so tests do not spend the time.
  void blockingWait(int milliseconds) override { waits.push_back(milliseconds); }
  void setFullscreen(bool on) override { fullscreenWanted = on; }
  bool fullscreen() const override { return fullscreenWanted; }

  int runningIndex = 1;
  std::vector<int> loadedIndices;
  std::vector<std::string> loadedNames;
  std::vector<LevelVisit> visits;  // level files asked to be played
  std::vector<int> waits;
  int quits = 0;
  bool fullscreenWanted = false;
};

// A scene of the game's own content (the build's copy, with its art and
// sounds), a memory store and a sound device that records, driven frame by
// frame the way the engine does it.
class ContentSceneTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60;

  ContentSceneTest() : content(std::string(BB_BINARY_DIR) + "/content"), audio(services.time) {
    registerMenuClasses();
    services.input = &input;
    services.audio = &audio;
    services.store = &store;
    // One recorder plays both roles, so scene changes, waits and quits all end up in the same
    // object.
    services.scenes = &app;
    services.app = &app;
    services.assets = &content.assets();
  }
  // The scene goes before the services it points to, which are members of this fixture.
  ~ContentSceneTest() override { scene.reset(); }

  // Builds the scene file; its creation hooks run.
  void open(const std::string& file, const std::string& name, int buildIndex) {
    const std::vector<std::string> loadProblems = content.load();
    ASSERT_TRUE(loadProblems.empty()) << loadProblems.front();
    app.runningIndex = buildIndex;
    // The new Scene is constructed before the assignment destroys the old one. Tests that open a
    // scene twice call scene.reset() first, so the two never exist together.
    scene = std::make_unique<Scene>(name, buildIndex, services);
    const std::vector<std::string> problems = content.buildScene(*scene, file);
    ASSERT_TRUE(problems.empty()) << problems.front();
  }

  // The order is fixed: the input takes in the raw events, the UI handles the pointer, then the
  // scene advances. So the scene's scripts already see this frame's clicks and keys. Without an
  // argument, only time passes.
  void frame(const InputFrame& raw = {}) {
    input.update(raw, kDt);
    scene->system<UiSystem>().handlePointer(input);
    loop.advance(*scene, services, kDt);
  }
  // Long enough for every screen's slide to end.
  void settle() {
    // 40 frames of 1/60 s are about 0.67 s of game time.
    for (int i = 0; i < 40; ++i) frame();
  }
  // One event per frame. Calls with the same finger number belong to one touch, so a swipe is a
  // Down, its Moves and an Up for the same finger.
  void touch(InputFrame::TouchKind kind, float x, float y, int64_t finger = 1) {
    InputFrame raw;
    raw.touch(finger, kind, {x, y});
    frame(raw);
  }
  // Takes two frames, one for the press and one for the release, so the key is up again before the
  // next tap.
  void keyTap(Key key) {
    InputFrame down;
    down.press(key);
    frame(down);
    InputFrame up;
    up.release(key);
    frame(up);
  }

  // Throws for an unknown path. If it were merely reported as not shown, a mistyped path would let
  // every check that something is hidden pass.
  UiElement& element(const std::string& path) {
    UiElement* e = scene->system<UiSystem>().findByPath(path);
    if (!e) throw std::runtime_error("no UI element " + path);
    return *e;
  }
  bool shown(const std::string& path) { return element(path).shown(); }
  // Clicks as a player would; false when the element cannot be clicked now.
  bool click(const std::string& path) { return scene->system<UiSystem>().click(element(path)); }
  template <class T>
  T& part(const std::string& path) {
    T* c = element(path).gameObject().getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  // An image without a sprite gives an empty name instead of failing.
  std::string spriteOf(const std::string& path) {
    const Sprite* s = part<Image>(path).sprite();
    return s ? s->name() : "";
  }

  int soundsOf(const std::string& clip, RecordingAudioDevice::Kind kind) const {
    const auto events = audio.events();
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.clip == clip && e.kind == kind; }));
  }

  // Must stay above audio, whose constructor takes services.time: members are built in the order
  // of their declaration.
  Services services;
  ContentLibrary content;
  Input input;
  RecordingAudioDevice audio;
  SettingsStore store;
  RecordingApp app;
  FrameLoop loop;
  std::unique_ptr<Scene> scene;
};

// The menu scene, with names for the screens' views and controls.
class MenuTest : public ContentSceneTest {
 protected:
  static constexpr const char* kTitle = "MenuCanvas/Title/View";
  static constexpr const char* kMainButtons = "MenuCanvas/MainButtons/View";
  static constexpr const char* kVersion = "MenuCanvas/Version/View";
  static constexpr const char* kSelector = "MenuCanvas/LevelSelector/View";
  static constexpr const char* kSelectorContent = "MenuCanvas/LevelSelector/View/Content/View";
  static constexpr const char* kInfo = "MenuCanvas/LevelInfo/View";
  static constexpr const char* kHelp = "MenuCanvas/HelpWindow/View";
  static constexpr const char* kAbout = "MenuCanvas/InfoWindow/View";

  // Opens the menu and runs its first frame (the start hook).
  void openMenu() {
    open("scenes/menu.json", "menu", 1);
    frame();
  }
  // Looked up anew on each call, so it follows a rebuilt scene. Do not keep the reference across
  // scene.reset().
  MainMenu46& menu() { return *scene->find("Menu")->getComponent<MainMenu46>(); }
  using MenuScreen = MainMenu46::MenuScreen;

  // The buttons are split over two pages: 10 is the last on Levels1to10, 11 the first on
  // Levels11to20.
  static std::string levelButton(int n) {
    return std::string(kSelectorContent) + (n <= 10 ? "/Levels1to10/View/Level" : "/Levels11to20/View/Level") +
           std::to_string(n);
  }
  static std::string info(const std::string& name) { return std::string(kInfo) + "/" + name; }
  std::string infoText(const std::string& name) { return part<Text>(info(name)).text(); }

  // Only adds keys. To have fewer levels open than before, empty the store first.
  void unlockLevels(int upTo) {
    for (int n = 1; n <= upTo; ++n) store.setInt("level" + std::to_string(n), 1);
  }
  int selectSounds() const { return soundsOf("menu_select", RecordingAudioDevice::Kind::OneShot); }
};

}  // namespace bb::test
