#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiComponent.h"

namespace bb {

class GameObject;
class RectTransform;

// Plays named clips on the elements of its subtree when the game fires a
// trigger ("BringToView", "TakeFromView"). Clips run on real time, so menus
// and popups animate while the game is paused at time scale 0. A trigger
// starts its clip at once (the first frame shows its start), replacing any
// clip that was playing; the final values stay after a clip ends. A trigger
// with no clip does nothing. The clip advances while the animator's object
// is active and the animator enabled.
//
// Properties:
//   clips    map    trigger name -> UiClip (see UiAnimation.h): duration,
//                   tracks of {target, property, easing, fromCurrent, keys}
//   enabled  bool   true  (UiComponent)
class Animator : public UiComponent {
 public:
  ~Animator() override;

  void addClip(std::string trigger, UiClip clip);
  bool hasClip(std::string_view trigger) const { return _clips.contains(trigger); }

  void setTrigger(std::string_view trigger);
  bool playing() const { return _clip != nullptr; }
  // The trigger of the clip playing now, or of the last one played.
  const std::string& lastTrigger() const { return _trigger; }

  // Advances the clip by real seconds; called by the UI system.
  void tick(float unscaledDt);

  void onEnable() override;
  void onDisable() override;

 private:
  struct BoundTrack {
    const UiTrack* track;
    GameObject* object;
    RectTransform* rect;  // null for Active tracks on objects without one
    Vec2 first;           // the first key's value (or the value at start)
    int activeKey = -1;   // Active tracks: the last key applied
  };
  void apply(float time);
  GameObject* findTarget(std::string_view path) const;

  std::map<std::string, UiClip, std::less<>> _clips;
  const UiClip* _clip = nullptr;
  std::string _trigger;
  float _elapsed = 0;
  std::vector<BoundTrack> _bound;
  uint64_t _generation = 0;  // bumped whenever the playing clip changes
  bool _registered = false;
};

}  // namespace bb
