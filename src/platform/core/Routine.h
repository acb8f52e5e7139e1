#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bb {

class GameObject;

// A timed routine: a step that runs when the routine starts and then once per
// frame until it answers Next::Done. Making a routine runs nothing; starting
// it (Behaviour::startRoutine) calls its beginning, which sets things up and
// returns the step, and runs that step at once. Later steps run once per
// frame, after the delayed calls and before the after-frame hooks. What a
// routine keeps from frame to frame lives in its step's captures.
class Routine {
 public:
  enum class Next { Frame, Done };
  using Step = std::function<Next()>;
  using Beginning = std::function<Step()>;

  Routine() = default;
  explicit Routine(Beginning beginning) : _beginning(std::move(beginning)) {}

  bool valid() const { return static_cast<bool>(_beginning) || static_cast<bool>(_step); }
  bool done() const { return _finished || !valid(); }
  void resume() {
    if (done()) return;
    if (!_step) _step = std::exchange(_beginning, {})();
    _finished = !_step || _step() == Next::Done;
  }

 private:
  Beginning _beginning;
  Step _step;
  bool _finished = false;
};

// The scene's running routines. A routine ends when its body returns, when
// its behaviour is gone, or when its object is deactivated.
class RoutineRunner {
 public:
  void start(Routine routine, GameObject& owner, std::weak_ptr<void> life);
  // Resumes every routine that was waiting before this call.
  void resumeAll();
  size_t size() const { return _running.size() + _incoming.size(); }

 private:
  struct Running {
    Routine routine;
    GameObject* owner;
    std::weak_ptr<void> life;
  };
  std::vector<Running> _running;
  std::vector<Running> _incoming;  // started while resumeAll runs
  bool _resuming = false;
};

}  // namespace bb
