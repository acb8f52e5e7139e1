/*
 * Translates tags, given as interned ids or as text, into colours, effect kinds and digits by
 * their position in a name table. The index found is cast straight to the enum, so each table must
 * keep the order of its enum. Id tables are interned on first use and kept, which leaves later id
 * lookups comparing numbers only. The same names are also registered here for the content loader.
 */
#include "play/PlayTags.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "platform/core/Tags.h"

namespace bb {
namespace {

template <size_t N>
std::array<TagId, N> intern(const std::string_view (&names)[N]) {
  std::array<TagId, N> ids{};
  for (size_t i = 0; i < N; ++i) ids[i] = internTag(names[i]);
  return ids;
}

// Index i holds the tag of value i.
template <size_t N>
int indexOf(const std::array<TagId, N>& ids, TagId tag) {
  const auto it = std::find(ids.begin(), ids.end(), tag);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

template <size_t N>
int indexOf(const std::string_view (&names)[N], std::string_view tag) {
  const auto it = std::find(std::begin(names), std::end(names), tag);
  return it == std::end(names) ? -1 : static_cast<int>(it - std::begin(names));
}

// Built on the first call rather than at program start, so no tag is interned during static
// initialisation.
const std::array<TagId, kBrickColourCount>& colourTags() {
  static const auto ids = intern(kCountableBrickTags);
  return ids;
}

// In the order of EffectKind, which differs from BrickColour: blue is 2 here but 3 there. A brick
// colour must therefore go through burstOf and never be cast to an effect kind.
constexpr std::string_view kEffectTagNames[kEffectKindCount] = {
    kGreenBlockTag, kRedBlockTag,   kBlueBlockTag,  kYellowBlockTag,     kPurpleBlockTag,
    kWhiteBlockTag, kBlackBlockTag, kWallHitEffect, kBallXplosionEffect,
};

}  // namespace

bool isCountableBrickTag(std::string_view tag) {
  return std::find(std::begin(kCountableBrickTags), std::end(kCountableBrickTags), tag) !=
         std::end(kCountableBrickTags);
}

bool turnsMovers(std::string_view tag) {
  return std::find(std::begin(kMoverTurningBrickTags), std::end(kMoverTurningBrickTags), tag) !=
         std::end(kMoverTurningBrickTags);
}

// Leaves `colour` untouched when it returns false, so callers must check the result first. "Yellow
// Block" sits at index 2 and gives Yellow.
bool brickColourOfTag(TagId tag, BrickColour& colour) {
  const int i = indexOf(colourTags(), tag);
  if (i < 0) return false;
  colour = static_cast<BrickColour>(i);
  return true;
}

bool brickColourOfName(std::string_view tag, BrickColour& colour) {
  const int i = indexOf(kCountableBrickTags, tag);
  if (i < 0) return false;
  colour = static_cast<BrickColour>(i);
  return true;
}

const FieldTagIds& fieldTags() {
  // Filled by position in the member order of FieldTagIds. The members share one type, so a
  // swapped pair would still compile and mix up the contacts.
  static const FieldTagIds ids{internTag(kPlayerTag),   internTag(kBallTag),      internTag(kTopWallTag),
                               internTag(kLeftWallTag), internTag(kRightWallTag), internTag(kGreyBlockTag)};
  return ids;
}

bool effectKindOfTag(TagId tag, EffectKind& kind) {
  static const auto ids = intern(kEffectTagNames);
  const int i = indexOf(ids, tag);
  if (i < 0) return false;
  kind = static_cast<EffectKind>(i);
  return true;
}

bool effectKindOfName(std::string_view tag, EffectKind& kind) {
  const int i = indexOf(kEffectTagNames, tag);
  if (i < 0) return false;
  kind = static_cast<EffectKind>(i);
  return true;
}

EffectKind burstOf(BrickColour colour) {
  switch (colour) {
    case BrickColour::Green:
      return EffectKind::GreenBurst;
    case BrickColour::Red:
      return EffectKind::RedBurst;
    case BrickColour::Yellow:
      return EffectKind::YellowBurst;
    case BrickColour::Blue:
      return EffectKind::BlueBurst;
    case BrickColour::Purple:
      return EffectKind::PurpleBurst;
    case BrickColour::Black:
      return EffectKind::BlackBurst;
    case BrickColour::White:
      // White leaves the switch for the return below, which also gives a value outside the enum a
      // valid burst.
      break;
  }
  return EffectKind::WhiteBurst;
}

// The index is the digit itself: "number7" stands at 7. Zero is a valid digit, so test for -1 and
// not for falsehood.
int digitOfTag(TagId tag) {
  static const auto ids = intern(kDigitNames);
  return indexOf(ids, tag);
}

int digitOfName(std::string_view tag) { return indexOf(kDigitNames, tag); }

void registerGameTags() {
  registerTags({kPlayerTag, kHudTag, kBallTag, kTopWallTag, kLeftWallTag, kRightWallTag,  // there is no bottom wall
                kGreyBlockTag});  // deflects balls, never breaks
  for (std::string_view brick : kCountableBrickTags) registerTag(brick);
  registerTags({"Bomb", "BallBonus", "PaddlePlus", "PaddleMinus",  // pickups
                "PowerUp",                                         // the badge on a brick that holds a pickup
                kWallHitEffect, kBallXplosionEffect});             // effects (brick bursts carry the brick tags)
  for (std::string_view digit : kDigitNames) registerTag(digit);
}

}  // namespace bb
