/*
 * Checks how skins are read from JSON, how the context finds styles in them and how the library
 * caches them. Reading parses the text into a Value and builds an ImguiSkin from it, asking Assets
 * for sprites by name and adding mistakes to a Problems list instead of stopping. Trouble during a
 * pass goes to the log, which the fixture collects in its own problems member, so the two lists
 * are separate.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ImguiFixture.h"
#include "platform/content/JsonReader.h"
#include "platform/content/SkinReader.h"
#include "platform/core/Assets.h"
#include "platform/imgui/ImguiSkinLibrary.h"

namespace bb::test {
namespace {

// Sprites by name, made on request for the names `exists` accepts.
class StubAssets : public Assets {
 public:
  explicit StubAssets(std::function<bool(std::string_view)> exists) : _exists(std::move(exists)) {}
  Sprite* sprite(std::string_view name) override {
    if (!_exists(name)) return nullptr;
    // The map owns one sprite per name, so asking twice gives the same pointer and tests can
    // compare backgrounds by address. Refused names leave no entry.
    auto& slot = _sprites[std::string(name)];
    if (!slot) slot = std::make_unique<Sprite>(std::string(name), std::string(name) + ".png", 64, 64);
    return slot.get();
  }
  AudioClip* clip(std::string_view) override { return nullptr; }
  void releaseUnused() override {}

 private:
  std::function<bool(std::string_view)> _exists;
  std::map<std::string, std::unique_ptr<Sprite>> _sprites;
};

class ImguiSkinTest : public ImguiTest {
 protected:
  // Both steps report into p, under the file name that the mistake test expects at the start of
  // each line.
  std::unique_ptr<ImguiSkin> read(std::string_view json, Problems& p) {
    std::optional<Value> root = parseJson(json, "skins/test.json", p);
    EXPECT_TRUE(root);
    return readSkin(*root, "test", assets, p);
  }
  // Accepts "imgui/button" and refuses "ui/none", which gives the mistake test its missing
  // background.
  StubAssets assets{[](std::string_view name) { return name.starts_with("imgui/"); }};
};

TEST_F(ImguiSkinTest, UnknownStyleNameFallsBackToTheWidgetsStyleWithOneProblem) {
  ImguiSkin skin("legacy");
  Sprite& face = sprite("face", 32, 32);
  // Marks the button style, so the texture painted at the end tells which style the fallback
  // chose.
  skin.button().normal.background = &face;
  skin.customStyles().push_back({.name = "EmptyLabel"});
  auto screen = [&](ImguiContext& g) {
    g.setSkin(&skin);
    g.button({200, 0, 100, 40}, "a", "NoSuchStyle");
    g.label({200, 50, 100, 40}, "b", "emptylabel");  // names ignore case
  };
  // The bad name is used on three passes, yet one message must remain.
  for (int i = 0; i < 3; ++i) pass({}, screen);
  paint();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("NoSuchStyle"), std::string::npos) << problems[0];
  EXPECT_EQ(backend.of(RecordingBackend::Call::Geometry).at(0).texture, idOf(face)) << "drawn as a button";
}

TEST_F(ImguiSkinTest, ReadsStylesWithStateFallbacksAndExtension) {
  Problems p;
  auto skin = read(R"({
    "font": "SansBold", "fontSize": 22,
    "button": {
      "normal": {"background": "imgui/button", "textColor": "#ff0000"},
      "active": {"textColor": [0, 0, 1]},
      "onNormal": {"background": null},
      "border": {"left": 12, "right": 10, "top": 8, "bottom": 6},
      "padding": 4, "alignment": "middleCenter", "imagePosition": "ImageAbove",
      "imageScale": "Fit", "wordWrap": true, "clipping": "Clip",
      "textShadow": {"offset": [1, 2], "color": "#00000080"}
    },
    "customStyles": [
      {"name": "EmptyLabel", "font": "Mono", "fontSize": 30},
      {"name": "CustomBox", "extends": "button", "alignment": "LowerLeft"}
    ]
  })",
                   p);
  EXPECT_TRUE(p.empty()) << p.lines().front();
  EXPECT_EQ(skin->font(), FontFace::SansBold);
  EXPECT_EQ(skin->fontSize(), 22);

  // A part left out comes from another state: hover takes it from normal, active from hover, and
  // onNormal from normal. A null background is not left out, so onNormal loses the sprite but
  // keeps the red text.
  const ImguiStyle& b = skin->button();
  const Sprite* bg = assets.sprite("imgui/button");
  EXPECT_EQ(b.normal, (ImguiStyleState{bg, {1, 0, 0, 1}}));
  EXPECT_EQ(b.hover, b.normal) << "left out: looks like normal";
  EXPECT_EQ(b.active, (ImguiStyleState{bg, {0, 0, 1, 1}})) << "the rest from hover";
  EXPECT_EQ(b.onNormal, (ImguiStyleState{nullptr, {1, 0, 0, 1}}));
  EXPECT_EQ(b.onActive, b.onNormal);
  EXPECT_EQ(b.border, (ImguiOffsets{12, 10, 8, 6}));
  // A single number sets all four sides.
  EXPECT_EQ(b.padding, ImguiOffsets::all(4));
  EXPECT_EQ(b.alignment, ImguiAlign::MiddleCenter);
  EXPECT_EQ(b.imagePosition, ImguiImagePosition::ImageAbove);
  EXPECT_EQ(b.imageScale, ImguiImageScale::Fit);
  EXPECT_TRUE(b.wordWrap);
  EXPECT_EQ(b.clipping, ImguiClipping::Clip);
  EXPECT_EQ(b.textShadowOffset, (Vec2{1, 2}));

  ASSERT_EQ(skin->customStyles().size(), 2u);
  const ImguiStyle& empty = skin->customStyles()[0];
  EXPECT_EQ(empty.name, "EmptyLabel");
  EXPECT_EQ(empty.font, FontFace::Mono);
  EXPECT_EQ(empty.fontSize, 30);
  // Without "extends", the button's background does not carry over.
  EXPECT_EQ(empty.normal.background, nullptr);
  const ImguiStyle& custom = skin->customStyles()[1];
  EXPECT_EQ(custom.name, "CustomBox");
  EXPECT_EQ(custom.border, b.border) << "taken from the style it extends";
  EXPECT_EQ(custom.alignment, ImguiAlign::LowerLeft);
}

TEST_F(ImguiSkinTest, ReportsEveryMistakeWithItsPathAndKeepsTheRest) {
  Problems p;
  auto skin = read(R"({
    "label": {"alignment": "Sideways", "normal": {"background": "ui/none"}, "fontSize": 18},
    "window": {"border": 24, "colour": 1},
    "customStyles": [
      {"font": "Mono"},
      {"name": "box"},
      {"name": "Keep", "extends": "Nothing", "fontSize": 9}
    ]
  })",
                   p);
  // One path per mistake: a bad alignment word, a refused sprite, an unknown key, a custom style
  // without a name, one named like the box widget's style, and one extending a style that does not
  // exist.
  const std::vector<std::string> where = {"/label/alignment", "/label/normal/background", "/window/colour",
                                          "/customStyles/0",  "/customStyles/1/name",     "/customStyles/2/extends"};
  // With equal counts and each path found below, no mistake is reported twice and nothing else is
  // reported.
  ASSERT_EQ(p.count(), where.size());
  for (const std::string& path : where) {
    const std::string prefix = "skins/test.json: " + path + ":";
    EXPECT_TRUE(std::ranges::any_of(p.lines(), [&](const std::string& l) { return l.starts_with(prefix); }))
        << "nothing reported at " << path;
  }
  EXPECT_EQ(skin->label().fontSize, 18);
  EXPECT_EQ(skin->window().border, ImguiOffsets::all(24));
  // The first two entries are dropped, so Keep moves from index 2 to 0; despite its failed
  // "extends" it retains its own font size.
  ASSERT_EQ(skin->customStyles().size(), 1u);
  EXPECT_EQ(skin->customStyles()[0].fontSize, 9);
}

TEST_F(ImguiSkinTest, ShippedLegacySkinLoadsWithItsArtAndTheStylesTheLegacyScreensUse) {
  const std::filesystem::path content = std::filesystem::path(BB_SOURCE_DIR) / "content";
  // A name exists if its .svg is under content/art, so a background without art becomes a problem
  // in p.
  StubAssets art(
      [&](std::string_view name) { return std::filesystem::exists(content / "art" / (std::string(name) + ".svg")); });
  Problems p;
  auto skin = loadSkinFile(content, "legacy", art, p);
  ASSERT_TRUE(skin);
  // One failure per line shows the whole list in a single run.
  for (const std::string& line : p.lines()) ADD_FAILURE() << line;

  // The legacy screens name these and reach the first two by position.
  ASSERT_GE(skin->customStyles().size(), 2u);
  EXPECT_EQ(skin->customStyles()[0].name, "EmptyLabel");
  EXPECT_EQ(skin->customStyles()[1].name, "CustomBox");
  // Their layouts inset content by the window's and the box's borders.
  for (ImguiStyle* framed : {&skin->window(), &skin->box()}) {
    SCOPED_TRACE(framed->name);
    EXPECT_GT(framed->border.left, 0);
    EXPECT_GT(framed->border.top, 0);
    EXPECT_NE(framed->normal.background, nullptr);
  }
}

TEST_F(ImguiSkinTest, LibraryLoadsEachSkinOnceAndReportsAMissingOneOnce) {
  int loads = 0;
  ImguiSkinLibrary library([&](std::string_view name) -> std::unique_ptr<ImguiSkin> {
    ++loads;
    // The message lands in the fixture's problems, so their count shows how often the missing skin
    // was tried.
    if (name != "legacy") {
      logProblem("no skin " + std::string(name));
      return nullptr;
    }
    return std::make_unique<ImguiSkin>(std::string(name));
  });
  gui().setSkins(&library);
  ImguiSkin* first = nullptr;
  for (int i = 0; i < 2; ++i) {
    pass({}, [&](ImguiContext& g) {
      EXPECT_TRUE(g.useSkin("legacy"));
      // Kept from the first pass, so the second compares addresses and would notice a reloaded
      // skin.
      first = first ? first : &g.skin();
      EXPECT_EQ(&g.skin(), first);
      EXPECT_FALSE(g.useSkin("missing"));
      // A failed switch does not leave legacy in place; the context goes to its built-in skin.
      EXPECT_EQ(g.skin().name(), "builtin");
    });
  }
  // Four requests make two loads, one per name, so a failed load is remembered as well.
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace bb::test
