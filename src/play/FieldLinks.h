#pragma once
#include "platform/core/SceneSystem.h"

namespace bb {

class Behaviour;
class HudView;
class LevelSession;
class PickupPools;
class Scene;

// Where the play field of a scene reaches its HUD: the level session it
// reports to, the view the paddle keeps up to date and the pickup pools the
// bricks draw from, with the HUD behaviour that offered them (for the
// fields that name it). The HUD fills these in when it is created; an HUD
// that stands in for it takes the session over, whichever of the two is
// created first. Empty in a scene without a HUD: the field then reports to
// nobody and hands out no pickups.
class FieldLinks : public SceneSystem {
 public:
  explicit FieldLinks(Scene& /*scene*/) {}

  void offerHud(Behaviour& hud, LevelSession& session, HudView& view, PickupPools& pools) {
    _hud = &hud;
    _view = &view;
    _pools = &pools;
    if (!_sessionTaken) _session = &session;
  }
  void takeOverSession(LevelSession& session) {
    _session = &session;
    _sessionTaken = true;
  }

  Behaviour* hud() const { return _hud; }
  LevelSession* session() const { return _session; }
  HudView* view() const { return _view; }
  PickupPools* pools() const { return _pools; }

 private:
  Behaviour* _hud = nullptr;
  LevelSession* _session = nullptr;
  HudView* _view = nullptr;
  PickupPools* _pools = nullptr;
  bool _sessionTaken = false;
};

// The parts of `links`, or null without links (a behaviour that has not
// started yet).
inline LevelSession* sessionOf(const FieldLinks* links) { return links ? links->session() : nullptr; }
inline HudView* viewOf(const FieldLinks* links) { return links ? links->view() : nullptr; }
inline PickupPools* poolsOf(const FieldLinks* links) { return links ? links->pools() : nullptr; }

}  // namespace bb
