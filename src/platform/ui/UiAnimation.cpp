/*
 * Evaluates keyframe tracks: sampleTrack() finds the segment around a time, shapes the elapsed
 * fraction with ease() and blends the two key values.
 */
#include "platform/ui/UiAnimation.h"

#include <algorithm>

namespace bb {

float ease(Easing easing, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::EaseIn:
      return t * t;
    case Easing::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case Easing::EaseInOut:
      // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Easing::Back: {
      // The usual "back out" curve: peaks about 10% past the end.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

float UiClip::length() const {
  float end = duration;
  for (const UiTrack& track : tracks) {
    if (!track.keys.empty()) end = std::max(end, track.keys.back().time);
  }
  return end;
}

Vec2 sampleTrack(const UiTrack& track, Vec2 first, float time) {
  const auto& keys = track.keys;
  if (keys.empty()) return first;
  auto valueAt = [&](size_t i) { return i == 0 ? first : keys[i].value; };
  if (time <= keys.front().time) return first;
  if (time >= keys.back().time) return valueAt(keys.size() - 1);
  // The returns above leave only times strictly between the first and last key, so the walk stops
  // inside the list.
  size_t i = 1;
  while (keys[i].time < time) ++i;
  const float span = keys[i].time - keys[i - 1].time;
  // With keys at 1 s and 3 s, time 1.5 gives 0.25, which EaseIn turns into 0.0625.
  const float t = span > 0 ? ease(track.easing, (time - keys[i - 1].time) / span) : 1;
  const Vec2 a = valueAt(i - 1), b = valueAt(i);
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

}  // namespace bb
