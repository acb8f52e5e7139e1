#include <gtest/gtest.h>

#include <functional>

#include "CoreFixture.h"

namespace bb::test {
namespace {

// Logs its frames and can act on other objects from its frame hook, to see
// which objects a phase still reaches after a hook changed the scene.
struct Actor : Component {
  std::string label;
  std::vector<std::string>* log = nullptr;
  std::function<void()> onFirstFrame;
  void onFrame() override {
    log->push_back(label);
    if (onFirstFrame) std::exchange(onFirstFrame, nullptr)();
  }
};

struct HookOrder : ::testing::Test, CoreFixture {
  std::vector<std::string> log;
  Actor& actor(const std::string& label) {
    auto& a = make(label).addComponent<Actor>();
    a.label = label;
    a.log = &log;
    a.gameObject().runCreate();
    return a;
  }
};

TEST_F(HookOrder, AHookThatChangesTheSceneAffectsOnlyObjectsStillAhead) {
  Actor& a = actor("a");
  Actor& b = actor("b");
  Actor& c = actor("c");
  Actor& d = actor("d");
  frames(1);
  b.gameObject().setActive(false);
  // c deactivates b (behind it) and d (ahead), then wakes b up again, and
  // makes a new object: only a and c run this frame.
  c.onFirstFrame = [&] {
    b.gameObject().setActive(true);
    d.gameObject().setActive(false);
    actor("late");
  };
  a.onFirstFrame = [&] { b.gameObject().setActive(false); };
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  log.clear();
  frames(1);  // b is back, d stays off, the new object has started
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "late"}));
  d.gameObject().setActive(true);
  log.clear();
  frames(1);  // d takes its old place, not the end
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "late"}));
}

TEST_F(HookOrder, AComponentAddedLaterRunsInItsObjectsPlace) {
  Actor& first = actor("first");
  actor("second");
  auto& extra = first.gameObject().addComponent<Actor>();
  extra.label = "first-extra";
  extra.log = &log;
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first-extra", "second"}));
}

TEST_F(HookOrder, MovingUnderAnInactiveParentStopsTheHooks) {
  GameObject& parent = make("parent");
  parent.runCreate();
  parent.setActive(false);
  Actor& child = actor("child");
  frames(1);
  child.gameObject().transform().setParent(&parent.transform());
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  frames(1);
  parent.setActive(true);
  EXPECT_TRUE(child.gameObject().activeInHierarchy());
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child"}));
}

// A pooled object's behaviour switches its hooks off while parked: skipped,
// even through a spell inactive, until it switches them on; then it runs in
// its own place, in the same frame if that place is still ahead.
TEST_F(HookOrder, HooksSwitchedOffAreSkippedUntilSwitchedOn) {
  Actor& a = actor("a");
  Actor& b = actor("b");
  Actor& c = actor("c");
  frames(1);
  b.setHooksOn(false);
  b.gameObject().setActive(false);
  b.gameObject().setActive(true);
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

  a.onFirstFrame = [&] { b.setHooksOn(true); };
  c.onFirstFrame = [&] { a.setHooksOn(false); };
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  log.clear();
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
}

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};

TEST(ComponentLookup, FindsTheFirstOfAKindThroughBaseClasses) {
  CoreFixture f;
  GameObject& o = f.make("o");
  auto& round = o.addComponent<Round>();
  auto& square = o.addComponent<Square>();
  auto& plain = o.addComponent<Shape>();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads remembered answers
    EXPECT_EQ(o.getComponent<Shape>(), &round);
    EXPECT_EQ(o.getComponent<Square>(), &square);
    EXPECT_EQ(o.getComponent<Actor>(), nullptr);
    EXPECT_EQ(o.getComponents<Shape>(), (std::vector<Shape*>{&round, &square, &plain}));
  }
}

TEST(SceneLookup, TagsByNumberAndByName) {
  CoreFixture f;
  GameObject& brick = f.make("brick", "Tagged Brick");
  brick.runCreate();
  const TagId id = brick.tagId();
  EXPECT_EQ(id, findTag("Tagged Brick"));
  EXPECT_EQ(tagName(id), "Tagged Brick");
  EXPECT_TRUE(brick.compareTag(id));
  EXPECT_EQ(f.scene->findWithTag(id), &brick);
  EXPECT_EQ(f.scene->findAllWithTag("Tagged Brick"), std::vector<GameObject*>{&brick});
  // Asking for a name nobody uses finds nothing and does not make it a tag.
  EXPECT_EQ(f.scene->findWithTag("Never Used Tag"), nullptr);
  EXPECT_EQ(findTag("Never Used Tag"), kUnknownTag);
  EXPECT_EQ(f.make("untagged").tagId(), kNoTag);
  EXPECT_EQ(f.scene->findWithTag(""), nullptr);
}

}  // namespace
}  // namespace bb::test
