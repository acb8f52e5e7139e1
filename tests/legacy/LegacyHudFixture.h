#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bonuses/Powerup.h"
#include "legacy/BACKUPGameHUD.h"
#include "legacy/LegacyClasses.h"
#include "menus/MenuFixture.h"
#include "platform/imgui/ImguiSkinLibrary.h"
#include "platform/imgui/ImguiSystem.h"
#include "platform/input/Touch.h"
#include "play/FieldLinks.h"
#include "play/LevelSession.h"
#include "play/PlayFixture.h"

namespace bb::test {

// A level built by hand as the level scaffold builds it (PlayFixture), with
// the older HUD on an object of its own beside the GameHUD it stands in
// for, a skin with the legacy skin's borders and its two custom styles,
// and the interface pass run after every frame.
struct LegacyHudFixture : PlayFixture {
  using Drawn = ImguiContext::Drawn;
  using Kind = Drawn::Kind;
  // The expected rectangles of the HUD tests are worked out from this border: a window at x = 320
  // has its contents start at 344.
  static constexpr int kWindowBorder = 24;

  explicit LegacyHudFixture(int buildIndex = 2, Screen screen = {1280, 720}) : PlayFixture(buildIndex, screen) {
    registerLegacyClasses();
    // One recorder serves as both scene loader and application, so the loads and waits a button
    // asks for can be read back from `app`.
    services.scenes = &app;
    services.app = &app;
    app.runningIndex = buildIndex;

    auto skin = std::make_unique<ImguiSkin>("legacy");
    skin->window().border = ImguiOffsets::all(kWindowBorder);
    skin->box().border = ImguiOffsets::all(16);
    skin->customStyles().push_back(ImguiStyle{.name = "EmptyLabel"});
    skin->customStyles().push_back(ImguiStyle{.name = "CustomBox"});
    // The skin is filled in before this line because the library takes ownership and `skin` is
    // empty afterwards.
    skins.add(std::move(skin));
    scene->system<ImguiSystem>().setSkins(&skins);

    // The badges come from their template; the other pickups are left out.
    scene->setInstantiator([this](Scene&, std::string_view name, Vec3 at, Vec3) -> GameObject* {
      // Other names go on to the fixture's own instantiate. The badge gets its position and its
      // component before runCreate, so creation code finds both in place.
      if (name != "powerup") return instantiate(name, at);
      GameObject& badge = scene->createObject("powerup", "PowerUp");
      badge.transform().setPosition(at);
      badge.addComponent<Powerup>();
      badge.runCreate();
      return &badge;
    });

    legacyObject = &root("Legacy HUD");
    auto& music = legacyObject->addComponent<AudioSource>();
    music.setClip(clip("music_legacy"));
    // The clip must start only when the HUD plays it; a test counts exactly one play after
    // opening.
    music.setPlayOnAwake(false);
    legacy = &legacyObject->addComponent<BACKUPGameHUD>();
    legacy->customSkin = "legacy";
    // The first entry names std::pair so that the type of the list can be deduced; the bare braces
    // after it follow that type.
    for (auto [face, name] : {std::pair{&legacy->pauseButton, "pause"},
                              {&legacy->playButton, "play"},
                              {&legacy->backButton, "back"},
                              {&legacy->homeButton, "home"},
                              {&legacy->quitButton, "quit"},
                              {&legacy->restartButton, "restart"},
                              {&legacy->nextLevelButton, "next_level"},
                              {&legacy->musicMuted, "music_off"},
                              {&legacy->musicUnmuted, "music_on"},
                              {&legacy->soundMuted, "sound_off"},
                              {&legacy->soundUnmuted, "sound_on"},
                              {&legacy->noStars, "stars0"},
                              {&legacy->oneStar, "stars1"},
                              {&legacy->twoStars, "stars2"},
                              {&legacy->threeStars, "stars3"}}) {
      *face = sprite(std::string("legacy/") + name, 128, 128);
    }
    // Ordered by number of lives, so that the index picks the matching picture: entry 3 gets
    // "ui/lives3".
    Sprite** lives[] = {&legacy->zeroLives,  &legacy->oneLife,   &legacy->twoLives,
                        &legacy->threeLives, &legacy->fourLives, &legacy->fiveLives};
    for (int i = 0; i <= 5; ++i) *lives[i] = sprite("ui/lives" + std::to_string(i), 200, 40);
  }

  // A frame, then the interface pass.
  void step(ImguiPointers pointers = {}) {
    // The frame runs first, so the pass draws the state that frame left behind.
    frames(1);
    scene->system<ImguiSystem>().pass(std::move(pointers), services.screen);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // A click takes two steps, press and release at the centre of the rectangle, so the game moves
  // on two frames as well.
  void click(Rect rect) {
    const Vec2 at{rect.x + rect.w / 2, rect.y + rect.h / 2};
    ImguiPointers down;
    down.pointers.push_back({kMouseFingerId, at, true, false, true, false});
    step(down);
    ImguiPointers up;
    up.pointers.push_back({kMouseFingerId, at, false, true, true, false});
    step(up);
  }
  // The key is released in a step of its own, so that a second escape() counts as a new press and
  // not as a key held down.
  void escape() {
    nextInput.press(Key::Escape);
    step();
    nextInput.release(Key::Escape);
    step();
  }

  std::vector<Drawn> drawn() { return scene->system<ImguiSystem>().context().drawn(); }
  // Keeps the drawing order, which the tests rely on when they compare lists of rectangles.
  std::vector<Rect> buttons() {
    std::vector<Rect> found;
    for (const Drawn& d : drawn()) {
      if (d.kind == Kind::Button) found.push_back(d.rect);
    }
    return found;
  }
  std::vector<std::string> labels() {
    std::vector<std::string> found;
    for (const Drawn& d : drawn()) {
      if (d.kind == Kind::Label) found.push_back(d.text);
    }
    return found;
  }
  // Counts boxes only: `seen` goes up just for entries that pass the kind check, so index 1 is the
  // second box whatever was drawn between. If there is no such box, the returned text names the
  // index and makes a failed comparison readable.
  std::string boxText(size_t index) {
    size_t seen = 0;
    for (const Drawn& d : drawn()) {
      if (d.kind == Kind::Box && seen++ == index) return d.text;
    }
    return "<no box " + std::to_string(index) + ">";
  }
  int clicks() const { return plays("button"); }
  // The session the play field reports to, as the bricks and balls reach it.
  LevelSession& session() { return *scene->system<FieldLinks>().session(); }

  // The services and the interface system are given pointers to this and to `skins`, so both have
  // to stay members and not become locals of the constructor.
  RecordingApp app;
  ImguiSkinLibrary skins;
  GameObject* legacyObject = nullptr;
  BACKUPGameHUD* legacy = nullptr;
};

}  // namespace bb::test
