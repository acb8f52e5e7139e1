// Loading content: the menu and a level built from their files, and
// templates copied into a scene (what a level start does for its pickup
// pools and effects).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameClasses.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/physics/PhysicsWorld.h"

namespace bb {
namespace {

ContentLibrary& content() {
  static ContentLibrary library = [] {
    registerGameClasses();
    return ContentLibrary(std::string(BB_BINARY_DIR) + "/content");
  }();
  static const bool loaded = [] {
    for (const std::string& p : library.load()) logProblem(p);
    return true;
  }();
  (void)loaded;
  return library;
}

// Reading and building the objects, without the creation hooks (which
// are the game's, not loading).
void buildScene(benchmark::State& state, const char* file) {
  ContentLibrary& library = content();
  Services services;
  for (auto _ : state) {
    Scene scene("bench", 1, services);
    Problems problems;
    library.populate(scene, file, problems);
    if (!problems.empty()) state.SkipWithError("the scene does not load");
    benchmark::DoNotOptimize(scene.objects().size());
  }
}

void BM_BuildMenu(benchmark::State& state) { buildScene(state, "scenes/menu.json"); }
void BM_BuildLevel5(benchmark::State& state) { buildScene(state, "scenes/level5.json"); }

// Copies per iteration into a fresh scene, so the scene does not grow.
constexpr int kCopies = 50;

void instantiate(benchmark::State& state, const char* name) {
  ContentLibrary& library = content();
  Services services;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>("bench", 2, services);
    Problems problems;
    const PhysicsLayersDef& layers = library.physics(problems);
    scene->system<PhysicsWorld>().setLayers(layers.layers, layers.ignoredPairs);
    state.ResumeTiming();
    for (int i = 0; i < kCopies; ++i) {
      if (!library.instantiate(*scene, name, {0, 0, 0}, {0, 0, 0})) {
        state.SkipWithError("no copy");
        return;
      }
    }
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCopies);
}

void BM_InstantiateBall(benchmark::State& state) { instantiate(state, "ball"); }
void BM_InstantiatePowerup(benchmark::State& state) { instantiate(state, "powerup"); }
void BM_InstantiateExplosion(benchmark::State& state) { instantiate(state, "xplosion"); }

BENCHMARK(BM_BuildMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLevel5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateBall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiatePowerup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateExplosion)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bb
