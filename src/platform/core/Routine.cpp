/*
 * Steps waiting routines once per resumeAll and parks those started meanwhile, so the list being
 * walked never reallocates.
 */
#include "platform/core/Routine.h"

#include "platform/core/GameObject.h"

namespace bb {

void RoutineRunner::start(Routine routine, GameObject& owner, std::weak_ptr<void> life) {
  routine.resume();  // the first step runs at once
  if (routine.done()) return;
  (_resuming ? _incoming : _running).push_back({std::move(routine), &owner, std::move(life)});
}

void RoutineRunner::resumeAll() {
  _resuming = true;
  for (Running& r : _running) {
    // `life` is tested before `owner` is dereferenced; the empty Routine counts as done, so the
    // sweep below erases it.
    if (r.life.expired() || !r.owner->activeInHierarchy()) {
      r.routine = Routine();
      continue;
    }
    r.routine.resume();
  }
  _resuming = false;
  std::erase_if(_running, [](const Running& r) { return r.routine.done(); });
  for (Running& r : _incoming) _running.push_back(std::move(r));
  _incoming.clear();
}

}  // namespace bb
