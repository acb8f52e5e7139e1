/*
 * Turns a score into a stereo signal, one part at a time. The arrangement is laid out in bars and
 * the harmonies are parsed; then each part's patterns are repeated across their sections and mixed
 * into a mono bus, which is ducked, panned into the mix and tapped for the shared echo and reverb.
 * The last step folds the tail onto the start or trims it. Layout has to come first, because later
 * lengths and positions are computed from the placements and bar total it leaves in the renderer.
 */
#include "soundgen/music/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "soundgen/dsp/Effects.h"
#include "soundgen/dsp/Random.h"
#include "soundgen/music/Pattern.h"

namespace bb::soundgen {

namespace {

// Long enough for the slowest echo and the reverb to fall below hearing.
constexpr double kTailSeconds = 6.0;
// Ducking: how fast a pumping part dips at the beat and how long it recovers.
constexpr double kDuckAttack = 0.004;
constexpr double kDuckRecoverBeats = 0.6;
// Drum hits of one strength and length sound alike, so each part renders
// them once and reuses them, in a few noise variants so that repeats do not
// sound stamped out.
constexpr std::uint64_t kHitVariants = 4;

// Rendered drum hits by (velocity, length in samples, variant).
using HitCache = std::map<std::tuple<float, std::size_t, std::uint64_t>, Mono>;

struct Placement {
  const Section* section;
  int firstBar;
};

struct Harmony {
  Pattern chords;
  int stepsPerBar;

  // Picks the last chord that starts at or before the given position, so a rest or hold keeps the
  // previous chord in force. The loop relies on events being in step order, and there must be at
  // least one. With one step per bar, 2.5 bars in gives the chord of step 2; in a four-step
  // harmony, 5 bars in wraps to step 1. The tolerance absorbs rounding in the bar fraction.
  const Chord& at(double barsIntoSection) const {
    const double step = std::fmod(barsIntoSection * stepsPerBar, chords.steps);
    const PatternEvent* current = &chords.events.front();
    for (const PatternEvent& event : chords.events) {
      if (event.step <= step + 1e-9) {
        current = &event;
      }
    }
    return current->chord;
  }
};

// Good for one render() call: place() appends to the placements and adds to the bar total, so a
// second call would lay the arrangement out twice. The song is held by reference and must outlive
// the object.
class Renderer {
 public:
  Renderer(const Song& song, Ending ending) : _song(song), _ending(ending) {}

  Stereo render();

 private:
  void place();
  void renderPart(const Part& part, std::size_t partIndex, Mono& bus) const;
  void playEvent(const Part& part, const PatternEvent& event, int absoluteStep, double barsIntoSection,
                 const Harmony* harmony, std::uint64_t seed, HitCache& hits, Mono& bus) const;
  double stepTime(int absoluteStep, int stepsPerBar) const;
  void duck(const Part& part, Mono& bus) const;
  Stereo finish(Stereo mix) const;

  const Song& _song;
  Ending _ending;
  std::vector<Placement> _placements;
  std::map<std::string, Harmony> _harmonies;
  int _totalBars = 0;
};

// Every section is checked, even one the arrangement never uses. A placement starts at the bar
// count reached so far: four sections of 8 bars start at 0, 8, 16 and 24 and leave a total of 32.
void Renderer::place() {
  std::map<std::string, const Section*> byName;
  for (const Section& section : _song.sections) {
    if (section.bars <= 0) {
      throw std::invalid_argument("section '" + section.name + "' has no bars");
    }
    byName[section.name] = &section;
    if (!section.harmony.empty()) {
      try {
        _harmonies[section.name] = {parsePattern(section.harmony, PatternKind::Chords, _song.harmonyStepsPerBar),
                                    _song.harmonyStepsPerBar};
      } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("harmony of section '" + section.name + "': " + error.what());
      }
    }
  }
  for (const std::string& name : _song.arrangement) {
    const auto found = byName.find(name);
    if (found == byName.end()) {
      throw std::invalid_argument("arrangement names unknown section '" + name + "'");
    }
    _placements.push_back({found->second, _totalBars});
    _totalBars += found->second->bars;
  }
  if (_totalBars == 0) {
    throw std::invalid_argument("the arrangement is empty");
  }
}

double Renderer::stepTime(int absoluteStep, int stepsPerBar) const {
  const double bar = _song.barSeconds();
  double t = bar * absoluteStep / stepsPerBar;
  // Swing only moves notes that sit exactly on an off-beat sixteenth.
  const int sixteenthsPerBar = 4 * _song.beatsPerBar;
  const long long scaled = static_cast<long long>(absoluteStep) * sixteenthsPerBar;
  if (_song.swing > 0.0 && scaled % stepsPerBar == 0 && (scaled / stepsPerBar) % 2 == 1) {
    t += _song.swing * bar / sixteenthsPerBar;
  }
  return t;
}

void Renderer::playEvent(const Part& part, const PatternEvent& event, int absoluteStep, double barsIntoSection,
                         const Harmony* harmony, std::uint64_t seed, HitCache& hits, Mono& bus) const {
  const double start = stepTime(absoluteStep, part.stepsPerBar);
  // Both ends go through stepTime, so a swung start or end changes the written length before the
  // gate shortens it.
  const double held = (stepTime(absoluteStep + event.length, part.stepsPerBar) - start) * part.gate;
  const std::size_t offset = samplesFor(start);
  const auto play = [&](int midi, float velocity, std::uint64_t noteSeed) {
    mixInto(bus, part.instrument->play(midiToFrequency(midi), held, velocity, noteSeed), offset);
  };
  switch (part.kind) {
    case PartKind::Melody:
      play(event.note, event.velocity, seed);
      break;
    case PartKind::ChordTones:
      play(harmony->at(barsIntoSection).tone(event.tone, part.baseNote) + 12 * event.octave, event.velocity, seed);
      break;
    case PartKind::Chords: {
      const std::vector<int> notes = harmony->at(barsIntoSection).voicing(part.baseNote);
      for (std::size_t i = 0; i < notes.size(); ++i) {
        play(notes[i], event.velocity, mixSeed(seed, i));
      }
      break;
    }
    case PartKind::Drums: {
      // Instrument and pitch are missing from the key, which works because the cache belongs to a
      // single part. The first hit of a key is rendered with its full seed and then stands for the
      // later ones.
      const auto key = std::make_tuple(event.velocity, samplesFor(held), seed % kHitVariants);
      auto hit = hits.find(key);
      if (hit == hits.end()) {
        const double frequency = midiToFrequency(part.baseNote);
        hit = hits.emplace(key, part.instrument->play(frequency, held, event.velocity, seed)).first;
      }
      mixInto(bus, hit->second, offset);
      break;
    }
  }
}

void Renderer::renderPart(const Part& part, std::size_t partIndex, Mono& bus) const {
  const bool needsHarmony = part.kind == PartKind::ChordTones || part.kind == PartKind::Chords;
  const PatternKind kind = part.kind == PartKind::Melody       ? PatternKind::Notes
                           : part.kind == PartKind::ChordTones ? PatternKind::ChordTones
                                                               : PatternKind::Hits;
  std::map<std::string, Pattern> parsed;
  HitCache hits;
  // Seeds come from the part's position and this running count, so the same score yields the same
  // seeds while a repeated section still gets new ones. Inserting a note shifts the seeds of the
  // later notes in its part.
  std::uint64_t noteCount = 0;
  for (const Placement& placement : _placements) {
    const Section& section = *placement.section;
    const auto text = part.patterns.find(section.name);
    if (text == part.patterns.end()) {
      continue;
    }
    // Always throws; the code after the catch depends on that, since cached would still be end().
    const auto fail = [&](const std::string& why) {
      throw std::invalid_argument("part '" + part.name + "', section '" + section.name + "': " + why);
    };
    auto cached = parsed.find(section.name);
    if (cached == parsed.end()) {
      try {
        cached = parsed.emplace(section.name, parsePattern(text->second, kind, part.stepsPerBar)).first;
      } catch (const std::invalid_argument& error) {
        fail(error.what());
      }
    }
    const Pattern& pattern = cached->second;
    const int sectionSteps = section.bars * part.stepsPerBar;
    // An 8-bar section at 16 steps per bar has 128 steps: a 16-step pattern plays 8 times, while a
    // 48-step one leaves 32 over and is refused rather than cut.
    if (sectionSteps % pattern.steps != 0) {
      fail("a " + std::to_string(pattern.steps) + "-step pattern does not divide " + std::to_string(sectionSteps) +
           " steps");
    }
    const auto harmony = _harmonies.find(section.name);
    if (needsHarmony && harmony == _harmonies.end()) {
      fail("plays chords but the section has no harmony");
    }
    const Harmony* chords = needsHarmony ? &harmony->second : nullptr;
    for (int repeat = 0; repeat < sectionSteps / pattern.steps; ++repeat) {
      for (const PatternEvent& event : pattern.events) {
        const int stepInSection = repeat * pattern.steps + event.step;
        const double barsIntoSection = static_cast<double>(stepInSection) / part.stepsPerBar;
        playEvent(part, event, placement.firstBar * part.stepsPerBar + stepInSection, barsIntoSection, chords,
                  mixSeed(partIndex + 1, ++noteCount), hits, bus);
      }
    }
  }
}

// The dip follows the beat clock from the start of the song, not the kick. With duck 0.65 the
// level falls to 0.35 after 4 ms; halfway through the recovery the dip is 0.25 and the level about
// 0.84.
void Renderer::duck(const Part& part, Mono& bus) const {
  if (part.duck <= 0.0f) {
    return;
  }
  const double beat = 60.0 / _song.bpm;
  const double recover = kDuckRecoverBeats * beat;
  for (std::size_t i = 0; i < bus.size(); ++i) {
    const double phase = std::fmod(static_cast<double>(i) / kSampleRate, beat);
    double dip = 0.0;
    if (phase < kDuckAttack) {
      dip = phase / kDuckAttack;
    } else if (phase < kDuckAttack + recover) {
      const double x = (phase - kDuckAttack) / recover;
      dip = (1.0 - x) * (1.0 - x);
    }
    bus[i] *= static_cast<float>(1.0 - part.duck * dip);
  }
}

Stereo Renderer::finish(Stereo mix) const {
  const std::size_t length = samplesFor(_totalBars * _song.barSeconds());
  if (_ending == Ending::Loop) {
    for (Mono* channel : {&mix.left, &mix.right}) {
      // Reads start at length and writes land below it, so no folded sample is read again. The
      // modulo matters when the tail is longer than the arrangement: 6 s over a single 2 s bar
      // wraps three times.
      for (std::size_t i = length; i < channel->size(); ++i) {
        (*channel)[i % length] += (*channel)[i];
      }
      channel->resize(length);
    }
    return mix;
  }
  // Ring out: cut where both channels have fallen below -90 dB of the peak.
  const float floor = peakOf(mix) * 3e-5f;
  std::size_t end = std::max(mix.left.size(), mix.right.size());
  // Stops at the arrangement's end even if the music there is silent. A mix with no sound has a
  // floor of 0, nothing is below it, and the whole tail stays.
  while (end > length && std::fabs(mix.left[end - 1]) < floor && std::fabs(mix.right[end - 1]) < floor) {
    --end;
  }
  mix.left.resize(end);
  mix.right.resize(end);
  return mix;
}

Stereo Renderer::render() {
  place();
  const std::size_t length = samplesFor(_totalBars * _song.barSeconds() + kTailSeconds);
  Stereo mix{Mono(length, 0.0f), Mono(length, 0.0f)};
  Mono reverbSend(length, 0.0f);
  Mono echoSend(length, 0.0f);

  for (std::size_t p = 0; p < _song.parts.size(); ++p) {
    const Part& part = _song.parts[p];
    if (!part.instrument) {
      throw std::invalid_argument("part '" + part.name + "' has no instrument");
    }
    Mono bus(length, 0.0f);
    renderPart(part, p, bus);
    bus.resize(length);  // notes that outlast even the tail are cut
    duck(part, bus);
    // Constant-power pan.
    const double angle = (std::clamp(part.pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    // The root of 2 keeps a centred part at its own gain: the angle is then 45 degrees and both
    // factors come out as 1. Hard left gives about 1.41 and 0.
    const auto left = static_cast<float>(std::cos(angle) * std::sqrt(2.0) * part.gain);
    const auto right = static_cast<float>(std::sin(angle) * std::sqrt(2.0) * part.gain);
    for (std::size_t i = 0; i < length; ++i) {
      mix.left[i] += bus[i] * left;
      mix.right[i] += bus[i] * right;
      // Sends are taken after gain and ducking but before pan, so turning a part down also turns
      // down its echo and room.
      reverbSend[i] += bus[i] * part.gain * part.reverbSend;
      echoSend[i] += bus[i] * part.gain * part.echoSend;
    }
  }

  Echo echo(_song.echoBeats * 60.0 / _song.bpm, _song.echoFeedback, 3500.0);
  Reverb reverb(_song.reverbSize, _song.reverbDamping);
  for (std::size_t i = 0; i < length; ++i) {
    float echoLeft = 0.0f;
    float echoRight = 0.0f;
    float roomLeft = 0.0f;
    float roomRight = 0.0f;
    echo.process(echoSend[i], echoLeft, echoRight);
    // Echoes go through the room too, so they sit in the same space.
    reverb.process(reverbSend[i] + 0.3f * (echoLeft + echoRight), roomLeft, roomRight);
    mix.left[i] += echoLeft + roomLeft;
    mix.right[i] += echoRight + roomRight;
  }
  return finish(std::move(mix));
}

}  // namespace

Stereo renderSong(const Song& song, Ending ending) { return Renderer(song, ending).render(); }

}  // namespace bb::soundgen
