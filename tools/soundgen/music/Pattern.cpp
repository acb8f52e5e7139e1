/*
 * Reads a line of whitespace-separated tokens into timed events on a grid of steps. Each token
 * except a bar line takes one step: it starts an event, extends the last one or rests. The pattern
 * kind picks the parser for event tokens, and the errors those parsers throw are rethrown with the
 * token's position and text.
 */
#include "soundgen/music/Pattern.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace bb::soundgen {

namespace {

// The tokens are views into text, so text must outlive them.
std::vector<std::string_view> tokenise(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
      ++pos;
    }
    const std::size_t start = pos;
    while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos]))) {
      ++pos;
    }
    if (pos > start) {
      tokens.push_back(text.substr(start, pos - start));
    }
  }
  return tokens;
}

// Strips a trailing velocity mark and returns the velocity it stands for.
float takeVelocity(std::string_view& token) {
  // The size test leaves a lone mark in place for the caller's parser to reject. One mark is
  // removed at most, so "C4!!" fails as a note name.
  if (token.size() > 1 && token.back() == '!') {
    token.remove_suffix(1);
    return kAccentVelocity;
  }
  if (token.size() > 1 && token.back() == '?') {
    token.remove_suffix(1);
    return kSoftVelocity;
  }
  return kNormalVelocity;
}

PatternEvent parseChordTone(std::string_view token) {
  PatternEvent event;
  // The velocity mark is taken off first, so it must come last: "3'!" is tone index 2, one octave
  // up, accented.
  event.velocity = takeVelocity(token);
  if (token.empty() || token[0] < '1' || token[0] > '9') {
    throw std::invalid_argument("expected a chord tone 1-9");
  }
  event.tone = token[0] - '1';
  for (char mark : token.substr(1)) {
    if (mark == '\'') {
      ++event.octave;
    } else if (mark == ',') {
      --event.octave;
    } else {
      throw std::invalid_argument("chord tones take only ' (octave up) or , (octave down)");
    }
  }
  return event;
}

PatternEvent parseHit(std::string_view token) {
  PatternEvent event;
  // Hits carry their loudness in the letter itself, so "x!" is rejected.
  if (token == "x") {
    event.velocity = kNormalVelocity;
  } else if (token == "X") {
    event.velocity = kAccentVelocity;
  } else if (token == "o") {
    event.velocity = kSoftVelocity;
  } else {
    throw std::invalid_argument("expected a hit x, X or o");
  }
  return event;
}

PatternEvent parseEvent(std::string_view token, PatternKind kind) {
  PatternEvent event;
  switch (kind) {
    case PatternKind::Notes:
      event.velocity = takeVelocity(token);
      event.note = parseNoteName(token);
      return event;
    case PatternKind::ChordTones:
      return parseChordTone(token);
    case PatternKind::Hits:
      return parseHit(token);
    case PatternKind::Chords:
      // Chord symbols take no velocity mark; "Am!" fails as an unknown quality.
      event.chord = parseChord(token);
      return event;
  }
  return event;
}

}  // namespace

Pattern parsePattern(std::string_view text, PatternKind kind, int stepsPerBar) {
  Pattern pattern;
  bool holding = false;  // whether '-' may extend the last event
  const auto tokens = tokenise(text);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view token = tokens[i];
    // Always throws. Positions count from 1 and include bar lines.
    const auto fail = [&](const std::string& why) {
      throw std::invalid_argument("token " + std::to_string(i + 1) + " '" + std::string(token) + "': " + why);
    };
    if (token == "|") {
      // Bar lines only check the count and take no step. They leave holding alone, so a note can
      // be held across one.
      if (pattern.steps % stepsPerBar != 0) {
        fail("bar line after " + std::to_string(pattern.steps) + " steps, bars are " + std::to_string(stepsPerBar));
      }
      continue;
    }
    if (token == ".") {
      holding = false;
    } else if (token == "-") {
      if (!holding) {
        fail("'-' must follow a note or another '-'");
      }
      // Safe to reach back, because holding is true only once an event has been added. In "C4 - .
      // E4" the hold extends C4, and E4 starts at step 3.
      ++pattern.events.back().length;
    } else {
      try {
        PatternEvent event = parseEvent(token, kind);
        event.step = pattern.steps;
        pattern.events.push_back(std::move(event));
      } catch (const std::invalid_argument& error) {
        fail(error.what());
      }
      holding = true;
    }
    ++pattern.steps;
  }
  // The closing bar line is optional, so the total is checked here too; an empty pattern or one of
  // only bar lines is refused.
  if (pattern.steps == 0 || pattern.steps % stepsPerBar != 0) {
    throw std::invalid_argument("pattern has " + std::to_string(pattern.steps) + " steps, not whole bars of " +
                                std::to_string(stepsPerBar));
  }
  return pattern;
}

}  // namespace bb::soundgen
