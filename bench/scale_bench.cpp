// How a headless frame grows with the balls in play (1, 5, 15) and with the
// objects a level holds (500 and 2,500): the extra objects are pooled
// pickups parked outside the field, each a sensor body, a sprite and a
// behaviour, all switched off until the pickup is used, as the game's pools
// keep them. Idle objects should cost next to nothing.
#include <benchmark/benchmark.h>

#include "HeadlessField.h"

namespace bb::bench {
namespace {

void BM_FrameByBalls(benchmark::State& state) {
  Field field({.balls = static_cast<int>(state.range(0))});
  for (auto _ : state) field.frame();
}
BENCHMARK(BM_FrameByBalls)
    ->Arg(1)
    ->Arg(5)
    ->Arg(15)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FrameByObjects(benchmark::State& state) {
  constexpr int kBalls = 15;
  const int objects = static_cast<int>(state.range(0));
  const int parked = objects - Field::kWalls - Field::kBricks - Field::kPooled - kBalls;
  Field field({.balls = kBalls, .parkedPickups = parked, .pickupBehaviours = true});
  for (auto _ : state) field.frame();
  state.counters["objects"] = static_cast<double>(field.scene->objects().size());
}
BENCHMARK(BM_FrameByObjects)
    ->Arg(500)
    ->Arg(2500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bb::bench
