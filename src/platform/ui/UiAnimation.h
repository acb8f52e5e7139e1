#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bb {

// How a track moves between two keyframes (t runs 0..1 over the segment):
//   Linear
//   EaseIn     starts slow (quadratic)
//   EaseOut    ends slow (quadratic)
//   EaseInOut  slow at both ends (quadratic halves)
//   Back       overshoots the end a little, then settles on it
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, Back };
float ease(Easing easing, float t);

// What a track animates on its target element.
//   AnchoredPosition  Vec2, canvas units
//   Scale             Vec2
//   Alpha             value.x, the element's group alpha
//   Active            value.x != 0, the object's active flag; it does not
//                     blend: it changes when the clip reaches a key's time
//                     (and is left alone before the first key)
enum class UiProperty { AnchoredPosition, Scale, Alpha, Active };

struct UiKeyframe {
  float time = 0;  // seconds from the clip's start
  Vec2 value;
};

// One property of one element. `target` is a path of object names below
// the animator's object ("Panel/Title"); empty is the animator's object.
// With fromCurrent the first key's value is replaced by the property's
// value when the clip starts, so a clip can move on from wherever the
// element is. Continuous properties hold the first key's value before it
// and the last key's value after it.
struct UiTrack {
  std::string target;
  UiProperty property = UiProperty::AnchoredPosition;
  Easing easing = Easing::Linear;
  bool fromCurrent = false;
  std::vector<UiKeyframe> keys;  // in time order
};

// A clip played by an Animator trigger. It lasts `duration` seconds of real
// time, or until its last key if that is later; every track then holds its
// final value.
struct UiClip {
  float duration = 0;
  std::vector<UiTrack> tracks;

  float length() const;
};

// The value of a continuous track at `time` (the keys as given, with
// `first` standing in for the first key's value).
Vec2 sampleTrack(const UiTrack& track, Vec2 first, float time);

}  // namespace bb
