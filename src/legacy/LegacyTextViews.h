#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace bb {

// Three small views of the older HUD's time, each on an object with a
// legacy screen-text label (ScreenText): when it starts, it switches that
// label on (LivesView, ScoreView) or off (NewHiScore). Nothing else refers
// to them and they have no per-frame work.
class LivesView : public Behaviour {
 public:
  static void describe(ClassBuilder<LivesView>&) {}
  void onStart() override;
};

class ScoreView : public Behaviour {
 public:
  static void describe(ClassBuilder<ScoreView>&) {}
  void onStart() override;
};

class NewHiScore : public Behaviour {
 public:
  static void describe(ClassBuilder<NewHiScore>&) {}
  void onStart() override;
};

}  // namespace bb
