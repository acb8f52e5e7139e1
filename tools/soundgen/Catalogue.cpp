#include "soundgen/Catalogue.h"

#include "soundgen/Master.h"
#include "soundgen/Wav.h"
#include "soundgen/music/Sequencer.h"
#include "soundgen/scores/Scores.h"
#include "soundgen/sounds/Sounds.h"

namespace bb::soundgen {

const std::vector<Asset>& catalogue() {
  static const std::vector<Asset> kAssets{
      {"plink1.wav", &sounds::plink1},
      {"plink2.wav", &sounds::plink2},
      {"plonk.wav", &sounds::plonk},
      {"button.wav", &sounds::button},
      {"menu_select.wav", &sounds::menuSelect},
      {"ball_down.wav", &sounds::ballDown},
      {"game_over.wav", &sounds::gameOver},
      {"power_up.wav", &sounds::powerUp},
      {"hi_score.wav", &sounds::hiScore},
      {"explosion.wav", &sounds::explosion},
      {"grow.wav", &sounds::grow},
      {"shrink.wav", &sounds::shrink},
      {"light_switch.wav", &sounds::lightSwitch},
      {"countdown_short.wav", &sounds::countdownShort},
      {"countdown_long.wav", &sounds::countdownLong},
      {"music_menu.wav", &scores::menuTheme},
      {"music_level1.wav", &scores::level1Theme},
      {"music_level2.wav", &scores::level2Theme},
      {"music_level3.wav", &scores::level3Theme},
  };
  return kAssets;
}

Rendered render(const Asset& asset) {
  if (const auto* effect = std::get_if<Mono (*)()>(&asset.recipe)) {
    return masterEffect((*effect)());
  }
  const Song song = std::get<Song (*)()>(asset.recipe)();
  return masterMusic(renderSong(song, Ending::Loop));
}

void write(const std::filesystem::path& path, const Rendered& rendered) {
  std::visit([&path](const auto& signal) { writeWav(path, signal); }, rendered);
}

}  // namespace bb::soundgen
