/*
 * Checks the two text readers that decide what a run does: the command line parser and the input
 * script parser. Both are called directly on strings, with no engine or content, and both report a
 * mistake as text instead of throwing, so a test looks at the error first and at the values after.
 * Scripts are indexed by frame, and a time in seconds becomes a frame through the frame time
 * passed to the parser, 1/60 in nearly every test here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "app/GameOptions.h"
#include "platform/runtime/InputScript.h"

namespace bb::test {
namespace {

// Arguments without the program's name, and the complete error text they must give.
struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

TEST(CommandLine, BadOptionsSayWhatIsWrong) {
  const std::vector<BadLine> cases{
      {{"--bogus"}, "unknown option '--bogus' (see --help)"},
      {{"--level"}, "--level: expected a value"},
      {{"--level", "21"}, "--level: expected a whole number from 1 to 20, got '21'"},
      {{"--level", "x"}, "--level: expected a whole number from 1 to 20, got 'x'"},
      {{"--window", "800"}, "--window: expected WIDTHxHEIGHT such as 1280x720, got '800'"},
      {{"--dt", "0"}, "--dt: expected seconds per frame, more than 0 and at most 1, got '0'"},
      {{"--frames", "-3"}, "--frames: expected a whole number from 0 to 1099511627776, got '-3'"},
      {{"--headless"}, "--headless needs --frames N (or an --input script or --autoplay that ends the run)"},
      {{"--level", "2", "--scene", "menu"}, "--level and --scene cannot be used together"},
      {{"--screenshot", "shot.jpg"}, "--screenshot: the file name must end in .png, got 'shot.jpg'"},
      {{"--autoplay=yes"}, "--autoplay: expected novice or full, got 'yes'"},
  };
  for (const BadLine& c : cases) {
    // The texts are compared whole, so a change of wording in the parser has to be made here too.
    EXPECT_EQ(parseOptions(c.args).error, c.error) << c.args.front();
  }
}

TEST(CommandLine, GoodOptionsAreRead) {
  // A value may be joined by an equals sign or be a word of its own. The lone dash after --dump is
  // a value although it starts like an option, and --autoplay stands last, with no word after it
  // to read.
  const ParsedOptions p = parseOptions({"--headless", "--level=3", "--frames", "120", "--seed", "7", "--dt", "0.02",
                                        "--size", "720x1280", "--dump", "-", "--autoplay"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.level, 3);
  EXPECT_EQ(p.options.frames, 120);
  EXPECT_EQ(p.options.seed, 7u);
  EXPECT_FLOAT_EQ(p.options.dt, 0.02f);
  EXPECT_EQ(p.options.screenshotWidth, 720);
  EXPECT_EQ(p.options.screenshotHeight, 1280);
  EXPECT_EQ(p.options.dumpPath, "-");
  EXPECT_TRUE(p.options.autoplay);
  // Leaving the skill out means the same as naming full.
  EXPECT_FALSE(p.options.autoplayNovice);
}

// The skill is an optional word after --autoplay; anything else after it
// is the next option as before.
TEST(CommandLine, TheAutoplayerTakesAnOptionalSkill) {
  // frames is empty when the line has no --frames. In the last case it directly follows --autoplay
  // and must not be swallowed as the skill.
  struct Case {
    std::vector<std::string> args;
    bool novice;
    std::optional<int64_t> frames;
  };
  for (const Case& c : {Case{{"--autoplay", "novice", "--frames", "5"}, true, 5}, Case{{"--autoplay=novice"}, true, {}},
                        Case{{"--autoplay", "full"}, false, {}}, Case{{"--autoplay", "--frames", "5"}, false, 5}}) {
    const ParsedOptions p = parseOptions(c.args);
    ASSERT_EQ(p.error, "") << c.args[1];
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.autoplayNovice, c.novice) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(p.options.frames, c.frames);
  }
  // A separate word that is no skill is left in place and fails as an option of its own. Joined
  // on, as in --autoplay=yes above, it is reported as a wrong skill instead.
  EXPECT_EQ(parseOptions({"--autoplay", "expert"}).error, "unknown option 'expert' (see --help)");
}

// The editor takes a file, or none: what follows is a file unless it is
// another option.
TEST(GameOptions, TheEditorTakesAnOptionalFile) {
  const ParsedOptions bare = parseOptions({"--editor"});
  ASSERT_EQ(bare.error, "");
  EXPECT_TRUE(bare.options.editor);
  // An empty name with editor set is how a bare --editor shows.
  EXPECT_EQ(bare.options.editorFile, "");
  const ParsedOptions file = parseOptions({"--editor", "mine.json", "--window", "800x600"});
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.options.editorFile, "mine.json");
  const ParsedOptions next = parseOptions({"--editor", "--headless", "--frames", "3"});
  ASSERT_EQ(next.error, "");
  EXPECT_EQ(next.options.editorFile, "");
  EXPECT_TRUE(next.options.headless);
  EXPECT_EQ(parseOptions({"--editor=mine.json"}).options.editorFile, "mine.json");
  // Here --level is read as an option, not as the file, and only then found to clash with the
  // editor.
  EXPECT_EQ(parseOptions({"--editor", "--level", "3"}).error,
            "--editor cannot be used with --level, --scene or --level-file");
}

TEST(InputScriptFormat, CommandsByFrameAndTime) {
  std::string error;
  // At 60 frames a second 0.5s falls on frame 30, so the commands land on frames 0, 30, 31, 40, 40
  // and 41.
  const auto script = InputScript::parse(
      "# a comment\n"
      "0 key tap Escape\n"
      "0.5s axis LeftStickHorizontal -1\n"
      "31 press \"HUD/Canvas/Pause Button\"\n"
      "40 touch 2 down 10 20   # trailing comment\n"
      "40 type \"We <3 U!\"\n"
      "41 quit\n",
      "play.txt", 1.f / 60.f, error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->at(0).size(), 1u);
  EXPECT_TRUE(script->at(0)[0]->tap);
  ASSERT_EQ(script->at(30).size(), 1u);
  EXPECT_FLOAT_EQ(script->at(30)[0]->value, -1.f);
  ASSERT_EQ(script->at(31).size(), 1u);
  EXPECT_EQ(script->at(31)[0]->name, "HUD/Canvas/Pause Button");
  // Commands on the same frame keep the order of their lines: the touch comes first, then the
  // text, without its quotes but with its spaces.
  EXPECT_EQ(script->at(40)[0]->finger, 2);
  EXPECT_EQ(script->at(40)[1]->name, "We <3 U!");
  EXPECT_EQ(script->lastFrame(), 41);
}

// The button word is optional and means the left button when left out, so
// scripts written before the right button still read the same.
TEST(InputScriptFormat, MouseCommandsNameTheirButton) {
  std::string error;
  const auto script = InputScript::parse(
      "0 mouse down 1 2\n1 mouse right down 3 4\n2 mouse left up 5 6\n3 click right 7 8\n4 click 9 10\n"
      "5 mouse move 11 12\n",
      "s.txt", 1.f / 60.f, error);
  ASSERT_TRUE(script) << error;
  // Each row holds button, action, tap and X, and its index is the frame. A click is a down with
  // tap set, so "3 click right 7 8" gives Right, down, true, 7. A move takes no button word and
  // reads as Left.
  const std::vector<std::tuple<MouseButton, std::string, bool, float>> expected{
      {MouseButton::Left, "down", false, 1}, {MouseButton::Right, "down", false, 3},
      {MouseButton::Left, "up", false, 5},   {MouseButton::Right, "down", true, 7},
      {MouseButton::Left, "down", true, 9},  {MouseButton::Left, "move", false, 11},
  };
  for (size_t frame = 0; frame < expected.size(); ++frame) {
    ASSERT_EQ(script->at(static_cast<int64_t>(frame)).size(), 1u);
    const InputScript::Command& c = *script->at(static_cast<int64_t>(frame))[0];
    const auto& [button, action, tap, x] = expected[frame];
    EXPECT_EQ(c.button, button) << "frame " << frame;
    EXPECT_EQ(c.mouseAction, action) << "frame " << frame;
    EXPECT_EQ(c.tap, tap) << "frame " << frame;
    EXPECT_EQ(c.position.x, x) << "frame " << frame;
  }
}

TEST(InputScriptFormat, MistakesNameTheLine) {
  // Lines count from 1 and empty ones are counted, so the jump after a blank line is reported at
  // s.txt:2.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"x key tap A", "s.txt:1: expected a frame number or a time such as 2.5s, got 'x'"},
      {"0 key tap Nope", "s.txt:1: unknown key 'Nope'"},
      {"0 key push A", "s.txt:1: key: expected down, up or tap, got 'push'"},
      {"\n0 jump", "s.txt:2: unknown command 'jump'"},
      {"0 axis Horizontal 2", "s.txt:1: axis: expected a value from -1 to 1 or off"},
      {"0 press \"open", "s.txt:1: a quoted text is not closed"},
      {"0 click 1", "s.txt:1: usage: click [left|right] X Y"},
      {"0 mouse right move 1 2", "s.txt:1: usage: mouse [left|right] down|up X Y, mouse move X Y"},
      {"0 mouse middle down 1 2", "s.txt:1: usage: mouse [left|right] down|up X Y, mouse move X Y"},
      {"0 type", "s.txt:1: usage: type \"TEXT\""},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    // A single bad line refuses the whole script: nothing is returned and the reason is left in
    // error.
    EXPECT_FALSE(InputScript::parse(text, "s.txt", 1.f / 60.f, error)) << text;
    EXPECT_EQ(error, message);
  }
}

// Every number is checked before any arithmetic on it: what a run cannot
// reach, non-finite values and digits too many for the type are refused.
TEST(InputScriptFormat, NumbersOutsideWhatARunCanReachAreRefused) {
  // Several cases sit one past a limit: frame 1000000001, 10000001s, finger 1024. Others strain
  // the number type: 9223372036854775807 still fits 64 bits and 1e400 fits no double, yet both
  // must get the plain out of range answer. A nan is neither below nor above a bound, so a check
  // that only looks for values outside the range would let it through.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1000000001 quit", "frame out of range"},
      {"9223372036854775807 key tap A", "frame out of range"},
      {"99999999999999999999999 quit", "frame out of range"},
      {"-1 quit", "frame out of range"},
      {"10000001s quit", "time out of range"},
      {"5.58e20s quit", "time out of range"},
      {"1e400s quit", "time out of range"},
      {"infs quit", "time out of range"},
      {"nans quit", "expected a time such as 2.5s"},
      {"-0.5s quit", "time out of range"},
      {"0 touch 4611686018427387904 down 1 1", "expected a finger number from 0 to 1023"},
      {"0 touch -1 down 1 1", "expected a finger number from 0 to 1023"},
      {"0 touch 1024 down 1 1", "expected a finger number from 0 to 1023"},
      {"0 axis Horizontal nan", "axis: expected a value from -1 to 1 or off"},
      {"0 axis Horizontal -inf", "axis: expected a value from -1 to 1 or off"},
      {"0 click nan 4", "expected pixel coordinates X Y"},
      {"0 mouse move 1 inf", "expected pixel coordinates X Y"},
      {"0 touch 1 down 1e30 1", "expected pixel coordinates X Y"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, "s.txt", 1.f / 60.f, error)) << text;
    // Only the start is compared, so the message may go on after the reason.
    EXPECT_TRUE(error.starts_with("s.txt:1: " + message)) << text << " -> " << error;
  }

  // The edges themselves are fine, and a time in range that a tiny frame
  // time would turn into too many frames is refused, not wrapped.
  std::string error;
  const auto edges =
      InputScript::parse("1000000000 touch 1023 down -100000 100000\n10000000s quit\n", "s.txt", 1.f / 60.f, error);
  ASSERT_TRUE(edges) << error;
  // 10000000s comes to about 600 million frames, fewer than the touch line's one billion, so the
  // first line decides the last frame.
  EXPECT_EQ(edges->lastFrame(), 1'000'000'000);
  // 1000 seconds at 0.0000001 each would be ten billion frames, ten times the highest frame
  // accepted above.
  EXPECT_FALSE(InputScript::parse("1000s quit", "s.txt", 1e-7f, error));
  EXPECT_NE(error.find("at this --dt"), std::string::npos) << error;
}

}  // namespace
}  // namespace bb::test
