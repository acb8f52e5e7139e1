/*
 * Builds a playable level in code, without loading one, and gives tests the means to run and
 * inspect it. The constructor registers the classes, connects the services and builds the
 * scaffold; a test then adds its bricks, calls open() once and steps time with frames(). Balls and
 * score digits are made on demand through the scene's instantiator. The scene owns the game
 * objects, the fixture owns sprites and clips, and the plain pointers merely refer to them.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bonuses/BonusClasses.h"
#include "bonuses/FloatingNumber.h"
#include "flow/FlowClasses.h"
#include "flow/GameHUD.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Contact2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorAnimator.h"
#include "platform/render/LegacyEmitter.h"
#include "platform/render/PointLight.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Ball.h"
#include "play/Brick.h"
#include "play/CameraFollow.h"
#include "play/PlayClasses.h"
#include "play/Player.h"

namespace bb::test {

// A registered field of a behaviour, by name, for reading and setting the
// private state the tests look at (the same access the state dump has).
template <class T>
T& field(Behaviour& behaviour, std::string_view name) {
  // Looks the field up in the class description, so only registered fields can be reached and an
  // unknown name throws. The type is not checked: T must be exactly the field's declared type,
  // since the address is simply cast.
  const FieldDesc* desc = behaviour.classInfo().field(name);
  if (!desc) throw std::runtime_error("no field " + std::string(name));
  return *static_cast<T*>(desc->address(behaviour));
}

// Fills in only the other object and its collider, leaving the rest of the contact at its
// defaults. It keeps a pointer, so `other` must outlive the contact.
inline Contact2D contactWith(GameObject& other) {
  Contact2D contact;
  contact.otherObject = &other;
  contact.otherCollider = other.getComponent<Collider2D>();
  return contact;
}

// A level scene built by hand the way the level scaffold builds it: light,
// walls, camera, HUD with its widgets, the paddle with its fourteen sounds,
// and "ball" and "numberN" templates served by the instantiator. Tests add
// bricks, then open() creates everything in order and frames() runs it.
struct PlayFixture {
  // Height of the paddle as a positive number; the paddle itself stands at minus this.
  static constexpr float kPlayerY = 9.3f;
  static constexpr float kBallMass = 0.05f;

  // Members are built in the order written. Services comes first because the audio device takes
  // its clock, and the scene is declared after the services it works with, so it is also torn down
  // before them.
  Services services;
  SettingsStore store;
  Input input;
  RecordingAudioDevice audio{services.time};
  std::unique_ptr<Scene> scene;
  FrameLoop loop;
  // Held by unique_ptr so that the addresses handed out stay valid when the vector grows.
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::vector<std::unique_ptr<AudioClip>> clips;
  // The objects that open() creates, in the order they were added. Children and instantiated
  // objects are not in it.
  std::vector<GameObject*> roots;
  // Input for the coming frame only: frames() uses it once and then empties it.
  InputFrame nextInput;

  GameObject* light = nullptr;
  GameObject* camera = nullptr;
  GameObject* hudObject = nullptr;
  GameObject* paddle = nullptr;
  GameHUD* hud = nullptr;
  Player* player = nullptr;
  CameraFollow* follow = nullptr;
  Text* countDownText = nullptr;
  Canvas* countDownCanvas = nullptr;

  // Tests pass another build index for a scene that is no level, or another screen to change the
  // view's shape.
  explicit PlayFixture(int buildIndex = 2, Screen screen = {1280, 720}) {
    registerPlayClasses();
    registerFlowClasses();
    registerBonusClasses();
    services.store = &store;
    services.input = &input;
    services.audio = &audio;
    services.screen = screen;
    scene = std::make_unique<Scene>("level", buildIndex, services);
    // The lambda keeps `this`, so the fixture must stay where it was built for as long as the
    // scene can instantiate things. The last vector is ignored.
    scene->setInstantiator([this](Scene&, std::string_view name, Vec3 at, Vec3) { return instantiate(name, at); });
    buildScaffold();
  }

  // Makes a new sprite on each call, even for a name used before, so compare pointers and not
  // names when identity matters.
  Sprite* sprite(const std::string& name, int w, int h) {
    sprites.push_back(std::make_unique<Sprite>(name, name + ".png", w, h));
    return sprites.back().get();
  }
  AudioClip* clip(const std::string& name) {
    clips.push_back(std::make_unique<AudioClip>(name, name + ".wav", 0.2f));
    return clips.back().get();
  }

  GameObject& root(const std::string& name, const std::string& tag = {}, Vec3 at = {}) {
    GameObject& o = scene->createObject(name, tag);
    o.transform().setPosition(at);
    // Joining the list is what gets an object created by open(). One added after that call needs
    // its own runCreate().
    roots.push_back(&o);
    return o;
  }
  GameObject& child(GameObject& parent, const std::string& name) {
    GameObject& o = scene->createObject(name);
    o.transform().setParent(&parent.transform());
    return o;
  }

  // The size is that of the whole box centred on `at`: a side wall at 17.1 and 1 wide has its
  // inner edge at 16.6.
  GameObject& wall(const std::string& name, const std::string& tag, Vec3 at, Vec2 size) {
    GameObject& o = root(name, tag, at);
    o.addComponent<BoxCollider2D>().setSize(size);
    return o;
  }

  // A brick of `tag` at `at`; `configure` sets its Brick fields.
  GameObject& brick(const std::string& tag, Vec3 at, const std::function<void(Brick&)>& configure = {}) {
    GameObject& o = root("brick", tag, at);
    // 154 pixels at 64 to the unit make 2.41 units, which the box below rounds to 2.4.
    o.addComponent<SpriteRenderer>().setSprite(sprite("bricks/any", 154, 64));
    auto& body = o.addComponent<Rigidbody2D>();
    body.setMass(200);
    body.setLinearDamping(20);
    body.setAngularDamping(20);
    auto& box = o.addComponent<BoxCollider2D>();
    box.setSize({2.4f, 1.0f});
    box.setFriction(0);
    Brick& b = o.addComponent<Brick>();
    // Runs before the brick is created, so the fields are already set when its creation code reads
    // them. An empty function is skipped, as calling one would throw.
    if (configure) configure(b);
    return o;
  }

  // Called from the constructor, so these objects come before any brick in the creation order:
  // light, walls, camera, HUD, then paddle.
  void buildScaffold() {
    light = &root("levellight");
    light->addComponent<PointLight>().setGlobal(true);

    // Inner edge at 10.3 - 0.5 = 9.8. There is no wall at the bottom, so a ball that gets past the
    // paddle falls out of the field.
    wall("Top", "Top Wall", {0, 10.3f, 0}, {34, 1});
    wall("Left", "Left Wall", {-17.1f, 0, 0}, {1, 24});
    wall("Right", "Right Wall", {17.1f, 0, 0}, {1, 24});

    camera = &root("Main Camera", {}, {0, 0, -10});
    camera->addComponent<Camera>();
    follow = &camera->addComponent<CameraFollow>();

    hudObject = &root("HUD", "HUD");
    auto& music = hudObject->addComponent<AudioSource>();
    music.setPlayOnAwake(false);
    music.setLoop(true);
    music.setVolume(0.6f);
    hud = &hudObject->addComponent<GameHUD>();
    hud->powerupsSoftLimit = 5;
    hud->gameMusicClips = {clip("music_level1"), clip("music_level2")};
    // Six pictures for 0 to 5 lives, so the index is the number of lives.
    for (int i = 0; i <= 5; ++i) hud->livesSprites.push_back(sprite("ui/lives" + std::to_string(i), 200, 40));
    hud->scoreText = &child(*hudObject, "Score").addComponent<Text>();
    hud->livesImage = &child(*hudObject, "Lives").addComponent<Image>();
    hud->paddleBonusImage = &child(*hudObject, "Paddle Bonus").addComponent<Image>();
    hud->paddleBonusTime = &child(*hudObject, "Paddle Bonus Text").addComponent<Text>();
    hud->lightsOutBonusImage = &child(*hudObject, "Lights Out").addComponent<Image>();
    hud->lightsOutBonusText = &child(*hudObject, "Lights Out Text").addComponent<Text>();
    hud->paddleBonusDisabled = sprite("ui/paddle_disabled", 64, 64);
    hud->paddleBonusIncrease = sprite("ui/paddle_increase", 64, 64);
    hud->paddleBonusDecrease = sprite("ui/paddle_decrease", 64, 64);
    hud->lightsOutDisabled = sprite("ui/lightsout_disabled", 64, 64);
    hud->lightsOutEnabled = sprite("ui/lightsout_enabled", 64, 64);
    GameObject& popup = child(*hudObject, "Popup");
    popup.addComponent<Canvas>();
    hud->gamePausedPopup = &popup;
    hud->popupHeaderText = &child(popup, "Header").addComponent<Text>();
    GameObject& complete = child(*hudObject, "Level Complete");
    complete.addComponent<Canvas>();
    hud->levelCompletePopup = &complete;
    hud->pauseButton = &child(*hudObject, "Pause Button");
    GameObject& countDown = child(*hudObject, "Count Down");
    // The HUD and the fixture share the same canvas and text, which lets a test read the countdown
    // without going through the HUD.
    countDownCanvas = hud->levelCountDownCanvas = &countDown.addComponent<Canvas>();
    countDownText = hud->levelCountDownText = &child(countDown, "Digit").addComponent<Text>();

    paddle = &root("Paddle", "Player", {0, -kPlayerY, 0});
    const char* clipNames[] = {"plink1",    "plink2",       "plonk",           "button",        "ball_down",
                               "game_over", "power_up",     "hi_score",        "explosion",     "grow",
                               "shrink",    "light_switch", "countdown_short", "countdown_long"};
    // One source per clip, added in the order of the list. Tests ask for sounds by these clip
    // names, so renaming one here changes what plays() finds.
    for (const char* name : clipNames) {
      auto& source = paddle->addComponent<AudioSource>();
      source.setClip(clip(name));
      source.setPlayOnAwake(false);
    }
    player = &paddle->addComponent<Player>();
    // The player's own idea of its height has to agree with where the paddle was placed above.
    player->playerY = kPlayerY;
    const int widths[] = {160, 186, 205, 224, 243, 262, 288};
    Sprite** pictures[] = {&player->paddleMinus3, &player->paddleMinus2, &player->paddleMinus1, &player->paddleNormal,
                           &player->paddlePlus1,  &player->paddlePlus2,  &player->paddlePlus3};
    // Both arrays run from the smallest paddle to the largest, with the normal one in the middle
    // at index 3. Its 224 pixels are 3.5 units, the width of the box below.
    for (int i = 0; i < 7; ++i) *pictures[i] = sprite("paddle/" + std::to_string(i), widths[i], 45);
    paddle->addComponent<SpriteRenderer>().setSprite(player->paddleNormal);
    paddle->addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
    auto& box = paddle->addComponent<BoxCollider2D>();
    box.setSize({3.5f, 0.7f});
    box.setFriction(0);
  }

  // Serves "ball" and "number" followed by exactly one character, so "number7" works and
  // "number10" does not. Anything else gives null, as for an object that could not be made.
  GameObject* instantiate(std::string_view name, Vec3 at) {
    if (name == "ball") return makeBall(at);
    if (name.substr(0, 6) == "number" && name.size() == 7) return makeDigit(std::string(name), at);
    return nullptr;
  }

  // Builds a ball complete with trail and light. It is not added to the roots, because balls may
  // be asked for after open() has run; it is created here, as the last step.
  GameObject* makeBall(Vec3 at) {
    GameObject& o = scene->createObject("ball", "Ball");
    o.transform().setPosition(at);
    o.addComponent<SpriteRenderer>().setSprite(sprite("ball", 45, 45));
    auto& body = o.addComponent<Rigidbody2D>();
    body.setMass(kBallMass);
    body.setBullet(true);
    body.setFreezeRotation(true);
    auto& circle = o.addComponent<CircleCollider2D>();
    circle.setRadius(0.35f);
    circle.setFriction(0);
    // With full bounce, no friction and no speed threshold, a ball keeps its speed even when it
    // meets a surface slowly.
    circle.setBounciness(1);
    circle.setRestitutionThreshold(0);
    auto& glow = o.addComponent<PointLight>();
    GameObject& trail = child(o, "Smoke Trail");
    trail.addComponent<LegacyEmitter>();
    auto& a1 = trail.addComponent<ColorAnimator>();
    auto& a2 = trail.addComponent<ColorAnimator>();
    Ball& ball = o.addComponent<Ball>();
    ball.ballLightYo = &glow;
    // These fields are private, hence the access by name. They must be set before runCreate()
    // below, so that the ball starts with its animators and colours in place.
    field<ColorAnimator*>(ball, "_particleAnimator1") = &a1;
    field<ColorAnimator*>(ball, "_particleAnimator2") = &a2;
    // Makes a list of five equal colours. As the entries are alike, tests can look at the first
    // one alone.
    const auto five = [](Color c) { return std::vector<Color>(5, c); };
    field<std::vector<Color>>(ball, "_greyColors") = five({0.8f, 0.8f, 0.8f, 1});
    field<std::vector<Color>>(ball, "_redColors") = five({1, 0, 0, 1});
    field<std::vector<Color>>(ball, "_blueColors") = five({0, 0, 1, 1});
    field<std::vector<Color>>(ball, "_greenColors") = five({0, 1, 0, 1});
    field<std::vector<Color>>(ball, "_yellowColors") = five({1, 1, 0, 1});
    field<std::vector<Color>>(ball, "_purpleColors") = five({1, 0, 1, 1});
    o.runCreate();
    return &o;
  }

  GameObject* makeDigit(const std::string& name, Vec3 at) {
    // The name doubles as the tag, so digits can be found by either.
    GameObject& o = scene->createObject(name, name);
    o.transform().setPosition(at);
    // Starts fully transparent; the digit is invisible until something raises its alpha.
    o.addComponent<SpriteRenderer>().setColor({1, 1, 1, 0});
    o.addComponent<FloatingNumber>();
    o.runCreate();
    return &o;
  }

  // One brick in a far corner, out of the balls' way, so that the level is
  // not complete the moment it starts.
  GameObject& keepLevelRunning() { return brick("Green Block", {-14.4f, 7.5f, 0}); }

  void open() {
    // To be called once, after the bricks are in place. Balls and digits made meanwhile go through
    // createObject() and not root(), so the list does not grow while it is walked.
    for (GameObject* o : roots) o->runCreate();
  }

  void frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) {
      // Input is updated before the scene advances, so the frame sees it. Only the first of the n
      // frames gets nextInput; the others see an empty one, while axis overrides are set on the
      // Input itself.
      input.update(nextInput, dt);
      nextInput = {};
      loop.advance(*scene, services, dt);
    }
  }
  // Runs the opening countdown out: the first ball is in play afterwards.
  void pastCountDown() { frames(181); }

  // Lists idle balls as well as those in play. It expects whatever is tagged "Ball" to carry a
  // Ball component.
  std::vector<Ball*> balls() const {
    std::vector<Ball*> found;
    for (GameObject* o : scene->findAllWithTag("Ball")) found.push_back(o->getComponent<Ball>());
    return found;
  }
  // The first active ball in the scene's order, or null when none is in play, so check the result
  // before using it.
  Ball* ballInPlay() const {
    for (Ball* b : balls()) {
      if (b->isActive) return b;
    }
    return nullptr;
  }
  // Counts over the whole recording since the fixture was built, not since the last call. To test
  // a single event, take the number before it and compare, as the tests do with plays("plonk").
  int plays(std::string_view clipName) const {
    int n = 0;
    for (const auto& e : audio.events()) n += (e.kind == RecordingAudioDevice::Kind::Play && e.clip == clipName);
    return n;
  }
  float paddleX() const { return paddle->transform().position().x; }
};

}  // namespace bb::test
