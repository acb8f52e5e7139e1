#include "bonuses/Bomb.h"

#include <cmath>

#include "bonuses/PickupPools.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Ball.h"
#include "play/Brick.h"
#include "play/CameraFollow.h"
#include "play/FieldLinks.h"
#include "play/LevelSession.h"
#include "play/PlayTags.h"
#include "play/Player.h"

namespace bb {
namespace {

constexpr Vec3 kDockPosition{15, 15, 0};

// A triangle wave of game time: 0 up to 0.5 and back once a second.
float pulse(double time) {
  const auto phase = static_cast<float>(time - std::floor(time));
  return 0.5f - std::abs(phase - 0.5f);
}

}  // namespace

void Bomb::describe(ClassBuilder<Bomb>& c) {
  c.field("_transform", &Bomb::_transform)
      .field("_collider", &Bomb::_collider)
      .field("_dockPosition", &Bomb::_dockPosition)
      .field("_renderer", &Bomb::_renderer)
      .field("HudSettingsEtcScript", &Bomb::HudSettingsEtcScript)
      .field("playerScript", &Bomb::playerScript)
      .field("_mainCamera", &Bomb::_mainCamera)
      .field("tagz", &Bomb::tagz)
      .field("_ballz", &Bomb::_ballz)
      .field("docked", &Bomb::docked)
      .field("_scale", &Bomb::_scale)
      .field("_scaleValue", &Bomb::_scaleValue)
      .field("_colliderPosition", &Bomb::_colliderPosition)
      .field("bomb", &Bomb::bomb)
      .field("lightsout", &Bomb::lightsout)
      .field("_bomb", &Bomb::_bomb)
      .field("_handOuts", &Bomb::_handOuts)
      .field("_dockCallsFor", &Bomb::_dockCallsFor)
      .method("dock", &Bomb::dock);
}

void Bomb::onCreate() {
  _transform = &transform();
  _collider = gameObject().getComponent<Collider2D>();
  _dockPosition = kDockPosition;
  if (_collider) _collider->setEnabled(false);
  docked = true;
  setHooksOn(false);  // parked: nothing to do each frame until a brick takes it
  _renderer = gameObject().getComponent<SpriteRenderer>();
}

void Bomb::onStart() { findReferences(); }

void Bomb::findReferences() {
  if (!_links) {
    _links = &scene().system<FieldLinks>();
    HudSettingsEtcScript = _links->hud();
  }
  if (!playerScript) {
    if (GameObject* paddle = scene().findWithTag(kPlayerTag)) playerScript = paddle->getComponent<Player>();
  }
  if (!_mainCamera) {
    if (Camera* camera = Camera::main(scene())) _mainCamera = camera->gameObject().getComponent<CameraFollow>();
  }
}

void Bomb::move(Vec3 position, bool movingExisting) {
  if (!movingExisting) {
    _bomb = services().gameplayRandom.range(0, 2) == 1;
    if (_renderer) _renderer->setSprite(_bomb ? bomb : lightsout);
    if (PickupPools* pools = poolsOf(_links); docked && pools) pools->takeOut();
    if (_renderer) _renderer->setEnabled(true);
    docked = false;
    setHooksOn(true);
    ++_handOuts;
  }
  _transform->setPosition(position);
}

void Bomb::makeLightsOut() {
  _bomb = false;
  if (_renderer) _renderer->setSprite(lightsout);
}

// The pulse goes on after a real bomb has gone off, so the blast area grows
// and shrinks with it until the bomb is parked.
void Bomb::onFrame() {
  if (docked) return;
  _scaleValue = pulse(services().time.time);
  const float s = _bomb ? _scaleValue + 0.5f : 0.5f * _scaleValue + 0.8f;
  _scale = {s, s, s};
  _transform->setLocalScale(_scale);
}

void Bomb::xplode(Ball* ball) {
  if (_renderer) _renderer->setEnabled(false);
  findReferences();
  if (!_bomb) {
    if (playerScript) playerScript->addLightTimer();
    // Its work is done once the light is out: back to the pool at once, so
    // that its unit of the in-play count is not lost for the whole level.
    park();
    return;
  }
  if (_collider) _collider->setEnabled(true);
  _ballz = ball;
  if (playerScript) {
    playerScript->ballXplosion(_transform->position());
    playerScript->playPlink(kSoundExplosion);
  }
  if (_mainCamera) _mainCamera->shakeScreen(kShakeSeconds, kShakeStrength);
  // A blast that meets nothing must still end.
  scheduleDock();
}

void Bomb::onTriggerEnter(Collider2D& other) {
  if (docked || !_collider || !_collider->enabled()) return;
  GameObject& object = other.gameObject();
  tagz = object.tag();
  _colliderPosition = object.transform().position();
  if (isCountableBrickTag(tagz)) blast(object);
  scheduleDock();
}

// A coloured brick caught in the blast goes at once, crediting the ball that
// set the bomb off; a bomb it carries goes off in turn.
void Bomb::blast(GameObject& brickObject) {
  Brick* brick = brickObject.getComponent<Brick>();
  if (!brick) return;
  if (_ballz) _ballz->giveScore(_colliderPosition, kChainMultiplier, false);
  if (LevelSession* session = sessionOf(_links)) session->decreaseBlockCount(_colliderPosition, brick);
  if (playerScript) playerScript->PlayPooledParticle(tagz, _colliderPosition);
  if (brick->explodes) {
    brick->externalExplode(_ballz);
  } else if (brick->hasBallBonus) {
    brick->externalReleaseBallBonus();
  } else if (brick->hasPaddlePlusBonus) {
    brick->externalReleasePaddlePlusBonus();
  } else if (brick->hasPaddleMinusBonus) {
    brick->externalReleasePaddleMinusBonus();
  }
  brickObject.setActive(false);
}

void Bomb::scheduleDock() {
  _dockCallsFor.push_back(_handOuts);
  invoke("dock", kDockDelay);
}

void Bomb::dock() {
  if (!_dockCallsFor.empty()) {
    const int32_t madeFor = _dockCallsFor.front();
    _dockCallsFor.erase(_dockCallsFor.begin());
    if (madeFor != _handOuts) return;  // left over from an earlier blast
  }
  park();
}

void Bomb::park() {
  if (PickupPools* pools = poolsOf(_links); !docked && pools) pools->putBack();
  docked = true;
  setHooksOn(false);
  if (_collider) _collider->setEnabled(false);
  _transform->setPosition(_dockPosition);
}

Vec3 Bomb::getPosition() const { return _transform->position(); }

}  // namespace bb
