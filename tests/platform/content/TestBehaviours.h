/*
 * Supplies behaviours that content can create by name and fill with data, plus the call that
 * registers them. Each type lists its settable fields in a static describe, and
 * registerTestBehaviours adds the types to the global registry, followed by the tags and brick
 * levels. That call has to come before content that uses these names is read.
 */
#pragma once
#include <string>
#include <vector>

#include "levels/BrickLevels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/core/Tags.h"
#include "platform/render/SpriteRenderer.h"

namespace bb::test {

// A behaviour with a field of every kind content can set; it notes what its
// reference fields held when its creation hook ran.
class Probe : public Behaviour {
 public:
  // describe passes the names to enumField in this same order, Calm for 0 and Wild for 1, so a
  // change here needs the matching change there.
  enum class Mode : int32_t { Calm, Wild };

  float playerY = 0;
  int32_t lives = 3;
  bool flag = false;
  std::string label;
  Vec3 offset;
  Color tint;
  std::vector<int32_t> counts;
  Mode mode = Mode::Calm;
  // The pointers from here on are borrowed: they start null, and Probe never deletes what they
  // point to.
  Sprite* icon = nullptr;
  std::vector<Sprite*> pictures;
  AudioClip* sound = nullptr;
  GameObject* target = nullptr;
  Transform* follow = nullptr;
  SpriteRenderer* look = nullptr;
  std::vector<GameObject*> group;

  // These record what happened and are left out of describe, so content has no field name through
  // which to set them.
  GameObject* targetAtCreate = nullptr;
  SpriteRenderer* lookAtCreate = nullptr;
  int created = 0;
  int pauses = 0;
  // Starts at -1 so that a call of choose(0) can be told from no call at all.
  int chosen = -1;

  void onCreate() override {
    // A count, unlike a flag, also reveals a hook that ran twice.
    ++created;
    // The copies freeze the references as they are now. If target were filled in only after this
    // hook, targetAtCreate would stay null while target did not.
    targetAtCreate = target;
    lookAtCreate = look;
  }
  void pause() { ++pauses; }
  void choose(int32_t n) { chosen = n; }

  static void describe(ClassBuilder<Probe>& b) {
    b.field("playerY", &Probe::playerY)
        .field("lives", &Probe::lives)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("counts", &Probe::counts)
        .enumField("mode", &Probe::mode, {"Calm", "Wild"})
        .field("icon", &Probe::icon)
        .field("pictures", &Probe::pictures)
        .field("sound", &Probe::sound)
        .field("target", &Probe::target)
        .field("follow", &Probe::follow)
        .field("look", &Probe::look)
        .field("group", &Probe::group)
        .method("pause", &Probe::pause)
        .method("choose", &Probe::choose);
  }
};

// Stand-ins for the game's brick and HUD, for levels.
class Brick : public Behaviour {
 public:
  bool movesHorizontally = false;
  float horizontalSpeed = 0;
  bool explodes = false;
  static void describe(ClassBuilder<Brick>& b) {
    b.field("movesHorizontally", &Brick::movesHorizontally)
        .field("horizontalSpeed", &Brick::horizontalSpeed)
        .field("explodes", &Brick::explodes);
  }
};

class GameHUD : public Behaviour {
 public:
  int32_t powerupsHardLimit = 0;
  // Starts true, so only data that says false produces a visible change.
  bool touchControls = true;
  static void describe(ClassBuilder<GameHUD>& b) {
    b.field("powerupsHardLimit", &GameHUD::powerupsHardLimit).field("touchControls", &GameHUD::touchControls);
  }
};

inline void registerTestBehaviours() {
  // A local static is initialised once per process, and an inline function shares it between all
  // source files that include it. Repeated calls from different fixtures therefore add each type
  // only once.
  static const bool once = [] {
    Registry::global().add<Probe>("Probe");
    Registry::global().add<Brick>("Brick");
    Registry::global().add<GameHUD>("GameHUD");
    // The tags of the test content, as a game would register its own.
    registerTags({"Player", "HUD", "Ball", "Green Block", "Red Block", "BallBonus"});
    registerBrickLevels();
    return true;
  }();
  (void)once;
}

}  // namespace bb::test
