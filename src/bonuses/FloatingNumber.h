#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace bb {

class SpriteRenderer;

// One pooled digit of a score award: floats up from where the points were
// earned, fades out, then waits at restPosition until it is reused. The
// steps are per frame, not per second, so digits go on rising while the game
// is paused.
class FloatingNumber : public Behaviour {
 public:
  static void describe(ClassBuilder<FloatingNumber>& c);

  Vec3 restPosition{100, 100, 100};
  Vec3 newPosition;
  Color color;

  bool isFree() const;
  void reset(Vec3 position);
  void clear();
  SpriteRenderer* GetSprite() const { return _thisSprite; }

  void onStart() override;
  void onFrame() override;

 private:
  SpriteRenderer* _thisSprite = nullptr;
};

}  // namespace bb
