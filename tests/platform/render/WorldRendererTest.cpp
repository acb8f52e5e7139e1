/*
 * Checks what WorldRenderer sends to its backend for a scene: the order of sprites, culling,
 * batching and lights. WorldFixture builds a 1280 x 720 scene with a camera, and a recording
 * backend stands in for the real one, so tests draw a frame and then read the recorded textures,
 * light rectangles and the renderer's statistics. The records grow from frame to frame, so a test
 * clears them before a draw it wants to look at alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "RenderFixture.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace bb::test {
namespace {

// Gives each sprite its own texture and records the order textures are drawn in.
class TextureOrderBackend : public NullRenderBackend {
 public:
  TextureOrderBackend() : NullRenderBackend({1280, 720}) {}
  TextureId texture(const Sprite& sprite) override {
    // Ids depend on the name alone: emplace keeps the existing entry, so two sprites both called
    // "brick" share a texture and can be batched. New names get 10, 11, 12 and so on.
    auto [it, added] = _ids.emplace(sprite.name(), static_cast<TextureId>(_ids.size() + 10));
    return it->second;
  }
  void drawGeometry(TextureId texture, std::span<const Vertex> v, std::span<const int> i, BlendMode b) override {
    NullRenderBackend::drawGeometry(texture, v, i, b);
    // A quad has six indices, so a call holding four batched sprites adds four entries. The
    // recorded order therefore doesn't depend on how sprites are grouped into calls.
    for (size_t k = 0; k < i.size() / 6; ++k) drawn.push_back(texture);
  }
  void addLight(TextureId t, Rect dest, Color c) override {
    NullRenderBackend::addLight(t, dest, c);
    lightRects.push_back(dest);
  }
  // Throws for a name that texture() was never asked for.
  TextureId idOf(const std::string& name) const { return _ids.at(name); }

  std::vector<TextureId> drawn;  // one entry per quad
  std::vector<Rect> lightRects;

 private:
  std::map<std::string, TextureId> _ids;
};

struct WorldFixture : RenderFixture {
  TextureOrderBackend backend;
  // Takes a reference to the backend, which must therefore be declared first.
  WorldRenderer world{backend};
  // Renderers are given raw pointers to these sprites; holding them through unique_ptr keeps the
  // addresses valid when the vector grows.
  std::vector<std::unique_ptr<Sprite>> sprites;

  WorldFixture() {
    services.screen = {1280, 720};
    camera();
  }
  SpriteRenderer& sprite(const std::string& name, int order, Vec3 at = {}) {
    sprites.push_back(std::make_unique<Sprite>(name, "", 64, 64));
    GameObject& o = make(name, at);
    SpriteRenderer& r = o.addComponent<SpriteRenderer>();
    r.setSprite(sprites.back().get());
    r.setSortingOrder(order);
    ready(o);
    return r;
  }
};

TEST(WorldRendererOrder, SortingOrderThenOrderOfJoining) {
  WorldFixture f;
  f.sprite("ball", 5);
  f.sprite("bg", -10);
  f.sprite("brick1", 0);
  SpriteRenderer& hidden = f.sprite("hidden", 0);
  f.sprite("brick2", 0);
  hidden.setEnabled(false);
  f.world.draw(*f.scene);
  const std::vector<TextureId> expected{f.backend.idOf("bg"), f.backend.idOf("brick1"), f.backend.idOf("brick2"),
                                        f.backend.idOf("ball")};
  EXPECT_EQ(f.backend.drawn, expected);

  // Inactive objects are not drawn; a changed order takes effect on the
  // next frame.
  GameObject& brick1 = *f.scene->find("brick1");
  brick1.setActive(false);
  f.scene->find("bg")->getComponent<SpriteRenderer>()->setSortingOrder(10);
  f.backend.drawn.clear();
  f.world.draw(*f.scene);
  // brick1 is gone and bg has moved from -10 to 10, which leaves brick2 at 0, ball at 5 and bg at
  // 10.
  const std::vector<TextureId> after{f.backend.idOf("brick2"), f.backend.idOf("ball"), f.backend.idOf("bg")};
  EXPECT_EQ(f.backend.drawn, after);

  // Back again, it joins the end of its order.
  brick1.setActive(true);
  f.backend.drawn.clear();
  f.world.draw(*f.scene);
  const std::vector<TextureId> back{f.backend.idOf("brick2"), f.backend.idOf("brick1"), f.backend.idOf("ball"),
                                    f.backend.idOf("bg")};
  EXPECT_EQ(f.backend.drawn, back);
}

TEST(WorldRendererOrder, CullsWhatIsOutOfViewAndBatchesRuns) {
  WorldFixture f;
  for (int i = 0; i < 4; ++i) f.sprite("brick", 0, {static_cast<float>(i), 0, 0});
  f.sprite("far away", 0, {40, 0, 0});  // the view ends at x = 17.8
  // Its left side is at 18.2 - 0.5 = 17.7, just inside the view's 640 / 36 = 17.8.
  f.sprite("edge", 0, {18.2f, 0, 0});   // half a unit wide: still overlaps
  f.world.draw(*f.scene);
  EXPECT_EQ(f.world.lastStats().drawn, 5);
  EXPECT_EQ(f.world.lastStats().culled, 1);
  // The second call is for "edge", whose different name gives it another texture.
  EXPECT_EQ(f.world.lastStats().drawCalls, 2) << "the four bricks share one call";
}

TEST(WorldRendererLights, LightMapOnlyOnceTheSceneHasLightsAndOnlyLightsThatAreOn) {
  WorldFixture f;
  f.world.draw(*f.scene);
  EXPECT_EQ(f.backend.counts().lights, 0);
  EXPECT_FALSE(f.scene->system<RenderList>().usesLightMap());

  GameObject& level = f.make("Level Light");
  PointLight& global = level.addComponent<PointLight>();
  global.setGlobal(true);
  global.setColor({0.5f, 0.5f, 0.5f, 1});
  RenderFixture::ready(level);
  GameObject& ball = f.make("ball", {1, 2, 0});
  PointLight& carried = ball.addComponent<PointLight>();
  carried.setRange(2);
  RenderFixture::ready(ball);

  f.world.draw(*f.scene);
  // The global light is counted too, but only the carried one reaches addLight, hence the single
  // rectangle below.
  EXPECT_EQ(f.world.lastStats().lights, 2);
  // 36 px per unit: a 4-unit square whose top-left is at world (-1, 4).
  ASSERT_EQ(f.backend.lightRects.size(), 1u);
  // Range 2 around (1, 2) spans x from -1 to 3 and y from 0 to 4. Screen y points down, so the top
  // is 360 - 4 x 36 = 216, the left is 640 - 36 = 604 and the side is 4 x 36 = 144.
  EXPECT_EQ(f.backend.lightRects[0], (Rect{640 - 36, 360 - 144, 144, 144}));

  // Colour 0.5 times intensity 2 gives 1 in each channel.
  global.setIntensity(2);  // white everywhere: the light map would change nothing
  f.backend.lightRects.clear();
  f.world.draw(*f.scene);
  EXPECT_FALSE(f.world.lastStats().lightMap);
  EXPECT_TRUE(f.backend.lightRects.empty());

  global.setEnabled(false);
  f.world.draw(*f.scene);
  EXPECT_TRUE(f.world.lastStats().lightMap);
  EXPECT_EQ(f.world.lastStats().lights, 1);
  ball.setActive(false);
  level.setActive(false);
  f.world.draw(*f.scene);
  EXPECT_EQ(f.world.lastStats().lights, 0);
  // usesLightMap() was false before the scene had lights, but stays true once they are all off.
  EXPECT_TRUE(f.scene->system<RenderList>().usesLightMap()) << "dark, not suddenly unlit";
}

}  // namespace
}  // namespace bb::test
