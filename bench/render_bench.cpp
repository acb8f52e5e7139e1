// One rendered frame of a level-like scene: 200 bricks, 15 balls with smoke
// trails and lights, 63 particle effects, 70 score digits, walls, background
// and the light map, at 1280 x 720, on the OpenGL and software renderers;
// and, through the frame recorder, a calm one (two balls, three effects, the
// level light on), as most frames in play are, which redraws only what changed.
// Reports the median and 90th percentile of a frame (simulation, world pass,
// a HUD line of text, waiting for the drawing to finish, present) in
// milliseconds, and the process CPU time a frame takes on all threads (the
// GL driver's own rasteriser threads included) as cpu_ms.
//
// Run with SDL_VIDEODRIVER=offscreen for a headless measurement.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorAnimator.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/LegacyEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/sdl/SdlImage.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// The built art when the content has been built, else plain stand-ins of
// the same sizes.
void loadArt(SpriteLibrary& library) {
  const fs::path built = fs::path(BB_BINARY_DIR) / "content" / "art";
  if (fs::exists(built / "bricks" / "red.png") && library.loadFolder(built.string())) return;
  const fs::path dir = fs::path(BB_BINARY_DIR) / "bench-art";
  fs::create_directories(dir / "bricks");
  fs::create_directories(dir / "digits");
  fs::create_directories(dir / "field");
  fs::create_directories(dir / "fx");
  struct Stand {
    const char* name;
    int w, h;
    bool round;
  };
  const Stand stands[] = {{"bricks/red", 154, 64, false},     {"bricks/blue", 154, 64, false},
                          {"digits/0", 32, 44, false},        {"field/background", 1280, 720, false},
                          {"field/wall_side", 40, 64, false}, {"ball", 45, 45, true},
                          {"fx/dot", 32, 32, true},           {"fx/smoke", 64, 64, true},
                          {"fx/light", 256, 256, true}};
  for (const Stand& s : stands) {
    PixelBuffer image{s.w, s.h, std::vector<uint8_t>(static_cast<size_t>(s.w) * s.h * 4, 200)};
    if (s.round) {
      for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
          const float d = std::hypot(x - s.w / 2.f, y - s.h / 2.f) / (s.w / 2.f);
          image.rgba[(static_cast<size_t>(y) * s.w + x) * 4 + 3] =
              static_cast<uint8_t>(255 * std::clamp(1 - d, 0.f, 1.f));
        }
      }
    }
    const std::string path = (dir / (std::string(s.name) + ".png")).string();
    savePngImage(image, path);
    library.add(Sprite::fromPng(s.name, path));
  }
}

// User and system time of the whole process so far, in milliseconds.
double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Sprite* pick(SpriteLibrary& library, const char* name, const char* fallback) {
  Sprite* s = library.find(name);
  return s ? s : library.find(fallback);
}

struct LevelScene {
  Services services;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("bench", 0, services);
  FrameLoop loop;
  std::vector<GameObject*> balls;

  GameObject& object(const char* name, Vec3 at) {
    GameObject& o = scene->createObject(name);
    o.transform().setPosition(at);
    return o;
  }
  SpriteRenderer& sprite(GameObject& o, Sprite* s, int order) {
    SpriteRenderer& r = o.addComponent<SpriteRenderer>();
    r.setSprite(s);
    r.setSortingOrder(order);
    return r;
  }

  // `busy`: every ball and effect above, in the dark; else two balls and
  // three effects under the level light.
  LevelScene(SpriteLibrary& art, bool busy) {
    const int effects = busy ? 63 : 3, ballCount = busy ? 15 : 2;
    services.screen = {1280, 720};
    GameObject& cam = object("Main Camera", {0, 0, -10});
    cam.addComponent<Camera>();
    cam.runCreate();

    GameObject& bg = object("Background", {0, 0, 0});
    sprite(bg, pick(art, "field/background", "bricks/red"), -100).setColor({0.6f, 0.6f, 0.7f, 1});
    bg.transform().setLocalScale({1.8f, 1.8f, 1});
    bg.runCreate();
    for (float x : {-16.6f, 16.6f}) {
      GameObject& wall = object("Wall", {x, 0, 0});
      SpriteRenderer& r = sprite(wall, pick(art, "field/wall_side", "bricks/red"), 5);
      r.setDrawMode(SpriteDrawMode::Tiled);
      r.setSize({0.625f, 20});
      wall.runCreate();
    }

    const char* colours[] = {"bricks/red", "bricks/blue", "bricks/green", "bricks/yellow", "bricks/purple"};
    for (int i = 0; i < 200; ++i) {
      const int row = i / 13, col = i % 13;
      GameObject& brick = object("Brick", {-14.4f + col * 2.4f, 9 - row * 1.0f, 0});
      sprite(brick, pick(art, colours[row % 5], "bricks/red"), 0);
      brick.runCreate();
    }

    for (int i = 0; i < 70; ++i) {
      const std::string digit = "digits/" + std::to_string(i % 10);
      const int row = i / 35, col = i % 35;  // two lines of score digits
      GameObject& d = object("Digit", {-17.5f + col * 1.0f, -9.3f + row * 0.8f, 0});
      sprite(d, pick(art, digit.c_str(), "digits/0"), 50);
      d.runCreate();
    }

    for (int i = 0; i < effects; ++i) {
      const int row = i / 9, col = i % 9;
      GameObject& fx = object("Brick Dust", {-15 + col * 3.7f, -6 + row * 1.6f, 0});
      ParticleSystem& ps = fx.addComponent<ParticleSystem>();
      ps.setSprite(pick(art, i % 2 ? "fx/spark" : "fx/dot", "fx/dot"));
      ps.setRateOverTime(20);
      ps.setStartLifetime({0.6f, 1.2f});
      ps.setStartSpeed({1, 3});
      ps.setStartSize({0.2f, 0.5f});
      ps.setGravity(4);
      ps.setShape(ParticleShape::Circle);
      ps.setShapeRadius(0.5f);
      ps.setColorOverLifetime({{{0, {1, 0.8f, 0.4f, 1}}, {1, {1, 0.3f, 0.1f, 0}}}});
      ps.setSizeOverLifetime({1, 0.3f});
      ps.setMaxParticles(100);
      ps.setSimulationSpace(SimulationSpace::World);
      ps.setSortingOrder(20);
      fx.runCreate();
    }

    for (int i = 0; i < ballCount; ++i) {
      GameObject& ball = object("Ball", {0, 0, 0});
      sprite(ball, pick(art, "ball", "fx/dot"), 10);
      LegacyEmitter& trail = ball.addComponent<LegacyEmitter>();
      trail.setSprite(pick(art, "fx/smoke", "fx/dot"));
      trail.setMinSize(0.3f);
      trail.setMaxSize(0.5f);
      trail.setMinEnergy(0.6f);
      trail.setMaxEnergy(1.0f);
      trail.setMinEmission(60);
      trail.setMaxEmission(80);
      trail.setSortingOrder(9);
      for (Color c : {Color{1, 0.6f, 0.2f, 0.8f}, Color{0.4f, 0.6f, 1, 0.8f}}) {
        ColorAnimator& a = ball.addComponent<ColorAnimator>();
        a.setColorAnimation({c, c, {c.r, c.g, c.b, 0.5f}, {c.r, c.g, c.b, 0.2f}, {c.r, c.g, c.b, 0}});
        a.setSizeGrow(0.8f);
      }
      PointLight& light = ball.addComponent<PointLight>();
      light.setRange(4);
      light.setColor({1, 0.9f, 0.7f, 1});
      ball.runCreate();
      balls.push_back(&ball);
    }
    GameObject& level = object("Level Light", {0, 0, 0});
    level.addComponent<PointLight>().setGlobal(true);
    level.runCreate();
    // The darkest case: lights carried by balls only.
    if (busy) level.getComponent<PointLight>()->setEnabled(false);

    // Warm up: trails and effects reach their steady particle counts.
    for (int i = 0; i < 90; ++i) step();
  }

  void step() {
    const float t = static_cast<float>(services.time.time);
    for (size_t i = 0; i < balls.size(); ++i) {
      const float phase = t * 1.3f + static_cast<float>(i) * 0.42f;
      balls[i]->transform().setPosition({13 * std::cos(phase), 7 * std::sin(phase * 1.7f), 0});
    }
    loop.advance(*scene, services, 1.f / 60.f);
  }
};

// `recorded`: through the frame recorder, as the window draws, so that only
// what changed is drawn again.
void renderFrame(benchmark::State& state, const char* driver, bool recorded, bool busy = true) {
  SdlRenderOptions options;
  options.drivers = {driver};
  options.vsync = false;
  options.highDpi = false;
  options.hidden = true;
  auto backend = SdlRenderBackend::create(options);
  if (!backend) {
    state.SkipWithError("renderer not available");
    return;
  }
  SpriteLibrary art;
  loadArt(art);
  LevelScene level(art, busy);
  FrameRecorder recorder(*backend);
  RenderBackend& target = recorded ? static_cast<RenderBackend&>(recorder) : *backend;
  WorldRenderer world(target);
  world.setLightSprite(art.find("fx/light"));
  TextStyle hud;
  hud.face = FontFace::SansBold;
  hud.pixelSize = 28;
  hud.align = TextAlign::Right;

  std::vector<double> ms;
  const double cpuBefore = processCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.step();
    world.draw(*level.scene);
    target.drawText("SCORE 0012345", hud, {0, 8, 1270, 40});
    if (recorded) {
      recorder.present();
      backend->finish();
    } else {
      // An offscreen surface is never shown, so GL may defer the drawing
      // indefinitely; wait for it so the time is the real work.
      backend->finish();
      backend->present();
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["cpu_ms"] = (processCpuMs() - cpuBefore) / static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  state.counters["drawn"] = world.lastStats().drawn;
  state.counters["draw_calls"] = world.lastStats().drawCalls;
  if (recorded) {
    state.counters["partial"] = static_cast<double>(recorder.partialFrames());
    state.counters["from_backdrop"] = static_cast<double>(recorder.backdropFrames());
  }
  state.SetLabel(std::string(backend->driverName()));
}

BENCHMARK_CAPTURE(renderFrame, opengl, "opengl", false)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(renderFrame, opengl_recorded, "opengl", true)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(renderFrame, opengl_recorded_calm, "opengl", true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(renderFrame, software, "software", false)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace bb
