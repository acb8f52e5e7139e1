// One headless frame of a field like the game's: 15 balls, 200 standing
// bricks and the walls (250 bodies with the parked sensors), and 150 pooled
// objects that sit idle (see HeadlessField.h).
#include <benchmark/benchmark.h>

#include "HeadlessField.h"

namespace bb::bench {
namespace {

void BM_HeadlessFrame(benchmark::State& state) {
  Field field;
  for (auto _ : state) field.frame();
  state.counters["bodies"] = static_cast<double>(field.scene->system<PhysicsWorld>().bodyCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The same at 50 frames a second: every frame carries one physics step.
void BM_HeadlessFrameWithPhysicsStep(benchmark::State& state) {
  Field field;
  for (auto _ : state) field.frame(0.02f);
}
BENCHMARK(BM_HeadlessFrameWithPhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace bb::bench
