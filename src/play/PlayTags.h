#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/TagIds.h"

namespace bb {

// The tags and object names the play field is wired by. Compared as exact
// strings: the content files use the same spellings.
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kHudTag = "HUD";
inline constexpr std::string_view kBallTag = "Ball";
inline constexpr std::string_view kTopWallTag = "Top Wall";
inline constexpr std::string_view kLeftWallTag = "Left Wall";
inline constexpr std::string_view kRightWallTag = "Right Wall";
inline constexpr std::string_view kGreyBlockTag = "Grey Block";
inline constexpr std::string_view kGreenBlockTag = "Green Block";
inline constexpr std::string_view kRedBlockTag = "Red Block";
inline constexpr std::string_view kYellowBlockTag = "Yellow Block";
inline constexpr std::string_view kBlueBlockTag = "Blue Block";
inline constexpr std::string_view kPurpleBlockTag = "Purple Block";
inline constexpr std::string_view kWhiteBlockTag = "White Block";
inline constexpr std::string_view kBlackBlockTag = "Black Block";

// The seven bricks that must be broken to finish a level, in the order the
// HUD counts them.
inline constexpr std::string_view kCountableBrickTags[] = {
    kGreenBlockTag, kRedBlockTag, kYellowBlockTag, kBlueBlockTag, kPurpleBlockTag, kBlackBlockTag, kWhiteBlockTag,
};
bool isCountableBrickTag(std::string_view tag);

// The bricks a moving brick turns round on (besides the walls, and the
// paddle for one going up and down). Blue, white and black bricks let a
// mover pass through its turn.
inline constexpr std::string_view kMoverTurningBrickTags[] = {kGreyBlockTag, kGreenBlockTag, kRedBlockTag,
                                                              kYellowBlockTag, kPurpleBlockTag};
bool turnsMovers(std::string_view tag);

// The same seven by number, in that order.
enum class BrickColour : uint8_t { Green, Red, Yellow, Blue, Purple, Black, White };
inline constexpr size_t kBrickColourCount = 7;
// The colour of a brick tagged `tag`; false for any other tag.
bool brickColourOfTag(TagId tag, BrickColour& colour);
bool brickColourOfName(std::string_view tag, BrickColour& colour);

// The tags a ball or a brick tells its contacts apart by, as numbers:
// resolved once, so a hit compares numbers, never text.
struct FieldTagIds {
  TagId player;
  TagId ball;
  TagId topWall;
  TagId leftWall;
  TagId rightWall;
  TagId greyBlock;
};
const FieldTagIds& fieldTags();

// Effects played through Player::PlayPooledParticle besides the brick bursts.
inline constexpr std::string_view kWallHitEffect = "Wall Hit";
inline constexpr std::string_view kBallXplosionEffect = "Ball Xplosion";

// Makes every tag of the game known to the content loader.
void registerGameTags();

// The pooled effects by kind: the seven brick bursts (each carries its
// brick's tag), a ball's spark on a wall or the paddle, a lost ball's burst.
enum class EffectKind : uint8_t {
  GreenBurst,
  RedBurst,
  BlueBurst,
  YellowBurst,
  PurpleBurst,
  WhiteBurst,
  BlackBurst,
  WallHit,
  BallXplosion,
};
inline constexpr size_t kEffectKindCount = 9;
// The kind whose effects carry `tag`; false for none.
bool effectKindOfTag(TagId tag, EffectKind& kind);
bool effectKindOfName(std::string_view tag, EffectKind& kind);
EffectKind burstOf(BrickColour colour);

// The floating digits carry "number0" to "number9", as do their templates.
inline constexpr int kDigitCount = 10;
inline constexpr std::string_view kDigitNames[kDigitCount] = {
    "number0", "number1", "number2", "number3", "number4", "number5", "number6", "number7", "number8", "number9",
};
// The digit whose floating number carries `tag`; -1 for none.
int digitOfTag(TagId tag);
int digitOfName(std::string_view tag);

inline constexpr std::string_view kLevelLightName = "levellight";
inline constexpr std::string_view kSmokeTrailName = "Smoke Trail";
inline constexpr std::string_view kBallTemplate = "ball";

}  // namespace bb
