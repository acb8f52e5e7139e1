#pragma once
#include <string_view>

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
    kGreenBlockTag, kRedBlockTag,   kYellowBlockTag, kBlueBlockTag,
    kPurpleBlockTag, kBlackBlockTag, kWhiteBlockTag,
};
bool isCountableBrickTag(std::string_view tag);

// Effects played through Player::PlayPooledParticle besides the brick bursts.
inline constexpr std::string_view kWallHitEffect = "Wall Hit";
inline constexpr std::string_view kBallXplosionEffect = "Ball Xplosion";

// Makes every tag of the game known to the content loader.
void registerGameTags();

inline constexpr std::string_view kLevelLightName = "levellight";
inline constexpr std::string_view kSmokeTrailName = "Smoke Trail";
inline constexpr std::string_view kBallTemplate = "ball";

}  // namespace bb
