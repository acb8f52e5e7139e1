/*
 * Adds the game's own options to the general command-line parser and holds the help text.
 * parseOptions builds a table of options whose handlers write into the result, a check for options
 * that exclude each other and a test for what ends a headless run, then hands them all to
 * parseCommandLine. The error comes back beside the options, and gameMain tests it before it reads
 * them. The help text is written by hand, so a changed option needs an edit there too.
 */
#include "app/GameOptions.h"

namespace bb {
namespace {

// Upper limit of --level and --as-level. The help text spells out the same 20, so the two change
// together; gameMain still looks the level up in the scene list.
constexpr int kLevels = 20;

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  // The handlers below keep this reference, so they are good only while result lives.
  GameOptions& o = result.options;
  OptionExtension game;
  game.options = {
      {"--level", wholeNumberOption("--level", 1, kLevels, [&o](int64_t n) { o.level = static_cast<int>(n); })},
      {"--level-file", textOption("--level-file", o.levelFile)},
      {"--as-level", wholeNumberOption("--as-level", 1, kLevels, [&o](int64_t n) { o.asLevel = static_cast<int>(n); })},
      {"--legacy-menu", flagOption(o.legacyMenu)},
      {"--legacy-hud", flagOption(o.legacyHud)},
      // An optional skill: "novice", or "full" (the default).
      {"--autoplay",
       {ExtraOption::Takes::OptionalChoice,
        {"novice", "full"},
        [&o](const std::string& skill, std::string&) {
          o.autoplay = true;
          // An empty skill leaves autoplayNovice as it was.
          if (!skill.empty()) o.autoplayNovice = skill == "novice";
          return true;
        }}},
      // A level file to open (or to start, when there is none yet).
      {"--editor",
       {ExtraOption::Takes::OptionalValue,
        {},
        [&o](const std::string& file, std::string&) {
          // Needs its own flag: an empty editorFile could not tell a bare --editor from no
          // --editor.
          o.editor = true;
          o.editorFile = file;
          return true;
        }}},
  };
  // Returns the message for the first conflict met, or an empty string when there is none.
  game.check = [&o](const Options&) -> std::string {
    if (o.editor && (o.level || o.scene || !o.levelFile.empty()))
      return "--editor cannot be used with --level, --scene or --level-file";
    // gameMain picks the start in an if-else chain, so without this --level 3 --scene menu would
    // start level 3 and silently drop the scene.
    if (o.level && o.scene) return "--level and --scene cannot be used together";
    if (!o.levelFile.empty() && (o.level || o.scene)) return "--level-file cannot be used with --level or --scene";
    if (!o.recordPath.empty() && o.autoplay)
      return "--record: an autoplayed run replays from its seed; record a run played by hand or by a script";
    return {};
  };
  // Reads o when called, not here, where the options still have their defaults.
  game.endsHeadlessRun = [&o] { return o.autoplay; };
  game.endsHeadlessRunName = " or --autoplay";
  // Comes last, since the table, the check and the headless test must be filled in by then.
  result.error = parseCommandLine(args, o, game);
  return result;
}

// The text is a literal, so the pointer stays good and the caller frees nothing. gameMain prints
// it with fputs, which adds no line end, so the text brings its own.
const char* usageText() {
  return R"(Usage: brickbreaker [options]

Play:
  --level N              start at level N (1-20) instead of the splash screen
  --scene NAME           start at the named scene (splash, menu, level1 .. level20)
  --level-file PATH      play a level file from disk in the place of level N
                         (its results kept under the file's own name)
  --as-level N           the level whose place --level-file takes (default 1)
  --store PATH           the settings file to use (default: your data folder)
  --print-store          print every stored key and value as JSON and exit
  --window WxH           window size (default 1280x720), in a window
  --fullscreen           start in full screen (without either: as last chosen in the game)
  --fps N                frame cap when the display has no vsync (default 60)
  --editor [FILE]        open the level editor (on FILE, a level file to open or to
                         save a new level as)
  --legacy-menu          use the older immediate-mode main menu
  --legacy-hud           use the older immediate-mode in-level HUD

Headless runs (tests, replays, benchmarks), and window runs where noted:
  --headless             no window, no sound device, fixed frame time
  --dt SECONDS           frame time of a headless run (default 1/60)
  --frames N             run N frames, then exit (in a window too; the game's quit also ends it)
  --seed N               seed of the random streams (headless default 1; a window run
                         without it draws a fresh seed each time)
  --input FILE           a script of timed inputs (see docs/headless.md; in a window too)
  --autoplay [novice]    a simple player plays the level (in a window: a demo); novice:
                         like a newcomer, who reacts late, misjudges the landing and
                         sometimes misses
  --record FILE          write the run's inputs as an input script that replays it
                         headless (in a window too; not with --autoplay)
  --dump FILE|-          on exit, write the game state as JSON (- for stdout; in a window too)
  --screenshot FILE.png  render the last frame to a PNG without a display (headless only)
  --size WxH             screen size of a headless run and its screenshot (default 1280x720)

Content:
  --check-content        validate every content file and exit
  --content DIR          the content folder (default: content/ beside the program,
                         else ../share/brickbreaker)

  --help, --version
Exit codes: 0 success, 1 content or run-time failure, 2 bad command line.
)";
}

}  // namespace bb
