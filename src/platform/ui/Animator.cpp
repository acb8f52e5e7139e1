/*
 * Plays clips by binding their tracks to objects once, at the trigger, and then sampling those
 * bindings at the elapsed time on each tick. The clip pointer and the bound tracks point into the
 * clip map, so they are dropped or rebuilt whenever the playing clip is replaced. Activating an
 * object can re-enter the animator, and the generation counter lets the outer call notice that its
 * clip is gone. Disabling keeps the clip and its elapsed time, so playback resumes where it
 * stopped.
 */
#include "platform/ui/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bb {
namespace {

Vec2 currentValue(const RectTransform& rect, UiProperty property) {
  switch (property) {
    case UiProperty::AnchoredPosition:
      return rect.anchoredPosition();
    case UiProperty::Scale:
      return rect.scale();
    case UiProperty::Alpha:
      return {rect.alpha(), 0};
    case UiProperty::Active:
      break;
  }
  return {rect.gameObject().activeSelf() ? 1.f : 0.f, 0};
}

void setValue(RectTransform& rect, UiProperty property, Vec2 value) {
  switch (property) {
    case UiProperty::AnchoredPosition:
      rect.setAnchoredPosition(value);
      break;
    case UiProperty::Scale:
      rect.setScale(value);
      break;
    case UiProperty::Alpha:
      rect.setAlpha(value.x);
      break;
    case UiProperty::Active:
      break;
  }
}

}  // namespace

Animator::~Animator() {
  if (_registered) {
    if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->removeAnimator(*this);
  }
}

void Animator::addClip(std::string trigger, UiClip clip) {
  auto it = _clips.find(trigger);
  // Assigning over an existing entry reuses its map node, so the clip pointer would survive while
  // the bound tracks pointed into replaced track storage. Other clips' nodes do not move, so
  // adding them leaves playback alone.
  if (it != _clips.end() && _clip == &it->second) {
    _clip = nullptr;  // the playing clip is being replaced
    _bound.clear();
    ++_generation;
  }
  _clips[std::move(trigger)] = std::move(clip);
}

// Walks one child name per path segment: "Panel/Title" finds child Panel, then its child Title. An
// empty path is the animator's own object. Among children with equal names the first wins, with no
// return to a later one if the rest of the path fails.
GameObject* Animator::findTarget(std::string_view path) const {
  GameObject* object = &gameObject();
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* next = nullptr;
    for (Transform* child : object->transform().children()) {
      if (child->gameObject().name() == name) {
        next = &child->gameObject();
        break;
      }
    }
    if (!next) return nullptr;
    object = next;
  }
  return object;
}

void Animator::setTrigger(std::string_view trigger) {
  auto it = _clips.find(trigger);
  if (it == _clips.end()) return;
  _clip = &it->second;
  _trigger = it->first;
  ++_generation;
  _elapsed = 0;
  _bound.clear();
  for (const UiTrack& track : _clip->tracks) {
    GameObject* object = findTarget(track.target);
    RectTransform* rect = object ? object->getComponent<RectTransform>() : nullptr;
    const bool needsRect = track.property != UiProperty::Active;
    // A track that cannot be bound is skipped and the others still play. This also guarantees that
    // a bound blended track has a rect, which apply dereferences unchecked.
    if (!object || (needsRect && !rect) || track.keys.empty()) {
      logProblem("animator on '" + gameObject().name() + "', clip '" + _trigger + "': no element '" + track.target +
                 "' to animate");
      continue;
    }
    // The current value is captured once here, so the blend keeps a fixed start while the track
    // itself moves the element.
    const Vec2 first = track.fromCurrent && rect ? currentValue(*rect, track.property) : track.keys.front().value;
    _bound.push_back({&track, object, rect, first});
  }
  apply(0);
}

void Animator::apply(float time) {
  // Blended properties first, so that a key switching an object off at the
  // end still leaves it at its final place.
  for (BoundTrack& b : _bound) {
    if (b.track->property != UiProperty::Active)
      setValue(*b.rect, b.track->property, sampleTrack(*b.track, b.first, time));
  }
  // Switching objects runs their enable hooks, which may fire a trigger on
  // this very animator: then the new clip owns the tracks and this one stops.
  const uint64_t generation = _generation;
  // The generation is compared before each index, since a nested trigger clears and refills the
  // vector being walked.
  for (size_t i = 0; i < _bound.size() && generation == _generation; ++i) {
    BoundTrack& b = _bound[i];
    if (b.track->property != UiProperty::Active) continue;
    const auto& keys = b.track->keys;
    size_t reached = 0;  // keys whose time has come
    while (reached < keys.size() && keys[reached].time <= time) ++reached;
    // With keys at 0, 0.5 and 1 and a time of 0.6, two keys are reached and key 1 applies. Keys
    // passed within one step are skipped in favour of the latest, and a key already applied is not
    // repeated, so outside changes to the object last until the next key.
    const int key = static_cast<int>(reached) - 1;
    if (key < 0 || key == b.activeKey) continue;
    b.activeKey = key;
    // Must stay the last use of the binding in this pass: the hooks may rebuild the vector and
    // leave the reference dangling.
    b.object->setActive(keys[reached - 1].value.x != 0);
  }
}

void Animator::tick(float unscaledDt) {
  if (!_clip || !enabled()) return;
  _elapsed += unscaledDt;
  const float length = _clip->length();
  const uint64_t generation = _generation;
  // Clamping makes the final sample land exactly on the clip's end, however long the frame was.
  apply(std::min(_elapsed, length));
  // If the generation changed, the elapsed time and bindings belong to another clip and must not
  // be cleared.
  if (generation == _generation && _elapsed >= length) {
    _clip = nullptr;
    _bound.clear();
  }
}

void Animator::onEnable() {
  ui().addAnimator(*this);
  _registered = true;
}

void Animator::onDisable() {
  ui().removeAnimator(*this);
  _registered = false;
}

}  // namespace bb
