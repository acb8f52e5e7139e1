#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace bb {
namespace {
// Room for the calls a busy level has pending at once (every brick broken in
// the last 0.15 s, bombs docking), so scheduling one seldom allocates.
constexpr size_t kUsualPending = 256;
}  // namespace

Scheduler::Scheduler() {
  _calls.reserve(kUsualPending);
  _due.reserve(kUsualPending);
}

void Scheduler::schedule(Behaviour& target, const MethodDesc& method, double dueTime) {
  _calls.push_back({dueTime, _nextOrder++, &target, target.lifeToken(), &method});
}

void Scheduler::runDue(double now) {
  // A call may schedule others (into _calls) while these run.
  _due.clear();
  for (Call& call : _calls) {
    if (call.due <= now) _due.push_back(std::move(call));
  }
  std::erase_if(_calls, [now](const Call& c) { return c.due <= now; });
  std::sort(_due.begin(), _due.end(),
            [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (const Call& call : _due) {
    if (call.life.expired()) continue;
    call.method->call(*call.target);
  }
  _due.clear();
}

std::vector<Scheduler::PendingCall> Scheduler::pendingFor(const Behaviour& target) const {
  std::vector<PendingCall> found;
  for (const Call& c : _calls) {
    if (c.target == &target && !c.life.expired()) found.push_back({c.method->name, c.due});
  }
  return found;
}

}  // namespace bb
