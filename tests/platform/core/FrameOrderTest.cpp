/*
 * Pins down the order in which a frame runs hooks, physics steps, delayed calls and routines.
 * Recorder components append "label:hook" to a log, which they reach through a global pointer that
 * SetUp aims at the current test's vector. Tests build recorders, clear the log to drop the setup
 * entries, advance some frames and compare what was written.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace bb::test {
namespace {

// Borrowed from the running test and valid only as long as that test lives. It must be set before
// a Recorder hook runs, because log() writes through it.
std::vector<std::string>* gLog = nullptr;

// Logs every hook it sees, with its name, so the order can be checked.
class Recorder : public Behaviour {
 public:
  std::string label;
  static void describe(ClassBuilder<Recorder>& c) {
    c.field("label", &Recorder::label).method("delayed", &Recorder::delayed).routine("waiting", &Recorder::waiting);
  }
  void onCreate() override { log("create"); }
  void onStart() override { log("start"); }
  void onFrame() override { log("frame"); }
  void onPhysicsStep() override { log("physics"); }
  void onAfterFrame() override { log("after"); }
  void delayed() { log("delayed"); }
  // The outer function runs once at the start and returns the step that does the rest. The step's
  // first call only waits for the next frame; its second call logs and finishes. The lambda is
  // mutable because it keeps that progress in its own copy of first.
  Routine waiting() {
    return Routine([this] {
      log("routine-first");
      return Routine::Step([this, first = true]() mutable {
        if (first) {
          first = false;
          return Routine::Next::Frame;
        }
        log("routine-second");
        return Routine::Next::Done;
      });
    });
  }
  void log(const std::string& what) { gLog->push_back(label + ":" + what); }
};

struct FrameOrder : ::testing::Test, CoreFixture {
  std::vector<std::string> log;
  static void SetUpTestSuite() {
    // The registry outlives the suite, so a repeated run in the same process finds the name
    // already there and must not add it again.
    if (!Registry::global().byName("Recorder")) Registry::global().add<Recorder>("Recorder");
  }
  void SetUp() override { gLog = &log; }
  Recorder& recorder(const std::string& label) {
    auto& r = make(label).addComponent<Recorder>();
    r.label = label;
    // Runs after the label is set, since the create hook logs at once and would otherwise write an
    // empty name.
    r.gameObject().runCreate();
    return r;
  }
};

TEST_F(FrameOrder, HooksRunInTheDocumentedOrder) {
  Recorder& a = recorder("a");
  recorder("b");
  a.invoke("delayed", 0.f);
  a.startRoutine("waiting");
  log.clear();
  frames(1, 0.02f);  // exactly one physics step
  // Each phase visits both objects before the next phase begins. A delayed call with no delay
  // still waits for the frame hooks to finish, and the routine resumes after it but before the
  // after-frame hooks.
  const std::vector<std::string> expected{"a:start", "b:start",   "a:physics",        "b:physics", "a:frame",
                                          "b:frame", "a:delayed", "a:routine-second", "a:after",   "b:after"};
  EXPECT_EQ(log, expected);
}

TEST_F(FrameOrder, RoutineFirstStepRunsWhenStartedNotWhenMade) {
  Recorder& a = recorder("a");
  log.clear();
  // Making the routine only stores its function, so nothing is logged until startRoutine takes it
  // over.
  Routine made = a.waiting();
  EXPECT_TRUE(log.empty());
  a.startRoutine(std::move(made));
  EXPECT_EQ(log, std::vector<std::string>{"a:routine-first"});
}

TEST_F(FrameOrder, ObjectsMadeDuringStartStartBeforeTheirFirstFrame) {
  // The child appears while the start phase is already under way, yet it must get its own start
  // before the frame hooks of that same frame. Spawner logs nothing, so the log holds the child's
  // hooks alone.
  struct Spawner : Behaviour {
    void onStart() override {
      auto& child = scene().createObject("spawned");
      auto& r = child.addComponent<Recorder>();
      r.label = "spawned";
      child.runCreate();
    }
  };
  make("spawner").addComponent<Spawner>().gameObject().runCreate();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"spawned:create", "spawned:start", "spawned:frame", "spawned:after"}));
}

TEST_F(FrameOrder, TimeScaleZeroStopsTimePhysicsAndDelayedCallsButNotFrames) {
  Recorder& a = recorder("a");
  frames(1);
  a.invoke("delayed", 0.1f);
  services.time.timeScale = 0;
  log.clear();
  const double before = services.time.time;
  frames(30);
  EXPECT_EQ(services.time.time, before);
  EXPECT_EQ(services.time.deltaTime, 0.f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:physics"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:delayed"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:frame"), 30);
  // The pending call was held back, not lost: its 0.1 seconds can only run down once time moves
  // again.
  services.time.timeScale = 1;
  frames(7);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:delayed"), 1);
}

// Due time decides the order, not the order of asking: b asks second but is due at 0.01, before a
// at 0.05. The two equal requests from a stay separate and both run.
TEST_F(FrameOrder, SeveralDelayedCallsOfOneMethodAllRunInDueOrder) {
  Recorder& a = recorder("a");
  Recorder& b = recorder("b");
  a.invoke("delayed", 0.05f);
  b.invoke("delayed", 0.01f);
  a.invoke("delayed", 0.05f);
  log.clear();
  frames(6);
  std::vector<std::string> delayed;
  for (auto& entry : log)
    if (entry.ends_with("delayed")) delayed.push_back(entry);
  EXPECT_EQ(delayed, (std::vector<std::string>{"b:delayed", "a:delayed", "a:delayed"}));
}

TEST_F(FrameOrder, DelayedCallToAGoneBehaviourIsDropped) {
  Recorder& a = recorder("a");
  a.invoke("delayed", 0.01f);
  scene.reset();  // unloading the scene takes its calls with it
  scene = std::make_unique<Scene>("next", 1, services);
  log.clear();
  frames(3);
  // The recorder died with its scene, so only the log may be looked at here, not the reference a.
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameOrder, RoutineStopsWhenItsObjectIsDeactivated) {
  Recorder& a = recorder("a");
  frames(1);
  // Starting logs the first step, which the clear below removes. An empty log afterwards means
  // that neither the routine nor the object's frame hooks ran while it was off.
  a.startRoutine("waiting");
  a.gameObject().setActive(false);
  log.clear();
  frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameOrder, FrameStepIsCapped) {
  recorder("a");
  // Asks for five seconds but gets a third of one. With steps of 0.02, 16 of them take 0.32
  // seconds and a 17th would need 0.34.
  frames(1, 5.f);
  EXPECT_FLOAT_EQ(services.time.deltaTime, 1.f / 3.f);
  // A third of a second holds 16 whole physics steps.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:physics"), 16);
}

}  // namespace
}  // namespace bb::test
