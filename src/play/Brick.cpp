/*
 * Moves a brick, lets it pick up a bomb or bonus, and breaks it when a ball hits. onFrame moves
 * it, then draws a wish at random and asks the pools to fill it; onAfterFrame corrects the
 * position and drags the carried pickup along. The wish flags and pickup pointers work in pairs: a
 * flag with a null pointer is a wish still to be served, and both are cleared on release. A hit
 * scores, releases the pickup, hides the brick and starts a timer, whose flag makes a later
 * onFrame deactivate the object.
 */
#include "play/Brick.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "bonuses/BallBonus.h"
#include "bonuses/Bomb.h"
#include "bonuses/PickupPools.h"
#include "bonuses/Powerup.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Contact2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Ball.h"
#include "play/FieldLinks.h"
#include "play/LevelSession.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {

constexpr float kDeathDelay = 0.15f;  // the burst shows before the brick goes
constexpr int32_t kPickupDrawRange = 250;

// What turns a mover round: the bricks that do, and the walls (the paddle
// too, for one going up and down); a brick that moves sideways never turns
// vertically.
constexpr std::string_view kSidewaysTurners[] = {kLeftWallTag, kRightWallTag};
constexpr std::string_view kUpDownTurners[] = {kTopWallTag, kPlayerTag};

// A list of tags by number, interned once.
struct TagSet {
  // Each argument is a whole list of names, so the shared turning bricks and the walls of one axis
  // join into a single set.
  explicit TagSet(std::initializer_list<std::span<const std::string_view>> lists) {
    for (std::span<const std::string_view> names : lists)
      for (std::string_view name : names) ids.push_back(internTag(name));
  }
  bool contains(TagId tag) const { return std::find(ids.begin(), ids.end(), tag) != ids.end(); }
  std::vector<TagId> ids;
};

// The static is built on the first call, which keeps internTag out of static initialisation; later
// contacts only compare numbers.
const TagSet& turnsHorizontal() {
  static const TagSet set{kMoverTurningBrickTags, kSidewaysTurners};
  return set;
}
const TagSet& turnsVertical() {
  static const TagSet set{kMoverTurningBrickTags, kUpDownTurners};
  return set;
}

}  // namespace

// The name "delayedDeath" must match the string onCreate passes to resolveMethod, since breakBy
// schedules the brick's end only through that lookup.
void Brick::describe(ClassBuilder<Brick>& c) {
  c.field("movesHorizontally", &Brick::movesHorizontally)
      .field("movesVertically", &Brick::movesVertically)
      .field("rotates", &Brick::rotates)
      .field("explodes", &Brick::explodes)
      .field("hasBallBonus", &Brick::hasBallBonus)
      .field("hasPaddlePlusBonus", &Brick::hasPaddlePlusBonus)
      .field("hasPaddleMinusBonus", &Brick::hasPaddleMinusBonus)
      .field("lightsOutBomb", &Brick::lightsOutBomb)
      .field("horizontalSpeed", &Brick::horizontalSpeed)
      .field("verticalSpeed", &Brick::verticalSpeed)
      .field("rotateSpeed", &Brick::rotateSpeed)
      .field("_moveSpeedHorizontal", &Brick::_moveSpeedHorizontal)
      .field("_moveSpeedVertical", &Brick::_moveSpeedVertical)
      .field("_translation", &Brick::_translation)
      .field("_position", &Brick::_position)
      .field("_rotation", &Brick::_rotation)
      .field("_transform", &Brick::_transform)
      .field("_gameObject", &Brick::_gameObject)
      .field("_posX", &Brick::_posX)
      .field("_posY", &Brick::_posY)
      .field("tagz", &Brick::tagz)
      .field("_bomb", &Brick::_bomb)
      .field("_ballBonus", &Brick::_ballBonus)
      .field("_paddlePlusBonus", &Brick::_paddlePlusBonus)
      .field("_paddleMinusBonus", &Brick::_paddleMinusBonus)
      .field("_powerUp", &Brick::_powerUp)
      .field("playerScript", &Brick::playerScript)
      .field("HudSettingsEtcScript", &Brick::HudSettingsEtcScript)
      .field("_collider", &Brick::_collider)
      .field("_myBall", &Brick::_myBall)
      .field("_needToDie", &Brick::_needToDie)
      .field("_renderer", &Brick::_renderer)
      .method("delayedDeath", &Brick::delayedDeath)
      .method("externalReleaseBallBonus", &Brick::externalReleaseBallBonus)
      .method("externalReleasePaddlePlusBonus", &Brick::externalReleasePaddlePlusBonus)
      .method("externalReleasePaddleMinusBonus", &Brick::externalReleasePaddleMinusBonus);
}

void Brick::onCreate() {
  _delayedDeath = resolveMethod("delayedDeath");
  _gameObject = &gameObject();
  _transform = &transform();
  _collider = gameObject().getComponent<Collider2D>();
  _renderer = gameObject().getComponent<SpriteRenderer>();
  tagz.clear();
}

void Brick::onStart() {
  _translation = {};
  _rotation = {};
  // Working copies, whose sign onContactBegin flips while the configured speeds stay untouched.
  // Zero means no motion on that axis, and later code tests for it.
  _moveSpeedHorizontal = movesHorizontally ? horizontalSpeed : 0.f;
  _moveSpeedVertical = movesVertically ? verticalSpeed : 0.f;
  if (Rigidbody2D* body = gameObject().getComponent<Rigidbody2D>()) {
    // Only a brick that neither moves nor spins is kinematic. The others are dynamic bodies that a
    // ball can nudge, which is why onAfterFrame has to correct them.
    body->setKinematic(!movesHorizontally && !movesVertically && !rotates);
    body->setFreezeRotation(!rotates);
  }
  const Vec3 start = _transform->position();
  // The home position: the line a single-axis mover is held to in onAfterFrame, and the spot a
  // spinner is put back on.
  _posX = start.x;
  _posY = start.y;
  if (!_links) {
    _links = &scene().system<FieldLinks>();
    HudSettingsEtcScript = _links->hud();
  }
  // Without a paddle playerScript stays null: the brick then gets no pickups and breaks without
  // sound or burst, but a ball still scores.
  if (GameObject* paddle = scene().findWithTag(kPlayerTag)) playerScript = paddle->getComponent<Player>();
}

void Brick::onFrame() {
  // Comes first, so a dying brick neither moves nor asks for a pickup again.
  if (_needToDie) {
    gameObject().setActive(false);
    return;
  }
  const float dt = services().time.deltaTime;
  // _translation keeps both parts between frames: a brick with both motions
  // moves by (dx, last dy), then by (dx, dy).
  if (_moveSpeedHorizontal != 0) {
    _translation.x = _moveSpeedHorizontal * dt;
    _transform->translate(_translation);
    _position = _transform->position();
  }
  if (_moveSpeedVertical != 0) {
    // On steady frames with dx = 0.04 and dy = 0.02, a brick with both motions is translated by
    // (0.04, 0.02) twice, (0.08, 0.04) in all. On its very first frame y is still 0 in the first
    // call, which gives (0.08, 0.02).
    _translation.y = _moveSpeedVertical * dt;
    _transform->translate(_translation);
    _position = _transform->position();
  }
  if (rotates) {
    _rotation.z = rotateSpeed * dt;
    _transform->rotate(_rotation);
  }

  // Placed after the motion, so grey bricks can move and spin but never carry a pickup.
  if (gameObject().compareTag(fieldTags().greyBlock)) return;
  PickupPools* pools = poolsOf(_links);
  if (!playerScript || !pools || playerScript->anyPauseFlag()) return;
  // Drawing first lets a new wish be served in the same frame.
  drawPickup(*pools);
  handOutPickup(*pools);
}

void Brick::drawPickup(const PickupPools& pools) {
  // Draws happen on even frames only, and only while the pools allow a bonus.
  if (services().time.frameCount % 2 != 0 || !pools.canGetBonus()) return;
  // One wish at a time: a flag stays set while its pickup is carried, so a loaded brick does not
  // draw again, nor does one whose flag was preset.
  if (explodes || hasBallBonus || hasPaddlePlusBonus || hasPaddleMinusBonus) return;
  // Ten numbers win: three for a bomb, three for a ball bonus and two for each paddle bonus. If
  // the range is drawn evenly, that is about 4% a draw.
  switch (services().gameplayRandom.range(0, kPickupDrawRange)) {
    case 5:
    case 100:
    case 205:
      explodes = true;
      break;
    case 10:
    case 12:
    case 99:
      hasBallBonus = true;
      break;
    case 55:
    case 57:
      hasPaddlePlusBonus = true;
      break;
    case 70:
    case 72:
      hasPaddleMinusBonus = true;
      break;
    default:
      break;
  }
}

// At most one hand-out a frame. A pool that is dry, or an allowance used up,
// clears the wish; a later draw may make it again.
void Brick::handOutPickup(PickupPools& pools) {
  const Vec3 here = _transform->position();
  // The bomb goes first and ends the frame's hand-out even when the pool refuses it. Once it is
  // aboard this test fails, so any other preset wish is served on later frames.
  if (explodes && !_bomb) {
    _bomb = pools.handOutBomb(here);
    if (!_bomb) explodes = false;
    if (_bomb && lightsOutBomb) _bomb->makeLightsOut();
    lightsOutBomb = false;  // the preset is spent either way
    return;
  }
  // Holds references to the brick's own members, so the loop below writes straight through to the
  // flag and pointer of the wish it serves.
  struct Wish {
    bool& flag;
    BallBonus*& pickup;
    PickupKind kind;
  };
  const Wish wishes[] = {
      {hasBallBonus, _ballBonus, PickupKind::BallBonus},
      {hasPaddlePlusBonus, _paddlePlusBonus, PickupKind::PaddlePlus},
      {hasPaddleMinusBonus, _paddleMinusBonus, PickupKind::PaddleMinus},
  };
  for (const Wish& wish : wishes) {
    if (!wish.flag || wish.pickup) continue;
    wish.pickup = pools.handOut(wish.kind, here);
    if (!wish.pickup) {
      wish.flag = false;
      // A refusal uses up this frame's turn too; the next wish waits for another frame.
      return;
    }
    _powerUp = pools.handOutBadge(here);  // may be none: the pickup rides without a badge
    return;
  }
}

void Brick::onAfterFrame() {
  const bool moves = movesHorizontally || movesVertically;
  // Balls push movers a little: hold each on its line (not a diagonal mover).
  if (movesHorizontally && !movesVertically && _position.y != _posY) {
    // A brick that started at y = 3 and was pushed to 3.01 goes back to 3 and keeps the x it has
    // reached.
    _position = {_transform->position().x, _posY, _transform->position().z};
    _transform->setPosition(_position);
  } else if (movesVertically && !movesHorizontally && _position.x != _posX) {
    _position = {_posX, _transform->position().y, _transform->position().z};
    _transform->setPosition(_position);
  }
  if (moves) {
    // Read after the correction above, so the bomb or pickup follows the held line and not the
    // nudged position.
    const Vec3 here = _transform->position();
    if (explodes && _bomb) _bomb->move(here, true);
    const std::pair<bool, BallBonus*> carried[] = {
        {hasBallBonus, _ballBonus}, {hasPaddlePlusBonus, _paddlePlusBonus}, {hasPaddleMinusBonus, _paddleMinusBonus}};
    for (const auto& [flag, pickup] : carried) {
      // The flag alone is not enough, as a wish may not have been served yet.
      if (!flag || !pickup) continue;
      pickup->move(here);
      if (_powerUp) _powerUp->move(here);
    }
  }
  // A spinner stays where it started, whatever its motion flags say.
  if (rotates && (_position.x != _posX || _position.y != _posY)) {
    _position = {_posX, _posY, _position.z};
    _transform->setPosition(_position);
  }
}

void Brick::onContactBegin(const Contact2D& contact) {
  if (!contact.otherObject) return;
  const TagId other = contact.otherObject->tagId();
  tagz = contact.otherObject->tag();
  if (_moveSpeedHorizontal != 0) {
    // Only the sign changes: a brick moving at 2 that meets the left wall goes on at -2.
    if (turnsHorizontal().contains(other)) _moveSpeedHorizontal = -_moveSpeedHorizontal;
  } else if (_moveSpeedVertical != 0) {
    if (turnsVertical().contains(other)) _moveSpeedVertical = -_moveSpeedVertical;
  }
  // Grey bricks survive ball hits; for them the ball's own handler supplies the sound and the
  // bounce.
  if (other == fieldTags().ball && !gameObject().compareTag(fieldTags().greyBlock)) breakBy(*contact.otherObject);
}

void Brick::breakBy(GameObject& ball) {
  const Vec3 here = _transform->position();
  BrickColour colour{};
  const bool coloured = brickColourOfTag(gameObject().tagId(), colour);
  // Set before releasePickupOnHit, which passes it on to the bomb.
  _myBall = ball.getComponent<Ball>();
  if (_myBall && coloured) _myBall->setTrailColor(colour);
  if (playerScript) {
    playerScript->playPlink(kSoundBrickBreak);
    if (coloured) playerScript->playPooledEffect(burstOf(colour), here);
  }
  // Not a catch, so the ball's run counts: the third award since the paddle, with two balls in
  // play, gives 3 * 2 = 6 points.
  if (_myBall) _myBall->giveScore(here, 1.0f, false);
  releasePickupOnHit();
  if (LevelSession* session = sessionOf(_links)) session->decreaseBlockCount(here, this);
  // Still solid until it goes (a bomb brick's collider is already off).
  if (_renderer) _renderer->setEnabled(false);
  // The timer only raises _needToDie, so the hidden brick stays active for at least 0.15 s and
  // goes on the first onFrame after that.
  if (_delayedDeath) invoke(*_delayedDeath, kDeathDelay);
}

// Releases one thing per hit, the bomb before any bonus. A bonus flag that is set without a pickup
// still takes the turn, and launchAndDock then does nothing.
void Brick::releasePickupOnHit() {
  if (explodes && _bomb) {
    if (_collider) _collider->setEnabled(false);
    _bomb->xplode(_myBall);
    explodes = false;
    // Forgetting the bomb keeps a later externalExplode from setting it off a second time.
    _bomb = nullptr;
    return;
  }
  if (!poolsOf(_links)) return;
  if (hasBallBonus) {
    launchAndDock(_ballBonus, hasBallBonus);
  } else if (hasPaddlePlusBonus) {
    launchAndDock(_paddlePlusBonus, hasPaddlePlusBonus);
  } else if (hasPaddleMinusBonus) {
    launchAndDock(_paddleMinusBonus, hasPaddleMinusBonus);
  }
}

// Both arguments refer to the brick's members. An unserved wish returns early with its flag kept;
// otherwise clearing the pointer after the launch stops onAfterFrame from dragging the released
// pickup along. The badge is docked with it.
void Brick::launchAndDock(BallBonus*& pickup, bool& flag) {
  if (!pickup) return;
  PickupPools::launch(pickup);
  flag = false;
  pickup = nullptr;
  if (_powerUp) {
    _powerUp->dock();
    _powerUp = nullptr;
  }
}

void Brick::delayedDeath() { _needToDie = true; }

// Sets off the carried bomb without breaking the brick: no score, no block count, and the collider
// stays on. With no bomb aboard it just cancels the wish.
void Brick::externalExplode(Ball* ballzyo) {
  if (_bomb) _bomb->xplode(ballzyo);
  explodes = false;
  _bomb = nullptr;
}

// Unlike a hit, this and the next two methods release exactly the bonus they name, even from a
// brick that also carries a bomb, and leave the brick standing.
void Brick::externalReleaseBallBonus() {
  if (poolsOf(_links)) launchAndDock(_ballBonus, hasBallBonus);
}

void Brick::externalReleasePaddlePlusBonus() {
  if (poolsOf(_links)) launchAndDock(_paddlePlusBonus, hasPaddlePlusBonus);
}

void Brick::externalReleasePaddleMinusBonus() {
  if (poolsOf(_links)) launchAndDock(_paddleMinusBonus, hasPaddleMinusBonus);
}

}  // namespace bb
