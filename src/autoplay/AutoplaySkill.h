#pragma once

namespace bb {

// How well the autoplayer plays (--autoplay, --autoplay novice).
//
// The full player sees every ball at once, meets it exactly where it
// planned, aims the rebound and fetches pickups: it never loses a ball. The
// novice plays like someone new to the game: it notices a ball coming down
// late, misjudges where it lands by a random amount, now and then misreads
// a ball completely (and loses it), does not aim and leaves pickups be.
struct AutoplaySkill {
  bool aims = true;            // plans the rebound; off: meets the ball where it guesses it lands
  bool fetchesPickups = true;  // goes for extra balls and paddle-plus, away from paddle-minus
  float reactionSeconds = 0;   // a ball starting down is noticed this late
  float landingErrorSd = 0;    // spread of its guess of the landing, in paddle half-widths
  float missChance = 0;        // per ball coming down: the guess is off by more than the paddle
  float stick = 1;             // how far it pushes the stick (at most 1)

  static AutoplaySkill full() { return {}; }
  static AutoplaySkill novice() {
    AutoplaySkill s;
    s.aims = false;
    s.fetchesPickups = false;
    s.reactionSeconds = 0.3f;
    s.landingErrorSd = 0.35f;
    s.missChance = 0.04f;
    s.stick = 0.6f;
    return s;
  }
};

}  // namespace bb
