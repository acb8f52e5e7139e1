#pragma once

namespace bb::soundgen {

// Shortest attack and release we allow: anything faster is heard as a click.
inline constexpr double kMinAttack = 0.0015;
inline constexpr double kMinRelease = 0.003;

// Attack-decay-sustain-release envelope, evaluated directly from the time
// since the note started so that a note can be rendered in one loop. Times are
// in seconds; sustain is a level in [0, 1].
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.05;

  // Level at time t of a note whose key is held for gate seconds.
  double at(double t, double gate) const;
  // When the envelope has fully released.
  double end(double gate) const { return gate + (release > kMinRelease ? release : kMinRelease); }
};

// Percussive envelope: instant-ish attack, then an exponential fall that
// reaches silence (-60 dB) after `decay` seconds.
double percussive(double t, double attack, double decay);

// Exponential glide from `from` to `to` over `time` seconds, then holds `to`.
// A curve above 1 lingers near the start, below 1 rushes to the end.
struct Sweep {
  double from = 440.0;
  double to = 440.0;
  double time = 0.1;
  double curve = 1.0;

  double at(double t) const;
};

}  // namespace bb::soundgen
