#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bb {

class Behaviour;
struct MethodDesc;

// Delayed calls of registered methods, due at a time of game time. Each
// call is bound to its method when it is scheduled (callers name it once,
// Behaviour::resolveMethod), so running it looks no name up. Several calls
// may be pending for one method; none is ever cancelled. A call whose
// behaviour is gone by then is dropped.
class Scheduler {
 public:
  Scheduler();
  void schedule(Behaviour& target, const MethodDesc& method, double dueTime);
  // Runs, in due order, the calls that were due at `now` when this began.
  void runDue(double now);
  size_t pending() const { return _calls.size(); }
  // Pending calls, for the state dump: method name and due time.
  struct PendingCall {
    std::string method;
    double due;
  };
  std::vector<PendingCall> pendingFor(const Behaviour& target) const;

 private:
  struct Call {
    double due;
    uint64_t order;
    Behaviour* target;
    std::weak_ptr<void> life;
    const MethodDesc* method;
  };
  std::vector<Call> _calls;
  std::vector<Call> _due;  // kept between frames, so running calls allocates nothing
  uint64_t _nextOrder = 0;
};

}  // namespace bb
