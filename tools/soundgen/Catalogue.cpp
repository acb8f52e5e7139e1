/*
 * Pairs each output file name with the function that makes its sound, and carries an asset from
 * recipe to file. The type of the recipe decides the route: it selects the mastering in render(),
 * whose result type in turn selects the writeOgg overload in write().
 */
#include "soundgen/Catalogue.h"

#include "soundgen/Master.h"
#include "soundgen/Ogg.h"
#include "soundgen/music/Sequencer.h"
#include "soundgen/scores/Scores.h"
#include "soundgen/sounds/Sounds.h"

namespace bb::soundgen {

const std::vector<Asset>& catalogue() {
  static const std::vector<Asset> kAssets{
      {"plink1.ogg", &sounds::plink1},
      {"plink2.ogg", &sounds::plink2},
      {"plonk.ogg", &sounds::plonk},
      {"button.ogg", &sounds::button},
      {"menu_select.ogg", &sounds::menuSelect},
      {"ball_down.ogg", &sounds::ballDown},
      {"game_over.ogg", &sounds::gameOver},
      {"power_up.ogg", &sounds::powerUp},
      {"hi_score.ogg", &sounds::hiScore},
      {"explosion.ogg", &sounds::explosion},
      {"grow.ogg", &sounds::grow},
      {"shrink.ogg", &sounds::shrink},
      {"light_switch.ogg", &sounds::lightSwitch},
      {"countdown_short.ogg", &sounds::countdownShort},
      {"countdown_long.ogg", &sounds::countdownLong},
      {"music_menu.ogg", &scores::menuTheme},
      {"music_level1.ogg", &scores::level1Theme},
      {"music_level2.ogg", &scores::level2Theme},
      {"music_level3.ogg", &scores::level3Theme},
  };
  return kAssets;
}

Rendered render(const Asset& asset) {
  if (const auto* effect = std::get_if<Mono (*)()>(&asset.recipe)) {
    return masterEffect((*effect)());
  }
  // A tune's recipe yields only a score, so it has to be rendered to samples before mastering.
  // Ending::Loop goes with masterMusic, which leaves the loop seam intact.
  const Song song = std::get<Song (*)()>(asset.recipe)();
  return masterMusic(renderSong(song, Ending::Loop));
}

void write(const std::filesystem::path& path, const Rendered& rendered) {
  // The generic lambda is compiled once for Mono and once for Stereo, so overload resolution also
  // settles the channel count and quality.
  std::visit([&path](const auto& signal) { writeOgg(path, signal); }, rendered);
}

}  // namespace bb::soundgen
