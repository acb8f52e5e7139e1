#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/PngHeader.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlImagePrefetch.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlText.h"

namespace bb::test {
namespace {

constexpr Screen kSize{320, 240};  // 12 px per unit with size 10
const Color kBackground{0.1f, 0.1f, 0.2f, 1};

// A w x h PNG filled with `color` inside a transparent margin of `margin` px
// whose colour channels are black, as exported art has.
std::string writeSquare(const std::string& folder, const std::string& name, int size, int margin, Color color) {
  PixelBuffer image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
  for (int y = margin; y < size - margin; ++y) {
    for (int x = margin; x < size - margin; ++x) {
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = colorByte(color.r);
      p[1] = colorByte(color.g);
      p[2] = colorByte(color.b);
      p[3] = 255;
    }
  }
  std::string path = folder + "/" + name + ".png";
  EXPECT_TRUE(savePngImage(image, path));
  return path;
}

float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

class SdlSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    SdlRenderOptions options;
    options.width = kSize.width;
    options.height = kSize.height;
    options.hidden = true;
    options.vsync = false;
    options.highDpi = false;
    options.drivers = {GetParam()};
    backend = SdlRenderBackend::create(options);
    if (!backend && std::string(GetParam()) != "software") GTEST_SKIP() << GetParam() << " is not available here";
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->driverName(), std::string(GetParam()));
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    folder = scratchFolder(name);
    grey = Sprite::fromPng("grey", writeSquare(folder, "grey", 32, 4, {0.8f, 0.8f, 0.8f, 1}));
    f.services.screen = backend->outputSize();
    f.camera().setBackgroundColor(kBackground);
  }

  SpriteRenderer& place(Vec3 at, float scale = 1) {
    GameObject& o = f.make("square", at);
    o.transform().setLocalScale({scale, scale, 1});
    SpriteRenderer& r = o.addComponent<SpriteRenderer>();
    r.setSprite(grey.get());
    RenderFixture::ready(o);
    return r;
  }
  PointLight& light(Vec3 at, bool global, float range = 3) {
    GameObject& o = f.make("light", at);
    PointLight& l = o.addComponent<PointLight>();
    l.setGlobal(global);
    l.setRange(range);
    RenderFixture::ready(o);
    return l;
  }
  // World point to the pixel it lands on.
  Color at(const PixelBuffer& frame, Vec2 world) {
    const Vec2 p = Camera::main(*f.scene)->view(backend->outputSize()).worldToScreen(world);
    return frame.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  void expectPartialFrameIsTheWholePicture(int settleFrames, bool fromBackdrop);

  RenderFixture f;
  std::unique_ptr<SdlRenderBackend> backend;
  std::string folder;
  std::unique_ptr<Sprite> grey;
};

TEST_P(SdlSceneTest, ScreenshotOfASmallSceneShowsSpritesLightAndText) {
  place({-6, 2, 0}, 2);
  place({0, 0, 0}).setColor({1, 0.3f, 0.3f, 1});
  place({6, -4, 0}, 3).transform().setEulerAngles({0, 0, 30});
  light({0, 0, 0}, /*global=*/true);

  WorldRenderer world(*backend);
  world.draw(*f.scene);
  TextStyle style;
  style.face = FontFace::SansBold;
  style.pixelSize = 20;
  style.outlinePixels = 1;
  style.align = TextAlign::Center;
  backend->drawText("Score 1234", style, {0, 200, 320, 30});
  const PixelBuffer frame = backend->readPixels();
  ASSERT_EQ(frame.width, kSize.width);
  ASSERT_EQ(frame.height, kSize.height);

  int changed = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const Color c = frame.pixel(x, y);
      if (std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b) > 0.05f) {
        ++changed;
      }
    }
  }
  EXPECT_GT(changed, 1500) << "three squares and a line of text";
  // Fully lit: the sprites show their own colours.
  const Color plain = at(frame, {-6, 2});
  EXPECT_NEAR(plain.r, 0.8f, 0.02f);
  EXPECT_NEAR(plain.b, 0.8f, 0.02f);
  const Color tinted = at(frame, {0, 0});
  EXPECT_NEAR(tinted.r, 0.8f, 0.02f);
  EXPECT_NEAR(tinted.g, 0.24f, 0.02f);
  const Color sky = at(frame, {-12, -8});
  EXPECT_NEAR(sky.b, kBackground.b, 0.02f);
  bool textShows = false;
  for (int x = 100; x < 220 && !textShows; ++x) textShows = brightness(frame.pixel(x, 215)) > 0.8f;
  EXPECT_TRUE(textShows) << "white glyphs across the bottom row";

  const std::string shot = folder + "/scene.png";
  ASSERT_TRUE(backend->savePng(shot));
  const auto size = readPngSize(shot);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, kSize.width);
  backend->present();
}

TEST_P(SdlSceneTest, WithTheLevelLightOffOnlyCarriedLightsShow) {
  place({-6, 0, 0}, 2);
  place({6, 0, 0}, 2);
  PointLight& level = light({0, 0, 0}, /*global=*/true);
  light({-6, 0, 0}, /*global=*/false, 3);
  WorldRenderer world(*backend);

  world.draw(*f.scene);
  PixelBuffer frame = backend->readPixels();
  const float litLeft = brightness(at(frame, {-6, 0}));
  const float litRight = brightness(at(frame, {6, 0}));
  EXPECT_GT(litRight, 0.75f) << "the level light lights everything";

  level.setEnabled(false);
  world.draw(*f.scene);
  frame = backend->readPixels();
  const float ball = brightness(at(frame, {-6, 0}));
  const float dark = brightness(at(frame, {6, 0}));
  EXPECT_GT(ball, 0.6f) << "the centre of a carried light is close to full";
  EXPECT_LT(dark, 0.1f) << "away from lights only the ambient is left";
  EXPECT_LT(dark, litRight * 0.15f);
  EXPECT_LE(ball, litLeft + 0.02f);
  EXPECT_LT(brightness(at(frame, {-6 + 2.5f, 0})), ball) << "the light falls off towards its range";
  EXPECT_TRUE(savePngImage(frame, folder + "/level-light-off.png"));  // to look at
  backend->present();
}

// A frame that redraws only what changed over the kept one shows exactly
// the picture a whole redraw does: sprites moved, turned and recoloured, a
// carried light moved in the dark, a line of text changed. `settleFrames`
// frames of a changing score come first.
void SdlSceneTest::expectPartialFrameIsTheWholePicture(int settleFrames, bool fromBackdrop) {
  place({-6, 2, 0}, 2);
  SpriteRenderer& mover = place({0, 0, 0});
  SpriteRenderer& turner = place({6, -4, 0}, 3);
  place({8, 5, 0}, 1.5f);
  light({0, 0, 0}, /*global=*/true).setEnabled(false);
  PointLight& carried = light({-3, -3, 0}, /*global=*/false, 3);
  TextStyle style;
  style.face = FontFace::SansBold;
  style.pixelSize = 18;
  style.align = TextAlign::Right;
  auto draw = [&](FrameRecorder& target, const std::string& score) {
    WorldRenderer(target).draw(*f.scene);
    target.drawText(score, style, {0, 4, 316, 24});
  };

  FrameRecorder recorder(*backend);
  for (int i = 0; i < settleFrames; ++i) {
    draw(recorder, std::to_string(1200 + 10 * i));
    recorder.present();
  }
  const uint64_t partialBefore = recorder.partialFrames();
  const uint64_t backdropBefore = recorder.backdropFrames();
  mover.transform().setPosition({1.5f, 0.5f, 0});
  turner.transform().setEulerAngles({0, 0, 25});
  turner.setColor({0.4f, 1, 0.6f, 1});
  carried.transform().setPosition({-1, -2, 0});
  draw(recorder, "9990");
  recorder.present();
  ASSERT_EQ(recorder.partialFrames(), partialBefore + 1) << "the last frame redrew its changes only";
  // Only a frame drawn in the window's own buffer keeps its backdrop.
  if (fromBackdrop && backend->canKeepBackdrop()) {
    ASSERT_EQ(recorder.backdropFrames(), backdropBefore + 1) << "starting from the kept backdrop";
  }
  const PixelBuffer partial = backend->readPixels();

  FrameRecorder whole(*backend);
  draw(whole, "9990");
  whole.present();
  ASSERT_EQ(whole.partialFrames(), 0u);
  const PixelBuffer full = backend->readPixels();
  ASSERT_EQ(partial.rgba.size(), full.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < full.rgba.size(); ++i) differing += partial.rgba[i] != full.rgba[i];
  EXPECT_EQ(differing, 0u);
  if (differing) {
    savePngImage(partial, folder + "/partial.png");  // to look at
    savePngImage(full, folder + "/full.png");
  }
}

TEST_P(SdlSceneTest, RedrawingOnlyTheChangedPartsGivesTheWholePicture) {
  // The software renderer's clipped, scaled copies sample differently; the
  // window draws its frames whole.
  if (backend->driverName() == "software") GTEST_SKIP() << "frames are drawn whole on the software renderer";
  // The first frames are drawn whole while the backend finds where to keep
  // them.
  expectPartialFrameIsTheWholePicture(5, false);
}

// An opaque background (too large to share a page) scaled by no whole
// factor, filtered, under the rest: the parts redrawn start from the kept
// copy of it, with the same pixels.
TEST_P(SdlSceneTest, APartStartedFromTheKeptBackdropGivesTheWholePicture) {
  if (backend->driverName() == "software") GTEST_SKIP() << "frames are drawn whole on the software renderer";
  PixelBuffer noise{300, 200, std::vector<uint8_t>(300 * 200 * 4, 255)};
  for (size_t i = 0; i < noise.rgba.size(); ++i) {
    if (i % 4 != 3) noise.rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  }
  ASSERT_TRUE(savePngImage(noise, folder + "/backdrop.png"));
  const auto backdrop = Sprite::fromPng("backdrop", folder + "/backdrop.png");
  GameObject& o = f.make("backdrop", {0.13f, -0.07f, 0});
  o.transform().setLocalScale({6.53f, 6.53f, 1});
  SpriteRenderer& r = o.addComponent<SpriteRenderer>();
  r.setSprite(backdrop.get());
  r.setSortingOrder(-10);
  RenderFixture::ready(o);
  expectPartialFrameIsTheWholePicture(40, true);
}

TEST_P(SdlSceneTest, AnImageDrawnPixelForPixelAndTheSameScaledUpKeepEachItsFilter) {
  // Red on the left half, blue on the right.
  PixelBuffer halves{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = &halves.rgba[static_cast<size_t>(y * 8 + x) * 4];
      p[0] = x < 4 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 4 ? 0 : 255;
    }
  }
  ASSERT_TRUE(savePngImage(halves, folder + "/halves.png"));
  auto sprite = Sprite::fromPng("halves", folder + "/halves.png");

  // Both go to the renderer before either is drawn: the one-to-one copy's
  // filter must not reach back to the scaled one queued before it.
  backend->beginFrame({0, 0, 0, 1});
  QuadDraw scaled;
  scaled.texture = backend->texture(*sprite);
  scaled.dest = {10, 10, 80, 80};
  backend->drawQuad(scaled);
  QuadDraw exact = scaled;
  exact.dest = {200, 10, 8, 8};
  backend->drawQuad(exact);
  const PixelBuffer frame = backend->readPixels();

  bool blended = false;
  for (int x = 40; x < 60; ++x) {
    const Color c = frame.pixel(x, 50);
    blended = blended || (c.r > 0.25f && c.b > 0.25f);
  }
  EXPECT_TRUE(blended) << "scaled up, the halves meet in a blend";
  for (int x = 0; x < 8; ++x) {
    const Color c = frame.pixel(200 + x, 14);
    EXPECT_NEAR(c.r, x < 4 ? 1 : 0, 0.5f / 255) << "pixel " << x << " of the one-to-one copy";
    EXPECT_NEAR(c.b, x < 4 ? 0 : 1, 0.5f / 255) << "pixel " << x << " of the one-to-one copy";
  }
  backend->present();
}

TEST_P(SdlSceneTest, LightFallsOffSmoothlyWithoutSeams) {
  // A white field lit by one light: away from it the frame is multiplied by
  // a flat colour, near it by the sampled map; the two must meet unseen.
  auto white = Sprite::fromPng("white", writeSquare(folder, "white", 16, 0, {1, 1, 1, 1}));
  GameObject& field = f.make("field");
  field.transform().setLocalScale({200, 200, 1});
  field.addComponent<SpriteRenderer>().setSprite(white.get());
  RenderFixture::ready(field);
  light({1.3f, 0.4f, 0}, /*global=*/false, 4);
  WorldRenderer world(*backend);
  world.draw(*f.scene);
  const PixelBuffer frame = backend->readPixels();
  EXPECT_TRUE(savePngImage(frame, folder + "/one-light.png"));  // to look at

  const Vec2 centre = Camera::main(*f.scene)->view(backend->outputSize()).worldToScreen({1.3f, 0.4f});
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  EXPECT_GT(brightness(frame.pixel(cx, cy)), 0.8f);
  const Color ambient = RenderList::kDefaultAmbient;
  // Outwards to the right and downwards: never brighter again, no steps.
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    float previous = brightness(frame.pixel(cx, cy));
    int x = cx + dx, y = cy + dy;
    for (; x < frame.width && y < frame.height; x += dx, y += dy) {
      const float b = brightness(frame.pixel(x, y));
      EXPECT_LE(b, previous + 0.01f) << "brighter again at " << x << ", " << y;
      EXPECT_LT(previous - b, 0.08f) << "a step at " << x << ", " << y;
      previous = b;
    }
    EXPECT_NEAR(previous, brightness(ambient), 0.01f);
  }
  EXPECT_NEAR(brightness(frame.pixel(2, 2)), brightness(ambient), 0.01f);
  backend->present();
}

TEST_P(SdlSceneTest, FilteredEdgesShowNoDarkFringe) {
  // A white sprite with black transparent margins, magnified so filtering
  // spreads its edge over several pixels, on a white background.
  auto white = Sprite::fromPng("white", writeSquare(folder, "white", 16, 3, {1, 1, 1, 1}));
  Camera::main(*f.scene)->setBackgroundColor({1, 1, 1, 1});
  GameObject& o = f.make("white");
  o.transform().setLocalScale({7.3f, 7.3f, 1});
  o.addComponent<SpriteRenderer>().setSprite(white.get());
  RenderFixture::ready(o);
  WorldRenderer world(*backend);
  world.draw(*f.scene);
  const PixelBuffer frame = backend->readPixels();
  float darkest = 1;
  for (int x = 0; x < frame.width; ++x) darkest = std::min(darkest, brightness(frame.pixel(x, frame.height / 2)));
  EXPECT_GT(darkest, 0.97f);
  backend->present();
}

TEST_P(SdlSceneTest, PackedSpritesShareACallAndKeepTheirOwnPixels) {
  // Solid squares packed side by side: magnified with filtering, none may
  // pick up its neighbour's colour at its edges.
  const Color colours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
  std::vector<std::unique_ptr<Sprite>> sprites;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "solid" + std::to_string(i);
    sprites.push_back(Sprite::fromPng(name, writeSquare(folder, name, 8, 0, colours[i])));
    GameObject& o = f.make(name, {-7.f + 7 * i, 0, 0});
    o.transform().setLocalScale({40, 40, 1});  // 5 x 5 units
    o.addComponent<SpriteRenderer>().setSprite(sprites.back().get());
    RenderFixture::ready(o);
  }
  WorldRenderer world(*backend);
  world.draw(*f.scene);
  EXPECT_EQ(world.lastStats().drawCalls, 1);
  const PixelBuffer frame = backend->readPixels();
  for (int i = 0; i < 3; ++i) {
    for (float dx : {-2.45f, 0.f, 2.45f}) {
      for (float dy : {-2.45f, 2.45f}) {
        const Color c = at(frame, {-7.f + 7 * i + dx, dy});
        EXPECT_NEAR(c.r, colours[i].r, 0.02f) << "sprite " << i << " at " << dx << ", " << dy;
        EXPECT_NEAR(c.g, colours[i].g, 0.02f) << "sprite " << i << " at " << dx << ", " << dy;
        EXPECT_NEAR(c.b, colours[i].b, 0.02f) << "sprite " << i << " at " << dx << ", " << dy;
      }
    }
  }

  // The UI draws images by pixel rectangles, of the image, not of the page.
  backend->releaseTexture(*sprites[1]);
  backend->beginFrame({0, 0, 0, 1});
  QuadDraw quad;
  quad.texture = backend->texture(*sprites[1]);
  quad.source = Rect{4, 0, 4, 8};
  quad.dest = {10, 10, 40, 40};
  backend->drawQuad(quad);
  backend->drawNineSlice(*sprites[2], {100, 10, 60, 30}, {1, 1, 1, 0.5f});
  const PixelBuffer ui = backend->readPixels();
  EXPECT_NEAR(ui.pixel(30, 30).b, 1, 0.02f);
  EXPECT_NEAR(ui.pixel(30, 30).r, 0, 0.02f);
  EXPECT_NEAR(ui.pixel(130, 25).g, 0.5f, 0.03f) << "half faded over black";
  backend->present();
}

TEST_P(SdlSceneTest, TextIsRasterisedOnceAndTheLeastRecentlyUsedGoesFirst) {
  SdlTextCache cache(backend->renderer(), 3, preferredTextureFormat(backend->renderer()));
  TextStyle style;
  const auto* first = cache.get("0001", style, false);
  ASSERT_NE(first, nullptr);
  EXPECT_GT(first->width, 0);
  for (int i = 0; i < 10; ++i) cache.get("0001", style, false);
  style.color = {1, 0, 0, 0.5f};  // tinted when drawn: same texture
  cache.get("0001", style, false);
  EXPECT_EQ(cache.renders(), 1u);

  cache.get("0002", style, false);
  cache.get("0003", style, false);
  cache.get("0001", style, false);  // the most recent again
  cache.get("0004", style, false);  // evicts 0002
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.renders(), 4u);
  cache.get("0001", style, false);
  EXPECT_EQ(cache.renders(), 4u);
  cache.get("0002", style, false);
  EXPECT_EQ(cache.renders(), 5u);

  style.pixelSize = 40;
  const Vec2 big = cache.measure("0001", style);
  style.pixelSize = 20;
  const Vec2 small = cache.measure("0001", style);
  EXPECT_NEAR(big.x, 2 * small.x, 2);
  style.wrapWidth = static_cast<int>(small.x * 1.5f);
  const Vec2 wrapped = cache.measure("0001 0001 0001", style);
  EXPECT_LE(wrapped.x, small.x * 1.5f);
  EXPECT_GT(wrapped.y, small.y * 2.5f) << "three lines";
  EXPECT_EQ(cache.get("", style, false), nullptr);
}

TEST_P(SdlSceneTest, TextRenderedAheadJoinsTheCacheAsIfRenderedThere) {
  FontPrefetch files(SdlTextCache::faces());
  TextPrefetch prepared(files);
  SdlTextCache cache(backend->renderer(), 8, preferredTextureFormat(backend->renderer()));
  SdlTextCache onTheSpot(backend->renderer(), 8, preferredTextureFormat(backend->renderer()));
  TextStyle line, wrapped, outlined;
  wrapped.wrapWidth = 60;
  wrapped.align = TextAlign::Center;
  outlined.face = FontFace::SansBold;
  outlined.outlinePixels = 2;
  struct Case {
    const char* text;
    TextStyle style;
    bool outline;
  };
  const Case cases[] = {{"Ready", line, false}, {"Get ready now", wrapped, false}, {"3", outlined, true}};
  for (const Case& c : cases) {
    const Vec2 size = prepared.measure(c.text, c.style);
    EXPECT_EQ(size.x, onTheSpot.measure(c.text, c.style).x) << c.text;
    EXPECT_EQ(size.y, onTheSpot.measure(c.text, c.style).y) << c.text;
    EXPECT_NE(prepared.render(c.text, c.style, c.outline), nullptr) << c.text;
  }
  EXPECT_EQ(prepared.render("", line, false), nullptr);
  const auto* cachedAlready = cache.get("Ready", line, false);
  ASSERT_NE(cachedAlready, nullptr);
  const SDL_Texture* before = cachedAlready->texture;
  const uint64_t renders = cache.renders();

  cache.adopt(prepared);
  EXPECT_EQ(prepared.rendered(), 0u);
  for (const Case& c : cases) {
    const auto* got = cache.get(c.text, c.style, c.outline);
    const auto* want = onTheSpot.get(c.text, c.style, c.outline);
    ASSERT_NE(got, nullptr) << c.text;
    EXPECT_EQ(got->width, want->width) << c.text;
    EXPECT_EQ(got->height, want->height) << c.text;
  }
  EXPECT_EQ(cache.renders(), renders) << "nothing was rendered again";
  EXPECT_EQ(cache.get("Ready", line, false)->texture, before) << "what was cached stays";
  EXPECT_NE(cache.get("Ready", outlined, false), nullptr) << "an adopted font opens more text";

  // Without its font files nothing renders ahead; the cache reports it later.
  FontPrefetch none({});
  TextPrefetch unready(none);
  EXPECT_EQ(unready.render("Ready", line, false), nullptr);
  EXPECT_EQ(unready.measure("Ready", line).x, 0);
}

TEST_P(SdlSceneTest, TextPixelsStayWithinTheCachesBytes) {
  // One monospaced line moved on by spaces keeps the same ink, so each takes
  // the same bytes.
  TextStyle style;
  style.face = FontFace::Mono;
  style.pixelSize = 40;
  const char* lines[] = {"Line", " Line", "  Line"};
  SdlTextCache probe(backend->renderer(), 8, preferredTextureFormat(backend->renderer()));
  const auto* line = probe.get(lines[0], style, false);
  ASSERT_NE(line, nullptr);
  const size_t lineBytes = static_cast<size_t>(line->inkWidth) * line->inkHeight * 4;

  // Room for two lines: a third sends the least recently drawn away.
  SdlTextCache cache(backend->renderer(), 8, preferredTextureFormat(backend->renderer()), 2 * lineBytes);
  cache.get(lines[0], style, false);
  cache.get(lines[1], style, false);
  EXPECT_EQ(cache.size(), 2u);
  cache.get(lines[2], style, false);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.bytes(), 2 * lineBytes);
  cache.get(lines[1], style, false);
  EXPECT_EQ(cache.renders(), 3u) << "the second line was drawn after the first";

  // Text larger than the whole budget is still drawn, alone.
  SdlTextCache tiny(backend->renderer(), 8, preferredTextureFormat(backend->renderer()), 16);
  tiny.get(lines[0], style, false);
  EXPECT_NE(tiny.get(lines[1], style, false), nullptr);
  EXPECT_EQ(tiny.size(), 1u);
}

TEST_P(SdlSceneTest, TextTexturesHoldOnlyTheirInk) {
  // A countdown digit laid out centred in a wide wrapped box.
  TextStyle style;
  style.pixelSize = 120;
  style.wrapWidth = 300;
  style.align = TextAlign::Center;
  SdlTextCache cache(backend->renderer(), 8, preferredTextureFormat(backend->renderer()));
  const auto* digit = cache.get("3", style, false);
  ASSERT_NE(digit, nullptr);
  ASSERT_NE(digit->texture, nullptr);
  EXPECT_EQ(cache.measure("3", style).x, static_cast<float>(digit->width)) << "the layout keeps its box";
  EXPECT_LT(digit->inkWidth, digit->width / 2);
  EXPECT_LT(digit->inkHeight, digit->height);
  EXPECT_GT(digit->inkX, 0);
  EXPECT_LE(digit->inkX + digit->inkWidth, digit->width);
  EXPECT_EQ(cache.bytes(), static_cast<size_t>(digit->inkWidth) * digit->inkHeight * 4);

  // Nothing to show: no texture, yet a size to lay out, and drawing it is harmless.
  const auto* blank = cache.get("   ", style, false);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->texture, nullptr);
  EXPECT_GT(blank->height, 0);
  backend->beginFrame({0, 0, 0, 1});
  backend->drawText("   ", style, {0, 0, 300, 200});
  EXPECT_EQ(backend->readPixels().pixel(150, 100).r, 0);
}

TEST_P(SdlSceneTest, ImagesDecodedAheadDrawAsThoseLoadedOnTheSpot) {
  // A small image (packed into a page) and a large one (a texture of its
  // own), each once decoded ahead and once not.
  const Color colours[] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  std::vector<std::unique_ptr<Sprite>> sprites;
  for (int size : {16, 600}) {
    for (int i = 0; i < 2; ++i) {
      const std::string name = "square" + std::to_string(size) + "-" + std::to_string(i);
      sprites.push_back(Sprite::fromPng(name, writeSquare(folder, name, size, 0, colours[i])));
    }
  }
  SdlImagePrefetch images(2);
  images.request(sprites[0]->path());
  images.request(sprites[2]->path());
  backend->setPrefetch(&images);

  backend->beginFrame({0, 0, 0, 1});
  for (size_t i = 0; i < sprites.size(); ++i) {
    EXPECT_FALSE(backend->holds(*sprites[i]));
    QuadDraw quad;
    quad.texture = backend->texture(*sprites[i]);
    quad.dest = {10.f + 60 * static_cast<float>(i), 10, 50, 50};
    backend->drawQuad(quad);
    EXPECT_TRUE(backend->holds(*sprites[i]));
  }
  EXPECT_EQ(images.pending(), 0u) << "both were taken";
  const PixelBuffer frame = backend->readPixels();
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Color want = colours[i % 2];
    const Color got = frame.pixel(35 + 60 * static_cast<int>(i), 35);
    EXPECT_NEAR(got.r, want.r, 0.02f) << sprites[i]->name();
    EXPECT_NEAR(got.b, want.b, 0.02f) << sprites[i]->name();
  }
  backend->present();
}

TEST_P(SdlSceneTest, AReleasedTextureIdIsNeverGivenOutAgain) {
  // Frames are told apart by the ids they draw with, so an id must keep
  // naming the pixels it first named.
  auto red = Sprite::fromPng("red", writeSquare(folder, "red", 8, 0, {1, 0, 0, 1}));
  const TextureId first = backend->texture(*red);
  backend->releaseTexture(*red);
  EXPECT_EQ(backend->region(first).texture, first) << "a released id names nothing";
  const TextureId second = backend->texture(*grey);
  const TextureId third = backend->texture(*red);
  EXPECT_NE(second, first);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

TEST(SdlRenderDriver, TheOneNamedInTheEnvironmentIsTriedFirst) {
  struct Case {
    const char* environment;
    std::vector<std::string> drivers;
  };
  // Our own list would not start the software renderer, or has it alone.
  for (const Case& c : {Case{"software", {"opengl"}}, Case{"no-such-driver", {"software"}}}) {
    setenv("SDL_RENDER_DRIVER", c.environment, 1);
    SdlRenderOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.vsync = false;
    options.drivers = c.drivers;
    auto backend = SdlRenderBackend::create(options);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_NE(backend, nullptr) << c.environment;
    EXPECT_EQ(backend->driverName(), "software") << c.environment;
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlSceneTest, ::testing::Values("software", "opengl"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace bb::test
