/*
 * Builds scenes from JSON files and compares the live objects, or the problems reported, with what
 * the files say. The order that matters is shown throughout: files are read, objects are made,
 * fields and references are set, and only then are components created, so creation can rely on
 * every reference. Further tests cover includes, overrides and templates, both placed in a scene
 * file and instantiated later. A table of broken files pins the exact message for each kind of
 * mistake, and the last test runs the methods bound to a button.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestBehaviours.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonBinding.h"

namespace bb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneLoad : public ContentTest {
 protected:
  // Component types are looked up by name while a scene is built, so the test behaviours have to
  // be registered before any test calls build().
  SceneLoad() { registerTestBehaviours(); }
};

// One Probe gets a value for each kind of field: plain values, lists, a named mode, assets, and
// references to an object, a transform, a component and a list of objects.
TEST_F(SceneLoad, ObjectsFieldsAndReferencesAreSetBeforeCreation) {
  // The controller refers to objects that come later in the file.
  write("scenes/small.json", R"({
    "objects": [
      {"name": "Controller", "tag": "HUD", "position": [1, 2], "rotation": 45, "scale": 2,
       "components": [{"type": "Probe", "fields": {
         "playerY": -8.5, "lives": 5, "flag": true, "label": "hi", "offset": [1, 2, 3], "tint": "#0000ffff",
         "counts": [1, 2], "mode": "Wild", "icon": "ball", "sound": "plink",
         "target": "HUD/Canvas/ScoreText", "follow": "HUD", "look": "HUD/Canvas/ScoreText",
         "group": ["HUD", "Controller"]}}]},
      {"name": "HUD", "children": [
        {"name": "Canvas", "children": [
          {"name": "ScoreText", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "ball", "color": [1, 0, 0, 0.5], "sortingOrder": 3}}]}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}
    ]})");
  ASSERT_THAT(build("scenes/small.json"), IsEmpty());

  GameObject* controller = find("Controller");
  GameObject* score = find("ScoreText");
  ASSERT_TRUE(controller && score);
  auto* probe = controller->getComponent<Probe>();
  ASSERT_TRUE(probe);
  // Exactly one creation, and the two values compared next were taken at that moment. Setting the
  // references afterwards would leave them right in the end but wrong there.
  EXPECT_EQ(probe->created, 1);
  EXPECT_EQ(probe->targetAtCreate, score);
  // The file names an object, and the field's type decides what is taken from it: here its
  // SpriteRenderer, and for "follow" its transform.
  EXPECT_EQ(probe->lookAtCreate, score->getComponent<SpriteRenderer>());
  EXPECT_EQ(probe->follow, &find("HUD")->transform());
  // The list may contain the object that holds it, and keeps the file's order.
  EXPECT_THAT(probe->group, ElementsAre(find("HUD"), controller));
  EXPECT_EQ(probe->playerY, -8.5f);
  EXPECT_EQ(probe->lives, 5);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->label, "hi");
  EXPECT_EQ(probe->offset, (Vec3{1, 2, 3}));
  // The string gives blue and alpha at full, so all four channels are read from it, not just the
  // first three.
  EXPECT_EQ(probe->tint, (Color{0, 0, 1, 1}));
  EXPECT_THAT(probe->counts, ElementsAre(1, 2));
  EXPECT_EQ(probe->mode, Probe::Mode::Wild);
  // The field holds the very sprite the asset store hands out, not a copy, so pointers can be
  // compared.
  EXPECT_EQ(probe->icon, content().assets().sprite("ball"));
  EXPECT_EQ(probe->sound, content().assets().clip("plink"));

  EXPECT_EQ(controller->tag(), "HUD");
  // Two numbers in the file leave z at 0, and the single scale of 2 applies to all three axes.
  EXPECT_EQ(controller->transform().position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(controller->transform().rotationZ(), 45);
  EXPECT_EQ(controller->transform().localScale(), (Vec3{2, 2, 2}));
  auto* renderer = score->getComponent<SpriteRenderer>();
  EXPECT_EQ(renderer->color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(renderer->sortingOrder(), 3);
  EXPECT_EQ(score->transform().parent()->gameObject().name(), "Canvas");

  // Inactive objects wait for activation to be created.
  auto* hidden = find("Hidden")->getComponent<Probe>();
  EXPECT_EQ(hidden->created, 0);
  // Switching the object on creates its components within the call; no frame has to pass before
  // the next line sees it.
  find("Hidden")->setActive(true);
  EXPECT_EQ(hidden->created, 1);
}

// The leading "?" allows a sprite to be missing without a problem, and changes nothing when the
// sprite exists. A missing sprite and a plain null both leave a null entry, so the list keeps its
// length of four and later pictures keep their index.
TEST_F(SceneLoad, SpritesMarkedOptionalMayBeMissing) {
  write("scenes/menu.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "fields": {
      "pictures": ["ball", "?screenshots/level7", "?ball", null]}}]}]})");
  ASSERT_THAT(build("scenes/menu.json"), IsEmpty());
  Sprite* ball = content().assets().sprite("ball");
  EXPECT_THAT(find("Menu")->getComponent<Probe>()->pictures, ElementsAre(ball, nullptr, ball, nullptr));
}

// Included objects come before the scene's own, giving Paddle, HUD, Extra. Overrides are applied
// on top of the included values, so the limit of 3 becomes 6.
TEST_F(SceneLoad, IncludedScaffoldWithOverrides) {
  write("scenes/scaffold.json", R"({"objects": [
      {"name": "Paddle", "tag": "Player"},
      {"name": "HUD", "components": [{"type": "GameHUD", "fields": {"powerupsHardLimit": 3}}]}]})");
  write("scenes/level1.json", R"({
    "include": ["scenes/scaffold.json"],
    "objects": [{"name": "Extra"}],
    "overrides": [{"object": "HUD", "component": "GameHUD", "fields": {"powerupsHardLimit": 6, "touchControls": false}}]
  })");
  ASSERT_THAT(build("scenes/level1.json"), IsEmpty());
  ASSERT_EQ(scene->objects().size(), 3u);
  EXPECT_EQ(scene->objects()[0]->name(), "Paddle");
  EXPECT_EQ(scene->objects()[2]->name(), "Extra");
  auto* hud = find("HUD")->getComponent<GameHUD>();
  EXPECT_EQ(hud->powerupsHardLimit, 6);
  EXPECT_FALSE(hud->touchControls);
}

// Adds template files to the fixture. The ball has references into its own children and a position
// of its own, which shows whether a copy was given another one. The "xplode" brick is a variant
// that states only its difference from the green brick.
class Templates : public SceneLoad {
 protected:
  Templates() {
    write("templates/ball.json", R"({
      "tag": "Ball", "position": [9, 9],
      "components": [
        {"type": "CircleCollider2D", "fields": {"radius": 0.35, "bounciness": 1}},
        {"type": "Probe", "fields": {"target": "Glow", "look": "Glow", "follow": ""}}],
      "children": [{"name": "Glow", "position": [0, 1],
                    "components": [{"type": "SpriteRenderer", "fields": {"sprite": "ball"}}]}]})");
    write("templates/green brick.json", R"({
      "tag": "Green Block",
      "components": [{"type": "SpriteRenderer", "fields": {"sprite": "bricks/green"}},
                     {"type": "BoxCollider2D", "fields": {"size": [2.4, 1]}},
                     {"type": "Brick"}]})");
    write("templates/green brick xplode.json", R"({
      "template": "green brick",
      "overrides": [{"component": "Brick", "fields": {"explodes": true}}]})");
  }
};

TEST_F(Templates, InstantiateAtPositionAndRotation) {
  // Until build() runs, the fixture has no scene to instantiate into, so an empty one is built
  // first.
  write("scenes/empty.json", R"({"objects": []})");
  ASSERT_THAT(build("scenes/empty.json"), IsEmpty());

  // The position passed in replaces the template's own [9, 9], while the name and the tag come
  // from the template.
  GameObject* ball = scene->instantiate("ball", {3, 4, 0}, {0, 0, 90});
  GameObject* second = scene->instantiate("ball", {-3, 0, 0});
  ASSERT_TRUE(ball && second);
  EXPECT_EQ(ball->name(), "ball");
  EXPECT_EQ(ball->tag(), "Ball");
  EXPECT_EQ(ball->transform().position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(ball->transform().rotationZ(), 90);
  EXPECT_FLOAT_EQ(ball->getComponent<CircleCollider2D>()->radius(), 0.35f);
  EXPECT_FLOAT_EQ(ball->getComponent<CircleCollider2D>()->bounciness(), 1.f);

  // References inside a template point into its own copy.
  auto* probe = ball->getComponent<Probe>();
  // The child is reached through this copy's transform, since a search by name could return the
  // Glow of either ball.
  GameObject* glow = &ball->transform().children().at(0)->gameObject();
  EXPECT_EQ(probe->targetAtCreate, glow);
  EXPECT_EQ(probe->follow, &ball->transform());
  // Both copies were made from one template, so a reference resolved only once would point both at
  // the same child.
  EXPECT_NE(second->getComponent<Probe>()->target, glow);
  // The child keeps its place relative to the turned root.
  EXPECT_NEAR(glow->transform().position().x, 2.f, 1e-5f);
  EXPECT_NEAR(glow->transform().position().y, 4.f, 1e-5f);

  std::vector<std::string> logged;
  // The sink writes to a local vector, so the previous one has to be put back before the test
  // ends, or later log lines would go to a destroyed object.
  LogSink previous = setLogSink([&](std::string_view line) { logged.emplace_back(line); });
  // An unknown template name at run time gives null and one log line; the caller has to check the
  // result.
  EXPECT_EQ(scene->instantiate("no such thing", {}), nullptr);
  setLogSink(previous);
  EXPECT_THAT(logged,
              ElementsAre("instantiate: there is no template \"no such thing\" (templates/no such thing.json)"));
}

// A template's fields are read once; each copy gets values of its own.
TEST_F(Templates, CopiesShareNoValues) {
  write("templates/counter.json", R"({"components": [{"type": "Probe", "fields": {"counts": [1, 2], "label": "a"}}]})");
  write("scenes/empty.json", R"({"objects": []})");
  ASSERT_THAT(build("scenes/empty.json"), IsEmpty());
  GameObject* first = scene->instantiate("counter", {});
  ASSERT_TRUE(first);
  // The first copy is changed before the second is made. If the copies shared the list, or if the
  // stored template values were handed out directly, the second would see 1, 2, 3 and the changed
  // label.
  first->getComponent<Probe>()->counts.push_back(3);
  first->getComponent<Probe>()->label = "changed";
  GameObject* second = scene->instantiate("counter", {});
  ASSERT_TRUE(second);
  EXPECT_THAT(second->getComponent<Probe>()->counts, ElementsAre(1, 2));
  EXPECT_EQ(second->getComponent<Probe>()->label, "a");
}

// Values are laid over one another from the base template to its variant and then to the object in
// the scene file; each layer changes only what it mentions.
TEST_F(Templates, VariantsAndPlacedCopiesLayerTheirValues) {
  write("scenes/field.json", R"({"objects": [
      {"name": "Paddle"},
      {"template": "green brick xplode", "position": [2, 3]},
      {"template": "ball", "name": "Spare", "tag": "BallBonus",
       "overrides": [{"component": "Probe", "fields": {"target": "Paddle"}}]}]})");
  ASSERT_THAT(build("scenes/field.json"), IsEmpty());

  // The scene gives this object no name, so it takes that of the template it was placed from.
  GameObject* brick = find("green brick xplode");
  ASSERT_TRUE(brick);
  EXPECT_EQ(brick->tag(), "Green Block");
  EXPECT_EQ(brick->transform().position(), (Vec3{2, 3, 0}));
  // Set by the variant, while the sprite checked next and the tag above come from the base
  // template one layer further down.
  EXPECT_TRUE(brick->getComponent<Brick>()->explodes);
  EXPECT_EQ(brick->getComponent<SpriteRenderer>()->sprite()->name(), "bricks/green");

  // The placing scene's override of a reference wins, and is read from the scene.
  GameObject* spare = find("Spare");
  ASSERT_TRUE(spare);
  EXPECT_EQ(spare->tag(), "BallBonus");
  // No position is given where the ball is placed, so the template's [9, 9] stays.
  EXPECT_EQ(spare->transform().position(), (Vec3{9, 9, 0}));
  // "Paddle" is not part of the ball, so it can only be found by looking through the scene;
  // "look", which is not overridden, still points to the copy's own Glow.
  EXPECT_EQ(spare->getComponent<Probe>()->targetAtCreate, find("Paddle"));
  EXPECT_EQ(spare->getComponent<Probe>()->look, find("Glow")->getComponent<SpriteRenderer>());
}

TEST_F(SceneLoad, EveryProblemOfAFileIsReportedAndNothingIsCreated) {
  write("scenes/bad.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "fields": {"lives": 1.5, "label": 3}}]},
      {"name": "B", "colour": "red", "components": [{"type": "Probe", "fields": {"target": "Nobody"}}]}]})");
  // The unknown key of object 1 comes first although object 0 has mistakes too: the structure of
  // the whole file is read before any component field is decoded. After that the problems follow
  // the file's order, and one bad field does not stop the next from being checked.
  EXPECT_THAT(
      build("scenes/bad.json"),
      ElementsAre("scenes/bad.json: /objects/1/colour: unknown key \"colour\"",
                  "scenes/bad.json: /objects/0/components/0/fields/lives: expected a whole number, got 1.5",
                  "scenes/bad.json: /objects/0/components/0/fields/label: expected a string, got 3",
                  "scenes/bad.json: /objects/1/components/0/fields/target: no object at \"Nobody\" in the scene"));
  // The object exists in the scene even so, and can be found, but its components were never
  // created.
  EXPECT_EQ(find("A")->getComponent<Probe>()->created, 0);
}

// One mistake per file, and the message that names it.
struct Broken {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  // Pairs of a path and its text. Most cases need only the scene itself; others add an included
  // scene, a template or the physics settings.
  std::vector<std::pair<std::string, std::string>> files;  // scenes/bad.json is built
  std::string message;
};

class BrokenFile : public SceneLoad, public ::testing::WithParamInterface<Broken> {};

// Exactly one message is expected, so a case also fails when its mistake causes follow-up errors
// elsewhere.
TEST_P(BrokenFile, IsReported) {
  // Written before the case's own files, which could therefore replace it. It is the template that
  // the misspelt name "bal" should suggest.
  write("templates/ball.json", R"({"tag": "Ball"})");
  for (const auto& [file, text] : GetParam().files) write(file, text);
  EXPECT_THAT(build("scenes/bad.json"), ElementsAre(GetParam().message));
}

// A complete object without a trailing comma, to be joined into an "objects" list by the texts
// that need a target for references, overrides or buttons.
const std::string kController = R"({"name": "Controller", "components": [{"type": "Probe"}]})";

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenFile,
    ::testing::Values(
        Broken{"Syntax",
               {{"scenes/bad.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
               "scenes/bad.json: line 2, column 16: syntax error while parsing object key - unexpected '}'; "
               "expected string literal"},
        Broken{"UnknownComponent",
               {{"scenes/bad.json", R"({"objects": [{"name": "A", "components": [{"type": "SpriteRender"}]}]})"}},
               "scenes/bad.json: /objects/0/components/0/type: unknown component type \"SpriteRender\" "
               "(did you mean \"SpriteRenderer\"?)"},
        Broken{"UnknownField",
               {{"scenes/bad.json",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"playerYY": 1}}]}]})"}},
               "scenes/bad.json: /objects/0/components/0/fields/playerYY: unknown field \"playerYY\" of Probe "
               "(did you mean \"playerY\"?)"},
        Broken{"UnknownPlatformField",
               {{"scenes/bad.json",
                 R"({"objects": [{"name": "A", "components": [{"type": "PointLight", "fields": {"radius": 1}}]}]})"}},
               "scenes/bad.json: /objects/0/components/0/fields/radius: unknown field \"radius\" of PointLight"},
        Broken{"WrongType",
               {{"scenes/level1.json",
                 R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"},
                     {"name": "E", "components": [{"type": "Probe", "fields": {"playerY": "x"}}]}]})"},
                {"scenes/bad.json", R"({"include": ["scenes/level1.json"]})"}},
               "scenes/level1.json: /objects/4/components/0/fields/playerY: expected a number, got \"x\""},
        Broken{
            "MissingReference",
            {{"scenes/bad.json", R"({"objects": [{"name": "HUD", "children": [{"name": "Canvas"}]},
                   {"name": "A", "components": [{"type": "Probe", "fields": {"target": "HUD/Canvas/Score"}}]}]})"}},
            "scenes/bad.json: /objects/1/components/0/fields/target: no object at \"HUD/Canvas/Score\" in the scene"},
        Broken{"ReferenceToMissingComponent",
               {{"scenes/bad.json", "{\"objects\": [" + kController + R"(,
                   {"name": "A", "components": [{"type": "Probe", "fields": {"look": "Controller"}}]}]})"}},
               "scenes/bad.json: /objects/1/components/0/fields/look: the object \"Controller\" has no SpriteRenderer"},
        Broken{
            "BadSprite",
            {{"scenes/bad.json", R"({"objects": [{"name": "A", "components": [
                   {"type": "SpriteRenderer", "fields": {"sprite": "bal"}}]}]})"}},
            "scenes/bad.json: /objects/0/components/0/fields/sprite: unknown sprite \"bal\" (did you mean \"ball\"?)"},
        Broken{"BadClip",
               {{"scenes/bad.json", R"({"objects": [{"name": "A", "components": [
                   {"type": "AudioSource", "fields": {"clip": "plonk"}}]}]})"}},
               "scenes/bad.json: /objects/0/components/0/fields/clip: unknown sound clip \"plonk\" "
               "(no audio/plonk.ogg)"},
        Broken{"BadTemplate",
               {{"scenes/bad.json", R"({"objects": [{"template": "bal"}]})"}},
               "scenes/bad.json: /objects/0/template: unknown template \"bal\" (did you mean \"ball\"?)"},
        Broken{"BrokenTemplateFile",
               {{"templates/cracked.json",
                 R"({"tag": "Ball", "components": [{"type": "Probe", "fields": {"lives": true}}]})"},
                {"scenes/bad.json", R"({"objects": [{"template": "cracked"}]})"}},
               "templates/cracked.json: /components/0/fields/lives: expected a whole number, got true"},
        Broken{"TemplateContainsItself",
               {{"templates/loop.json", R"({"children": [{"template": "loop"}]})"},
                {"scenes/bad.json", R"({"objects": [{"template": "loop"}]})"}},
               "templates/loop.json: /children/0/template: the template \"loop\" contains itself"},
        Broken{"IncludeOfItself",
               {{"scenes/bad.json", R"({"include": ["scenes/other.json"]})"},
                {"scenes/other.json", R"({"include": ["scenes/bad.json"]})"}},
               "scenes/other.json: /include/0: the scene \"scenes/bad.json\" includes itself"},
        Broken{"ObjectWithoutName",
               {{"scenes/bad.json", R"({"objects": [{"name": "A"}, {"tag": "Ball"}]})"}},
               "scenes/bad.json: /objects/1: an object needs a \"name\""},
        Broken{"UnknownTag",
               {{"scenes/bad.json", R"({"objects": [{"name": "A", "tag": "Bal"}]})"}},
               "scenes/bad.json: /objects/0/tag: unknown tag \"Bal\" (did you mean \"Ball\"?)"},
        Broken{"UnknownLayer",
               {{"physics.json", R"({"layers": ["Ball", "Brick"], "ignore": [["Ball", "Ball"]]})"},
                {"scenes/bad.json", R"({"objects": [{"name": "A", "components": [
                   {"type": "BoxCollider2D", "fields": {"layer": "Bricks"}}]}]})"}},
               "scenes/bad.json: /objects/0/components/0/fields/layer: unknown collision layer \"Bricks\" "
               "(did you mean \"Brick\"?)"},
        Broken{"OverrideOfMissingComponent",
               {{"scenes/bad.json", "{\"objects\": [" + kController + R"(],
                   "overrides": [{"object": "Controller", "component": "GameHUD", "fields": {}}]})"}},
               "scenes/bad.json: /overrides/0/component: the object \"Controller\" has no GameHUD"},
        Broken{"ButtonBindingToMissingMethod",
               {{"scenes/bad.json", "{\"objects\": [" + kController + R"(,
                   {"name": "Play", "components": [{"type": "Button", "fields": {
                     "onClick": [{"target": "Controller", "method": "paws"}]}}]}]})"}},
               "scenes/bad.json: /objects/1/components/0/fields/onClick/0: no behaviour on \"Controller\" has a "
               "method \"paws\" (did you mean \"pause\"?)"},
        Broken{"ButtonBindingWithoutItsArgument",
               {{"scenes/bad.json", "{\"objects\": [" + kController + R"(,
                   {"name": "Play", "components": [{"type": "Button", "fields": {
                     "onClick": [{"target": "Controller", "method": "choose"}]}}]}]})"}},
               "scenes/bad.json: /objects/1/components/0/fields/onClick/0: \"choose\" on \"Controller\" needs an int "
               "argument, but the binding gives none"},
        Broken{"UnknownBehaviourIsReportedOnce",
               {{"scenes/bad.json", R"({"objects": [{"name": "Controller", "components": [{"type": "Prob"}]},
                   {"name": "Play", "components": [{"type": "Button", "fields": {
                     "onClick": [{"target": "Controller", "method": "pause"}]}}]},
                   {"name": "A", "components": [{"type": "Probe", "fields": {"look": "Controller"}}]}],
                   "overrides": [{"object": "Controller", "component": "Probe", "fields": {}}]})"}},
               "scenes/bad.json: /objects/0/components/0/type: unknown component type \"Prob\" (did you mean "
               "\"Probe\"?)"},
        Broken{"AnimatorTrackOfUnknownProperty",
               {{"scenes/bad.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Animator", "fields": {
                   "clips": {"BringToView": {"duration": 1, "tracks": [
                     {"property": "colour", "keys": [{"time": 0, "value": 1}]}]}}}}]}]})"}},
               "scenes/bad.json: /objects/0/components/0/fields/clips/BringToView/tracks/0/property: expected one of "
               "\"anchoredPosition\", \"scale\", \"alpha\", \"active\", got \"colour\""},
        Broken{"AnimatorTrackOfMissingObject",
               {{"scenes/bad.json", R"({"objects": [{"name": "Menu", "components": [{"type": "Animator", "fields": {
                   "clips": {"BringToView": {"tracks": [
                     {"target": "Panel", "property": "alpha", "keys": [{"time": 0, "value": 1}]}]}}}}]}]})"}},
               "scenes/bad.json: /objects/0/components/0/fields/clips/BringToView/tracks/0/target: no object at "
               "\"Panel\" below the animator's \"Menu\""}),
    [](const ::testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

// Covers both kinds of binding, a method without an argument and one that takes an int from the
// file. The broken cases above show that a wrong name or a missing argument is caught while
// loading.
TEST_F(SceneLoad, ButtonBindingsCallTheirMethods) {
  write("scenes/menu.json", "{\"objects\": [" + kController + R"(,
      {"name": "Play", "components": [{"type": "Button", "fields": {
        "onClick": [{"target": "Controller", "method": "pause"}, {"target": "Controller", "method": "choose", "argument": 7}]}}]}]})");
  ASSERT_THAT(build("scenes/menu.json"), IsEmpty());
  // Checked before the loop because an empty list would make the loop pass over nothing.
  ASSERT_EQ(find("Play")->getComponent<Button>()->onClick().size(), 2u);
  auto* probe = find("Controller")->getComponent<Probe>();
  // The bindings are called directly, without a click, so input and layout play no part. Both go
  // to the same Probe, and the counts below show that each method ran with the right value: one
  // pause, and 7 chosen.
  for (const ButtonBinding& b : find("Play")->getComponent<Button>()->onClick()) callBinding(b, "test");
  EXPECT_EQ(probe->pauses, 1);
  EXPECT_EQ(probe->chosen, 7);
}

}  // namespace
}  // namespace bb::test
