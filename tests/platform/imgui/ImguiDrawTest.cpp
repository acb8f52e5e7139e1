/*
 * Checks how widget calls become draw calls: slicing, content placement, wrapping, state looks,
 * clipping, depth order, output scale and fonts. A test runs a pass over a lambda of widget calls,
 * then draws it into a recorder and reads back the recorded calls, or gui().drawn() where order,
 * depth or clip matter. The recorder's simple text measure makes exact numbers possible, and its
 * size equals the pass's screen, so nothing is scaled unless a test brings its own backend.
 */
#include <set>
#include <string>
#include <vector>

#include "ImguiFixture.h"

namespace bb::test {
namespace {

class ImguiDraw : public ImguiTest {
 protected:
  // Background frame 10 / 6 / 8 / 4 (left, right, top, bottom), padding
  // 5 / 7 / 3 / 9, font size 20: in kRect the content area is
  // (105, 203, 288, 88). "abcd" measures 40 x 20.
  static constexpr Rect kRect{100, 200, 300, 100};
  // Builds a new style on each call, so a test can change its copy freely. The four sides differ,
  // so a swapped side shows up as a wrong number.
  ImguiStyle style() {
    ImguiStyle s;
    s.name = "test";
    s.normal.background = &frame;
    s.border = {10, 6, 8, 4};
    s.padding = {5, 7, 3, 9};
    s.fontSize = 20;
    return s;
  }
  // The base class owns the sprites through unique_ptr, so these references stay valid when a test
  // adds more.
  Sprite& frame = sprite("frame", 32, 32);
  Sprite& icon = sprite("icon", 30, 16);
};

TEST_F(ImguiDraw, NineSliceKeepsTheBorderPixelsOneToOne) {
  const ImguiStyle s = style();
  pass({}, [&](ImguiContext& g) { g.box(kRect, {}, s); });
  paint();
  const auto slices = backend.of(RecordingBackend::Call::Geometry);
  ASSERT_EQ(slices.size(), 1u);
  EXPECT_EQ(slices[0].texture, idOf(frame));
  // Neighbouring slices share edges, so sets reduce the vertices to four cut lines per axis.
  // Across they are 100, 100 + 10, 400 - 6 and 400; the texture is 32 px wide, so the same cuts
  // fall at 10/32 and 1 - 6/32.
  std::set<float> xs, ys, us, vs;
  for (const Vertex& v : slices[0].vertices) {
    xs.insert(v.x);
    ys.insert(v.y);
    us.insert(v.u);
    vs.insert(v.v);
  }
  EXPECT_EQ(xs, (std::set<float>{100, 110, 394, 400}));
  EXPECT_EQ(ys, (std::set<float>{200, 208, 296, 300}));
  EXPECT_EQ(us, (std::set<float>{0, 10 / 32.f, 1 - 6 / 32.f, 1}));
  EXPECT_EQ(vs, (std::set<float>{0, 8 / 32.f, 1 - 4 / 32.f, 1}));
}

TEST_F(ImguiDraw, PaddingAlignmentAndImagePositionPlaceTheContentExactly) {
  struct Case {
    const char* name;
    ImguiAlign align;
    ImguiImagePosition position;
    ImguiImageScale scale;
    ImguiContent content;
    std::optional<Rect> image, text;
    TextAlign lines;
  };
  // The content area ends at 393 and 291. Centred text starts at 105 + (288 - 40) / 2 = 229. At
  // the lower right, image and text form a 70 px row from 393 - 70 = 323, yet each is
  // bottom-aligned by its own height: 291 - 16 = 275 and 291 - 20 = 271. Fit scales by the smaller
  // of 288 / 30 and 88 / 16, which is 5.5, giving 165 x 88.
  const Case cases[] = {
      {"text alone, middle centre", ImguiAlign::MiddleCenter, ImguiImagePosition::ImageLeft, ImguiImageScale::Shrink,
       "abcd", std::nullopt, Rect{229, 237, 40, 20}, TextAlign::Center},
      {"image left of the text, lower right",
       ImguiAlign::LowerRight,
       ImguiImagePosition::ImageLeft,
       ImguiImageScale::Shrink,
       {"abcd", &icon},
       Rect{323, 275, 30, 16},
       Rect{353, 271, 40, 20},
       TextAlign::Right},
      {"image above the text, upper centre",
       ImguiAlign::UpperCenter,
       ImguiImagePosition::ImageAbove,
       ImguiImageScale::Shrink,
       {"abcd", &icon},
       Rect{234, 203, 30, 16},
       Rect{229, 219, 40, 20},
       TextAlign::Center},
      {"image only, grown to fit, middle left",
       ImguiAlign::MiddleLeft,
       ImguiImagePosition::ImageOnly,
       ImguiImageScale::Fit,
       {"abcd", &icon},
       Rect{105, 203, 165, 88},
       std::nullopt,
       TextAlign::Left},
      {"text only hides the image, upper left",
       ImguiAlign::UpperLeft,
       ImguiImagePosition::TextOnly,
       ImguiImageScale::Fit,
       {"abcd", &icon},
       std::nullopt,
       Rect{105, 203, 40, 20},
       TextAlign::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImguiStyle s = style();
    s.alignment = c.align;
    s.imagePosition = c.position;
    s.imageScale = c.scale;
    pass({}, [&](ImguiContext& g) { g.label(kRect, c.content, s); });
    paint();
    const auto quads = backend.of(RecordingBackend::Call::Quad);
    const auto texts = backend.of(RecordingBackend::Call::Text);
    // The counts prove that a hidden part is not drawn at all, and they stop the test before an
    // empty vector is indexed.
    ASSERT_EQ(quads.size(), c.image ? 1u : 0u);
    ASSERT_EQ(texts.size(), c.text ? 1u : 0u);
    if (c.image) {
      EXPECT_EQ(quads[0].dest, *c.image);
      EXPECT_EQ(quads[0].texture, idOf(icon));
    }
    if (c.text) {
      EXPECT_EQ(texts[0].dest, *c.text);
      EXPECT_EQ(texts[0].style.pixelSize, 20);
      EXPECT_EQ(texts[0].style.align, c.lines);
    }
  }
}

TEST_F(ImguiDraw, WordWrapBreaksAtTheContentWidth) {
  ImguiStyle s = style();
  s.wordWrap = true;
  s.alignment = ImguiAlign::UpperLeft;
  const std::string text(40, 'x');  // 400 px on one line
  pass({}, [&](ImguiContext& g) { g.label(kRect, text, s); });
  paint();
  const auto& call = backend.textCall(text);
  // 400 px over a width of 288 rounds up to two lines of 20 px, hence the height of 40.
  EXPECT_EQ(call.style.wrapWidth, 288);
  EXPECT_EQ(call.dest, (Rect{105, 203, 288, 40}));
}

TEST_F(ImguiDraw, StatesPickBackgroundAndTextColour) {
  ImguiStyle s = style();
  Sprite& lit = sprite("lit", 32, 32);
  s.hover = {&lit, {1, 1, 0, 1}};
  s.active = s.hover;
  // The point lies in kRect (100..400 by 200..300) and nothing is pressed, so the hover look must
  // show in this same pass.
  pass(mouseMove({150, 250}), [&](ImguiContext& g) { g.button(kRect, "abcd", s); });
  paint();
  EXPECT_EQ(backend.of(RecordingBackend::Call::Geometry).at(0).texture, idOf(lit));
  EXPECT_EQ(backend.textCall("abcd").style.color, (Color{1, 1, 0, 1}));
  pass(mouseMove({10, 10}), [&](ImguiContext& g) { g.button(kRect, "abcd", s); });
  paint();
  EXPECT_EQ(backend.of(RecordingBackend::Call::Geometry).at(0).texture, idOf(frame));
  EXPECT_EQ(backend.textCall("abcd").style.color, (Color{1, 1, 1, 1}));
}

TEST_F(ImguiDraw, WindowContentIsOffsetAndClipped) {
  constexpr Rect kWindow{100, 50, 300, 200};
  bool clicked = false;
  auto screen = [&](ImguiContext& g) {
    g.window(3, kWindow, [&](int id) {
      EXPECT_EQ(id, 3);
      g.label({10, 20, 100, 30}, "inside");
      clicked = g.button({280, 10, 40, 20}, "edge");  // runs past the right side (400)
    });
    g.label({10, 20, 100, 30}, "outside");
  };
  pass({}, screen);
  paint();
  const auto drawn = gui().drawn();
  // The window is an entry of its own, followed by inside, edge and outside. Rects in a window are
  // local to it: 100 + 10 and 50 + 20 give (110, 70).
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[1].rect, (Rect{110, 70, 100, 30}));
  EXPECT_EQ(drawn[1].clip, kWindow);
  EXPECT_EQ(drawn[3].rect, (Rect{10, 20, 100, 30}));
  EXPECT_FALSE(drawn[3].clip);

  // The painter clips the window's content and nothing after it.
  std::vector<std::string> sequence;
  for (const auto& c : backend.calls) {
    if (c.kind == RecordingBackend::Call::Clip) sequence.push_back(c.clip ? "clip" : "unclip");
    if (c.kind == RecordingBackend::Call::Text) sequence.push_back(c.text);
  }
  EXPECT_EQ(sequence, (std::vector<std::string>{"clip", "inside", "edge", "unclip", "outside"}));
  EXPECT_EQ(backend.of(RecordingBackend::Call::Clip).at(0).clip, kWindow);

  // Clicks count only where the button shows.
  pass(mouseDown({410, 70}), screen);
  // The button spans 380..420 on screen, so 410 is in its rect but past the window's edge, while
  // 390 is inside both.
  pass(mouseUp({410, 70}), screen);
  EXPECT_FALSE(clicked) << "outside the window";
  pass(mouseDown({390, 70}), screen);
  pass(mouseUp({390, 70}), screen);
  EXPECT_TRUE(clicked);
}

TEST_F(ImguiDraw, DepthOrdersScreensAndStaysWithEachScreen) {
  // The addresses identify the screens, so three equal values still make three screens.
  const int menu = 0, hud = 0, popup = 0;
  bool first = true;
  auto screens = [&](ImguiContext& g) {
    g.beginScreen(&menu);
    if (first) g.setDepth(3);  // kept on later passes
    g.window(
        0, {0, 0, 500, 500},
        [&](int) {
          g.box({0, 0, 100, 100}, "box");
          if (first) g.setDepth(-2);  // no reordering within a screen: its last value counts
          g.label({0, 0, 10, 10}, "level button");
          if (first) g.setDepth(3);
          g.label({0, 0, 10, 10}, "number");
        },
        "window");
    g.label({0, 0, 10, 10}, "version");
    g.beginScreen(&hud);
    g.label({0, 0, 10, 10}, "score");
    g.beginScreen(&popup);
    g.setDepth(-1);
    g.label({0, 0, 10, 10}, "popup");
  };
  // The second pass leaves out the menu's setDepth calls and must give the same result. If -2
  // applied to its one label, that label would sort after the popup at -1.
  for (int i = 0; i < 2; ++i) {
    pass({}, screens);
    first = false;
    std::vector<std::string> order;
    std::vector<int> depths;
    for (const auto& d : gui().drawn()) {
      order.push_back(d.text);
      depths.push_back(d.depth);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"window", "box", "level button", "number", "version", "score", "popup"}));
    EXPECT_EQ(depths, (std::vector<int>{3, 3, 3, 3, 3, 0, -1}));
  }
}

TEST_F(ImguiDraw, ScalesToTheOutputSize) {
  RecordingBackend big{{2560, 1440}};
  ImguiStyle s = style();
  s.alignment = ImguiAlign::UpperLeft;
  pass({}, [&](ImguiContext& g) { g.label(kRect, "abcd", s); });
  // The pass ran at 1280 x 720 and this target is twice that each way, so 105 becomes 210, 203
  // becomes 406 and the 20 px font 40.
  gui().draw(big);
  const auto texts = big.of(RecordingBackend::Call::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].dest, (Rect{210, 406, 80, 40}));
  EXPECT_EQ(texts[0].style.pixelSize, 40);
}

TEST_F(ImguiDraw, SkinFillsInFontAndSize) {
  ImguiSkin skin("test");
  skin.setFont(FontFace::Mono);
  skin.setFontSize(30);
  // Size 0 makes the label take the skin's 30.
  skin.label().fontSize = 0;
  pass({}, [&](ImguiContext& g) {
    g.setSkin(&skin);
    g.label({0, 0, 200, 50}, "skin");
    skin.label().font = FontFace::SansBold;  // a change applies from the next widget on
    skin.label().fontSize = 12;
    g.label({0, 0, 200, 50}, "own");
  });
  // Painting comes after the style changes, yet the first label must show the values in force when
  // it was called.
  paint();
  EXPECT_EQ(backend.textCall("skin").style.face, FontFace::Mono);
  EXPECT_EQ(backend.textCall("skin").style.pixelSize, 30);
  EXPECT_EQ(backend.textCall("own").style.face, FontFace::SansBold);
  EXPECT_EQ(backend.textCall("own").style.pixelSize, 12);
}

}  // namespace
}  // namespace bb::test
