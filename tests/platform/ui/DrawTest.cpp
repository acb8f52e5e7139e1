/*
 * Draws small UI trees into a recording backend and checks the calls that come out: their order,
 * colours, pixel rectangles, text styles and sliced geometry. Trees are laid out in canvas units
 * and drawn in output pixels, so many expected numbers are doubled by a 2560x1440 output. The
 * recorder keeps appending to its list, and tests index it by draw order, which follows the order
 * in which siblings were made.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bb::test {
namespace {

using Call = RecordingBackend::Call;

// The red value serves as a name tag: recorded calls carry a colour but no object name, so tests
// identify a box by its red.
Image& box(UiFixture& f, GameObject& parent, const std::string& name, float red) {
  Image& image = f.element(parent, name).addComponent<Image>();
  image.setColor({red, 1, 1, 1});
  return image;
}

TEST(UiDraw, CanvasesBySortingOrderTreesDepthFirstHiddenPartsSkipped) {
  UiFixture f;
  GameObject& top = f.canvas("Top", 5);
  box(f, top, "Top bg", 0.5f);
  GameObject& hiddenCanvas = f.canvas("Hidden", 1);
  // Red 0.9 marks the boxes that must not be drawn, so any 0.9 in the result shows that a hidden
  // part got through.
  box(f, hiddenCanvas, "never", 0.9f);
  hiddenCanvas.getComponent<Canvas>()->setEnabled(false);
  GameObject& base = f.canvas("Base", 0);
  Image& first = box(f, base, "First", 0.1f);
  box(f, first.gameObject(), "First child", 0.2f);
  box(f, base, "Second", 0.3f);
  box(f, base, "Inactive", 0.9f).gameObject().setActive(false);
  box(f, base, "Disabled", 0.9f).setEnabled(false);
  GameObject& nested = f.element(base, "Nested");
  nested.addComponent<Canvas>().setEnabled(false);
  box(f, nested, "Under a hidden nested canvas", 0.9f);
  for (GameObject* root : {&top, &hiddenCanvas, &base}) f.done(*root);

  RecordingBackend backend;
  f.ui().draw(backend, f.services.screen);
  std::vector<float> reds;
  for (const Call& c : backend.calls) reds.push_back(c.color.r);
  // Base has order 0 and comes before Top with order 5, although Top was made first. Within Base,
  // a child follows its parent and precedes the parent's next sibling: 0.1, 0.2, 0.3.
  EXPECT_EQ(reds, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f}));
  // Disabled canvases are left out of the order altogether, the nested one included.
  EXPECT_EQ(f.ui().drawOrder(), (std::vector<Canvas*>{base.getComponent<Canvas>(), top.getComponent<Canvas>()}));
}

TEST(UiDraw, ColourCarriesAlphaTintAndOutputScale) {
  UiFixture f;
  GameObject& root = f.canvas("C");
  GameObject& panel = f.element(root, "Panel", {0, 0}, {400, 200});
  Image& image = box(f, panel, "Image", 1);
  image.setColor({1, 1, 1, 0.8f});
  image.setTint({0.5f, 0.5f, 0.5f, 1});
  f.rect(panel).setAlpha(0.5f);
  f.done(root);

  RecordingBackend backend;
  // The scene's own screen stays 1280x720, so the layout does not change; the factor of two comes
  // from the output size passed to draw().
  f.ui().draw(backend, {2560, 1440});  // a high-density output: twice the pixels
  ASSERT_EQ(backend.calls.size(), 1u);
  // Colour, tint and inherited alpha multiply: red is 1 x 0.5, and alpha is 0.8 x 1 x 0.5 = 0.4.
  EXPECT_EQ(backend.calls[0].color, (Color{0.5f, 0.5f, 0.5f, 0.4f}));
  // The 100 unit box starts at (590, 310) on the canvas, which doubles to (1180, 620) with sides
  // of 200.
  EXPECT_EQ(backend.calls[0].dest, (Rect{1180, 620, 200, 200}));

  f.rect(panel).setAlpha(0);  // faded out: nothing to draw
  // Without this the call from the first draw would still be in the list.
  backend.calls.clear();
  f.ui().draw(backend, f.services.screen);
  EXPECT_TRUE(backend.calls.empty());
}

TEST(UiDraw, TextScalesWithTheCanvasAndBestFitShrinksOnce) {
  UiFixture f({2560, 1440});
  GameObject& root = f.canvas("C");
  Text& label = f.element(root, "Label", {0, 0}, {200, 50}).addComponent<Text>();
  label.setText("Score");
  label.setFontSize(20);
  label.setAlignment(Text::Alignment::LowerRight);
  label.setShadow(true);
  Text& fitted = f.element(root, "Fitted", {0, 200}, {200, 60}).addComponent<Text>();
  fitted.setText("A rather long line of text");
  fitted.setFontSize(40);
  fitted.setWrap(false);
  fitted.setBestFit(true);
  fitted.setMinSize(4);
  Text& off = f.element(root, "Off").addComponent<Text>();
  off.setText("hidden");
  off.setEnabled(false);
  f.done(root);

  RecordingBackend backend;
  f.ui().draw(backend, f.services.screen);
  ASSERT_EQ(backend.calls.size(), 2u);
  const Call& score = backend.calls[0];
  EXPECT_EQ(score.text, "Score");
  // The 200x50 label is centred at (640, 360), so its corner is at (540, 335) in canvas units. At
  // two pixels per unit that gives 1080, 670, 400 and 100.
  EXPECT_EQ(score.dest, (Rect{1080, 670, 400, 100}));
  EXPECT_EQ(score.style.pixelSize, 40);
  EXPECT_EQ(score.style.align, TextAlign::Right);
  EXPECT_EQ(score.style.verticalAlign, TextVerticalAlign::Bottom);
  EXPECT_EQ(score.style.wrapWidth, 400);
  EXPECT_EQ(score.style.shadowOffset, (Vec2{2, 2})) << "one unit right and down, in pixels";

  // 26 characters at 0.6 em in 400 pixels: 25 pixels, 12 canvas units.
  EXPECT_EQ(fitted.shownFontSize(), 12);
  // The fitted size is rounded down to whole canvas units before scaling: 12 units make 24 pixels,
  // not the 25 that would just fit.
  EXPECT_EQ(backend.calls[1].style.pixelSize, 24);
  // Zero means no wrapping, as this text has wrap switched off.
  EXPECT_EQ(backend.calls[1].style.wrapWidth, 0);
  // Remembers the count after the first draw. Fitting measures the text repeatedly, so an
  // unchanged text must reuse its result on later frames.
  const int measured = backend.measurements;
  f.ui().draw(backend, f.services.screen);
  EXPECT_EQ(backend.measurements, measured) << "nothing changed: no new measuring";
  fitted.setText("Short");
  f.ui().draw(backend, f.services.screen);
  EXPECT_GT(backend.measurements, measured);
  // A new text is fitted again from the full font size, so the earlier shrink to 12 must not
  // stick.
  EXPECT_EQ(fitted.shownFontSize(), 40);
}

TEST(UiDraw, ImageModes) {
  UiFixture f({2560, 1440});  // two pixels per canvas unit
  SpriteImport import;
  import.pixelsPerUnit = 100;
  import.border = {10, 10, 10, 10};
  Sprite panel("ui/panel", "ui/panel.png", 64, 32, import);
  import.pixelsPerUnit = 50;
  // Same pixels and same border as the first sprite but half the density, so any difference
  // between the two sliced images comes from pixelsPerUnit.
  Sprite dense("ui/dense", "ui/dense.png", 64, 32, import);

  GameObject& root = f.canvas("C");
  // Elements share one centred 100x100 rectangle, so the expected results differ by image mode
  // alone. The sprite is handed over by address and has to stay alive until the draw.
  auto image = [&](const char* name, const Sprite& sprite, Image::Type type) -> Image& {
    Image& i = f.element(root, name, {0, 0}, {100, 100}).addComponent<Image>();
    i.setSprite(&sprite);
    i.setType(type);
    return i;
  };
  image("Aspect", panel, Image::Type::Simple).setPreserveAspect(true);
  image("Across", panel, Image::Type::Filled).setFillAmount(0.25f);
  Image& up = image("Up", panel, Image::Type::Filled);
  up.setFillMethod(Image::FillMethod::Vertical);
  up.setFillAmount(0.5f);
  image("Sliced", panel, Image::Type::Sliced);
  image("Sliced dense", dense, Image::Type::Sliced);
  f.done(root);

  RecordingBackend backend;
  f.ui().draw(backend, f.services.screen);
  ASSERT_EQ(backend.calls.size(), 5u);
  // The rectangle each element would fill completely, in output pixels.
  const Rect full{1180, 620, 200, 200};
  EXPECT_EQ(backend.calls[0].dest, (Rect{full.x, full.y + 50, 200, 100})) << "2:1 sprite, centred";
  // A quarter fill cuts destination and source alike, 50 of 200 pixels and 16 of 64, so the
  // picture is cropped and not squeezed.
  EXPECT_EQ(backend.calls[1].dest, (Rect{full.x, full.y, 50, 200}));
  EXPECT_EQ(backend.calls[1].source, (Rect{0, 0, 16, 32}));
  EXPECT_EQ(backend.calls[2].dest, (Rect{full.x, full.y + 100, 200, 100})) << "fills from the bottom";
  // The lower half of the picture starts at row 16 of 32, matching the lower half of the
  // destination.
  EXPECT_EQ(backend.calls[2].source, (Rect{0, 16, 64, 16}));
  // Nine-slice corners: 10 border pixels = 10 canvas units at the reference
  // density = 20 output pixels; a sprite of half the density doubles them.
  ASSERT_EQ(backend.calls[3].kind, Call::Geometry);
  // The first two vertices span the left border column, so their distance in x is the drawn corner
  // width.
  EXPECT_FLOAT_EQ(backend.calls[3].vertices[1].x - backend.calls[3].vertices[0].x, 20);
  EXPECT_FLOAT_EQ(backend.calls[4].vertices[1].x - backend.calls[4].vertices[0].x, 40);
}

}  // namespace
}  // namespace bb::test
