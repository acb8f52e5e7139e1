#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace bb {

class GameObject;

// A timed routine: a coroutine that does a step, then waits for the next
// frame with `co_await nextFrame();`. Calling a routine function only makes
// it; nothing runs until it is started (Behaviour::startRoutine), which runs
// its first step at once. Later steps run once per frame, after the delayed
// calls and before the after-frame hooks.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(_handle); }
  bool done() const { return !_handle || _handle.done(); }
  void resume() {
    if (!done()) _handle.resume();
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
  void reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  std::coroutine_handle<promise_type> _handle;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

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
