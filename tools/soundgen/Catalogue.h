#pragma once

#include <filesystem>
#include <string_view>
#include <variant>
#include <vector>

#include "soundgen/dsp/Signal.h"
#include "soundgen/music/Song.h"

namespace bb::soundgen {

// A sound effect recipe returns mono samples; a tune returns its score.
using Recipe = std::variant<Mono (*)(), Song (*)()>;

struct Asset {
  std::string_view fileName;
  Recipe recipe;
};

// A mastered asset: mono for effects, stereo for music.
using Rendered = std::variant<Mono, Stereo>;

// Every file soundgen writes, in a fixed order.
const std::vector<Asset>& catalogue();

// Renders and masters one asset.
Rendered render(const Asset& asset);

void write(const std::filesystem::path& path, const Rendered& rendered);

}  // namespace bb::soundgen
