#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace bb {

void Scheduler::schedule(Behaviour& target, const MethodDesc& method, double dueTime) {
  _calls.push_back({dueTime, _nextOrder++, &target, target.lifeToken(), &method});
}

void Scheduler::runDue(double now) {
  std::vector<Call> due;
  auto split = std::stable_partition(_calls.begin(), _calls.end(), [now](const Call& c) { return c.due > now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(_calls.end()));
  _calls.erase(split, _calls.end());
  std::sort(due.begin(), due.end(),
            [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (const Call& call : due) {
    if (call.life.expired()) continue;
    call.method->call(*call.target);
  }
}

std::vector<Scheduler::PendingCall> Scheduler::pendingFor(const Behaviour& target) const {
  std::vector<PendingCall> found;
  for (const Call& c : _calls) {
    if (c.target == &target && !c.life.expired()) found.push_back({c.method->name, c.due});
  }
  return found;
}

}  // namespace bb
