/*
 * Checks which widget gets a press and on which pass the click is reported. Tests feed mouse or
 * finger frames one pass at a time: a press claims a widget, the claim lasts over later passes,
 * and a release inside that widget completes the click. The screens assign their results afresh
 * when a widget is called, so a result is read right after the release pass. Later tests add
 * overlap, depth, windows, vanishing widgets and the states shown meanwhile.
 */
#include <string>
#include <vector>

#include "ImguiFixture.h"

namespace bb::test {
namespace {

using Kind = InputFrame::TouchKind;

constexpr Rect kButton{100, 100, 200, 60};
// kIn and kIn2 both lie in kButton, which spans 100..300 by 100..160, so moving between them stays
// inside; kOut is beyond both spans.
constexpr Vec2 kIn{150, 120}, kIn2{290, 150}, kOut{400, 400};

// frames and clicks run in parallel, one pass and one reported value per entry; {} is a frame
// without events.
struct ClickCase {
  const char* name;
  std::vector<InputFrame> frames;
  std::vector<bool> clicks;  // what the button reports on each pass
};

class ImguiClick : public ImguiTest {};

TEST_F(ImguiClick, OnlyThePassThatCompletesAPressInside) {
  // The press and release points decide, not the path between them, so dragging out and back still
  // clicks. A press begun outside gives no click, nor does a cancelled touch, even though it ends
  // at kIn.
  const std::vector<ClickCase> cases = {
      {"mouse down and up inside",
       {mouseMove(kIn), mouseDown(kIn), mouseMove(kIn2), mouseUp(kIn2), {}},
       {false, false, false, true, false}},
      {"mouse released outside", {mouseDown(kIn), mouseUp(kOut), {}}, {false, false, false}},
      {"mouse pressed outside, released inside",
       {mouseDown(kOut), mouseMove(kIn), mouseUp(kIn)},
       {false, false, false}},
      {"mouse dragged out and back before release",
       {mouseDown(kIn), mouseMove(kOut), mouseUp(kIn)},
       {false, false, true}},
      {"touch began and ended inside",
       {finger(Kind::Down, kIn), {}, finger(Kind::Move, kIn2), finger(Kind::Up, kIn2), {}},
       {false, false, false, true, false}},
      {"touch ended outside", {finger(Kind::Down, kIn), finger(Kind::Up, kOut)}, {false, false}},
      {"touch canceled", {finger(Kind::Down, kIn), finger(Kind::Cancel, kIn), {}}, {false, false, false}},
      {"touch began outside, ended inside",
       {finger(Kind::Down, kOut), finger(Kind::Move, kIn), finger(Kind::Up, kIn)},
       {false, false, false}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh context and input keep one row's held press out of the next row.
    restart();
    pass(mouseUp(kOut), [](ImguiContext& g) { g.button(kButton, "Go"); });  // any press left over ends
    std::vector<bool> got;
    for (const InputFrame& frame : c.frames) {
      pass(frame, [&](ImguiContext& g) { got.push_back(g.button(kButton, "Go")); });
    }
    EXPECT_EQ(got, c.clicks);
  }
}

TEST_F(ImguiClick, ToggleFlipsOnAClickOnly) {
  bool value = false;
  // The returned value is the next pass's input, so an idle pass must hand it back unchanged.
  auto screen = [&](ImguiContext& g) { value = g.toggle(kButton, value, "Music"); };
  pass(mouseDown(kIn), screen);
  EXPECT_FALSE(value);
  pass(mouseUp(kIn), screen);
  EXPECT_TRUE(value);
  pass({}, screen);
  EXPECT_TRUE(value) << "stays on without another click";
  pass(finger(Kind::Down, kIn), screen);
  pass(finger(Kind::Up, kIn), screen);
  EXPECT_FALSE(value);
  pass(mouseDown(kIn), screen);
  pass(mouseUp(kOut), screen);
  EXPECT_FALSE(value) << "released outside";
}

// Two buttons overlapping in (150..200, 120..160).
constexpr Rect kLeft{100, 100, 100, 60}, kRight{150, 120, 100, 60};
constexpr Vec2 kOverlap{175, 140};

// What each button returned on the latest pass.
struct Overlap {
  bool left = false, right = false;
};

TEST_F(ImguiClick, TheTopmostScreenTakesThePress) {
  struct Case {
    const char* name;
    int leftDepth, rightDepth;
    bool leftWins;
  };
  // The right screen is called later, so the second row is the one where depth has to beat call
  // order: 1 is less than 2 and puts the left screen on top.
  const Case cases[] = {
      {"same depth: the later screen is on top", 0, 0, false},
      {"lower depth is on top, whatever the order", 1, 2, true},
      {"negative depths order too", -1, -3, false},
  };
  const int left = 0, right = 0;  // the two screens' identities
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    Overlap got;
    auto screen = [&](ImguiContext& g) {
      g.beginScreen(&left);
      g.setDepth(c.leftDepth);
      got.left = g.button(kLeft, "left");
      g.beginScreen(&right);
      g.setDepth(c.rightDepth);
      got.right = g.button(kRight, "right");
    };
    pass(mouseDown(kOverlap), screen);
    pass(mouseUp(kOverlap), screen);
    EXPECT_EQ(got.left, c.leftWins);
    EXPECT_EQ(got.right, !c.leftWins);

    // The one drawn last is the one on top.
    const auto drawn = gui().drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn.back().text, c.leftWins ? "left" : "right");
  }
}

TEST_F(ImguiClick, ACaptionButtonOverAnImageButtonLeavesItTheClick) {
  // The old level selector: an image button, then its number as a text
  // button on the same spot, drawn over it at a lower depth.
  const Sprite& face = sprite("level", 128, 128);
  bool level = false, caption = false;
  auto screen = [&](ImguiContext& g) {
    g.window(0, {0, 0, 1280, 720}, [&](int) {
      g.setDepth(2);
      // Both buttons belong to one screen, where the first call takes the press although the later
      // one is painted over it. Between separate screens the topmost takes it instead.
      level = g.button(kButton, &face);
      g.setDepth(1);
      caption = g.button(kButton, "7");
      g.setDepth(2);
    });
  };
  pass(mouseDown(kIn), screen);
  pass(mouseUp(kIn), screen);
  EXPECT_TRUE(level);
  EXPECT_FALSE(caption);
  const auto drawn = gui().drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn.back().text, "7") << "the caption shows over the image";
}

TEST_F(ImguiClick, WindowsCoverWhatIsBelowButLabelsAndBoxesDoNot) {
  Overlap got;
  bool coveredByWindow = false;
  auto screen = [&](ImguiContext& g) {
    got.left = g.button(kLeft, "under a label");
    // This label wears the button style and the box fills the screen, yet neither takes the press
    // at (120, 110).
    g.label(kLeft, "7", g.skin().button());
    g.box({0, 0, 1280, 720});
    coveredByWindow = g.button({600, 300, 100, 60}, "under a window");
    g.window(0, {500, 200, 300, 300}, [](int) {});
  };
  // The second point is in the button (600..700 by 300..360) and also in the window drawn over it
  // (500..800 by 200..500).
  for (Vec2 at : {Vec2{120, 110}, Vec2{650, 330}}) {
    pass(mouseDown(at), screen);
    pass(mouseUp(at), screen);
  }
  EXPECT_FALSE(coveredByWindow);
  // Only the last pass's result is kept: click the label-covered one again.
  pass(mouseDown({120, 110}), screen);
  pass(mouseUp({120, 110}), screen);
  EXPECT_TRUE(got.left);
}

TEST_F(ImguiClick, AWidgetThatGoesAwayDropsItsPress) {
  bool shown = true, clicked = false;
  auto screen = [&](ImguiContext& g) {
    if (shown) clicked = g.button(kButton, "Go");
  };
  pass(mouseDown(kIn), screen);
  ASSERT_TRUE(gui().activeWidget());
  shown = false;
  // One pass without the button call is enough to drop the press; the release then finds the
  // button back but nothing held.
  pass({}, screen);
  EXPECT_FALSE(gui().activeWidget());
  shown = true;
  pass(mouseUp(kIn), screen);
  EXPECT_FALSE(clicked) << "the press ended with the widget";
}

TEST_F(ImguiClick, IdsFollowCallOrderWithinEachWindow) {
  // Pressing the second button of window 1, then drawing a button before
  // window 1 on the release pass: the press still belongs to that button.
  bool extra = false, clicked = false;
  auto screen = [&](ImguiContext& g) {
    // A top-level button does not shift the ids inside window 1, where "second" spans 150..250 by
    // 100..150 on screen and so contains (200, 120).
    if (extra) g.button({0, 0, 10, 10}, "new");
    g.window(1, {0, 100, 400, 200}, [&](int) {
      g.button({0, 0, 100, 50}, "first");
      clicked = g.button({150, 0, 100, 50}, "second");
    });
  };
  pass(mouseDown({200, 120}), screen);
  extra = true;
  pass(mouseUp({200, 120}), screen);
  EXPECT_TRUE(clicked);
}

TEST_F(ImguiClick, HoverAndPressShowInTheWidgetState) {
  auto screen = [](ImguiContext& g) {
    g.button(kLeft, "a");
    g.toggle(kRight, true, "b");
  };
  auto states = [&] {
    std::vector<ImguiWidgetState> s;
    for (const auto& d : gui().drawn()) s.push_back(d.state);
    return s;
  };
  using S = ImguiWidgetState;
  pass(mouseMove({110, 110}), screen);
  EXPECT_EQ(states(), (std::vector<S>{S::Hover, S::OnNormal}));
  pass(mouseDown({110, 110}), screen);
  EXPECT_EQ(states(), (std::vector<S>{S::Active, S::OnNormal}));
  // This point is below the first button, which ends at y 160, and inside the toggle, so the
  // toggle would show hover if the held press did not prevent it.
  pass(mouseMove({240, 170}), screen);
  EXPECT_EQ(states(), (std::vector<S>{S::Active, S::OnNormal})) << "no hover elsewhere while a press is held";
  pass(mouseUp({240, 170}), screen);
  // With the press over, an idle pass shows hover at the resting pointer; the toggle is passed
  // true, hence OnHover.
  pass({}, screen);
  EXPECT_EQ(states(), (std::vector<S>{S::Normal, S::OnHover}));
}

}  // namespace
}  // namespace bb::test
