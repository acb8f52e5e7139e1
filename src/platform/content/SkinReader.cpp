/*
 * Reads a JSON skin into an ImguiSkin. loadSkinFile parses the file and hands the root to
 * readSkin, which makes the skin and runs a short-lived SkinBuilder over it. The builder sets the
 * skin's font, then the built-in styles, then the custom ones, which may copy any style before
 * them. Its read helpers share one habit: a value is written only when its key is present and
 * decodes, so what is left out or wrong keeps what the style already had.
 */
#include "platform/content/SkinReader.h"

#include <array>

#include "platform/content/JsonReader.h"
#include "platform/content/ValueDecode.h"
#include "platform/core/Assets.h"
#include "platform/imgui/ImguiSkin.h"

namespace bb {
namespace {
// decodeName gives a position in these lists that is cast straight to the enum, so each list must
// keep the order of its enum. "MiddleLeft", for example, is cast from 3.
const std::vector<std::string> kFaces{"Sans", "SansBold", "Mono"};
const std::vector<std::string> kAlignments{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
const std::vector<std::string> kImagePositions{"ImageLeft", "ImageAbove", "ImageOnly", "TextOnly"};
const std::vector<std::string> kImageScales{"Shrink", "Fit"};
const std::vector<std::string> kClippings{"Overflow", "Clip"};

// Each state, and the one it looks like when the file leaves it out.
struct StateKey {
  const char* key;
  ImguiWidgetState state;
  ImguiWidgetState fallback;
};
// readStyle fills the states in this order, so a fallback must stand before the states that use
// it. If a file gives only "hover", active copies hover, while onNormal copies normal and passes
// that on to onHover and onActive. Normal names itself, so it starts from what the style already
// holds.
constexpr std::array<StateKey, 6> kStates{{
    {"normal", ImguiWidgetState::Normal, ImguiWidgetState::Normal},
    {"hover", ImguiWidgetState::Hover, ImguiWidgetState::Normal},
    {"active", ImguiWidgetState::Active, ImguiWidgetState::Hover},
    {"onNormal", ImguiWidgetState::OnNormal, ImguiWidgetState::Normal},
    {"onHover", ImguiWidgetState::OnHover, ImguiWidgetState::OnNormal},
    {"onActive", ImguiWidgetState::OnActive, ImguiWidgetState::OnHover},
}};

class SkinBuilder {
 public:
  SkinBuilder(ImguiSkin& skin, Assets& assets, Problems& problems)
      : _skin(skin), _assets(assets), _problems(problems) {}

  void read(const Value& root) {
    // With a root of the wrong kind the skin stays as it was constructed, and readSkin still
    // returns it.
    if (!root.isObject()) {
      _problems.add(root, expected("an object", root));
      return;
    }
    checkKeys(root, {"font", "fontSize", "window", "box", "label", "button", "toggle", "customStyles"}, _problems);
    if (const Value* v = root.find("font")) {
      int32_t face = 0;
      if (decodeName(*v, kFaces, face, _problems)) _skin.setFont(static_cast<FontFace>(face));
    }
    if (const Value* v = root.find("fontSize")) {
      int32_t size = 0;
      if (decode(*v, size, _problems)) _skin.setFontSize(size);
    }
    const std::pair<const char*, ImguiStyle*> builtins[] = {{"window", &_skin.window()},
                                                            {"box", &_skin.box()},
                                                            {"label", &_skin.label()},
                                                            {"button", &_skin.button()},
                                                            {"toggle", &_skin.toggle()}};
    for (const auto& [key, style] : builtins) {
      if (const Value* v = root.find(key)) readStyle(*v, *style, false);
    }
    // Comes after the built-ins because "extends" copies a style as it stands at that moment.
    if (const Value* list = root.find("customStyles")) readCustom(*list);
  }

 private:
  // Gathers the custom styles in a local list and moves it into the skin at the end, replacing the
  // skin's list as a whole. Until then _skin.find can't see the new ones, which is why each lookup
  // also asks findIn. A style can therefore extend only built-in styles or those earlier in the
  // array.
  void readCustom(const Value& list) {
    if (!list.isArray()) {
      _problems.add(list, expected("an array of styles", list));
      return;
    }
    std::vector<ImguiStyle> custom;
    for (const Value& item : list.items()) {
      ImguiStyle style;
      const Value* name = item.isObject() ? item.find("name") : nullptr;
      // Covers an item that isn't an object, a missing or undecodable name and an empty one. The
      // style is skipped and the rest of the list is still read.
      if (!name || !decode(*name, style.name, _problems) || style.name.empty()) {
        _problems.add(item, "a custom style needs a \"name\"");
        continue;
      }
      // The first style with a name keeps it, and a later one, also one named like a built-in, is
      // reported and left out.
      if (_skin.find(style.name) || findIn(custom, style.name)) {
        _problems.add(*name, "there is already a style named \"" + style.name + "\"");
        continue;
      }
      if (const Value* base = item.find("extends")) {
        std::string baseName;
        if (decode(*base, baseName, _problems)) {
          // Used at once and not kept: a pointer from findIn points into custom, and the push_back
          // below may move its elements.
          const ImguiStyle* found = _skin.find(baseName);
          if (!found) found = findIn(custom, baseName);
          if (found)
            style = *found;
          else
            _problems.add(*base, "no built-in or earlier style is named \"" + baseName + "\"");
          // Copying the base replaced the name as well, so the style's own name is put back.
          style.name = name->asString();
        }
      }
      // Runs also when the base wasn't found. The style then builds on the defaults instead of
      // being dropped.
      readStyle(item, style, true);
      custom.push_back(std::move(style));
    }
    _skin.customStyles() = std::move(custom);
  }

  static const ImguiStyle* findIn(const std::vector<ImguiStyle>& styles, const std::string& name) {
    for (const ImguiStyle& s : styles) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }

  // Lays v over whatever style holds: defaults, or a copy of the extended style. custom only
  // widens the accepted keys by "name" and "extends", which readCustom has dealt with by then.
  void readStyle(const Value& v, ImguiStyle& style, bool custom) {
    if (!v.isObject()) {
      _problems.add(v, expected("a style object", v));
      return;
    }
    std::vector<std::string> keys{"border",        "padding",    "font",     "fontSize", "alignment",
                                  "imagePosition", "imageScale", "wordWrap", "clipping", "textShadow"};
    for (const StateKey& s : kStates) keys.emplace_back(s.key);
    if (custom) keys.insert(keys.end(), {"name", "extends"});
    checkKeys(v, keys, _problems);

    for (const StateKey& s : kStates) {
      // What a state leaves out, it takes from the state it falls back to.
      ImguiStyleState read = style.state(s.fallback);
      if (const Value* state = v.find(s.key)) readState(*state, read);
      style.state(s.state) = read;
    }
    if (const Value* f = v.find("border")) readOffsets(*f, style.border);
    if (const Value* f = v.find("padding")) readOffsets(*f, style.padding);
    if (const Value* f = v.find("font")) {
      int32_t face = 0;
      if (decodeName(*f, kFaces, face, _problems)) style.font = static_cast<FontFace>(face);
    }
    if (const Value* f = v.find("fontSize")) decodeInt(*f, style.fontSize);
    readName(v, "alignment", kAlignments, style.alignment);
    readName(v, "imagePosition", kImagePositions, style.imagePosition);
    readName(v, "imageScale", kImageScales, style.imageScale);
    readName(v, "clipping", kClippings, style.clipping);
    if (const Value* f = v.find("wordWrap")) decode(*f, style.wordWrap, _problems);
    if (const Value* f = v.find("textShadow")) readShadow(*f, style);
  }

  // state arrives filled with the fallback's look, so a state that gives only "textColor" keeps
  // the inherited background.
  void readState(const Value& v, ImguiStyleState& state) {
    if (!v.isObject()) {
      _problems.add(v, expected("an object with \"background\" and \"textColor\"", v));
      return;
    }
    checkKeys(v, {"background", "textColor"}, _problems);
    if (const Value* bg = v.find("background")) {
      std::string name;
      // An explicit null removes the inherited background, which leaving the key out would not do.
      if (bg->isNull()) {
        state.background = nullptr;
      } else if (decode(*bg, name, _problems)) {
        // An unknown sprite name is reported and the inherited background stays. The style stores
        // the pointer it gets from the assets, not a copy of the sprite.
        if (const Sprite* sprite = _assets.sprite(name))
          state.background = sprite;
        else
          _problems.add(*bg, "there is no sprite \"" + name + "\"");
      }
    }
    if (const Value* color = v.find("textColor")) decode(*color, state.textColor, _problems);
  }

  // A number for every side, or { "left", "right", "top", "bottom" }.
  void readOffsets(const Value& v, ImguiOffsets& out) {
    if (v.isNumber()) {
      int n = 0;
      if (decodeInt(v, n)) out = ImguiOffsets::all(n);
      return;
    }
    if (!v.isObject()) {
      _problems.add(v, expected("a number or { \"left\", \"right\", \"top\", \"bottom\" }", v));
      return;
    }
    checkKeys(v, {"left", "right", "top", "bottom"}, _problems);
    // Sides left out keep their values: {"left": 8} over a padding of 2 all round gives 8 on the
    // left and 2 on the other three.
    for (auto [key, slot] : {std::pair{"left", &out.left}, std::pair{"right", &out.right}, std::pair{"top", &out.top},
                             std::pair{"bottom", &out.bottom}}) {
      if (const Value* side = v.find(key)) decodeInt(*side, *slot);
    }
  }

  // Offset and colour are independent, so a style can change one and keep the other from its base.
  void readShadow(const Value& v, ImguiStyle& style) {
    if (!v.isObject()) {
      _problems.add(v, expected("{ \"offset\": [x, y], \"color\" }", v));
      return;
    }
    checkKeys(v, {"offset", "color"}, _problems);
    if (const Value* offset = v.find("offset")) decode(*offset, style.textShadowOffset, _problems);
    if (const Value* color = v.find("color")) decode(*color, style.textShadowColor, _problems);
  }

  // An absent key or a name that isn't in the list leaves out as it was. names must be in the
  // order of E, since the index is cast to it.
  template <class E>
  void readName(const Value& style, const char* key, const std::vector<std::string>& names, E& out) {
    const Value* v = style.find(key);
    int32_t index = 0;
    if (v && decodeName(*v, names, index, _problems)) out = static_cast<E>(index);
  }

  // Goes through an int32_t, the type decode is given for whole numbers here, and touches out only
  // on success.
  bool decodeInt(const Value& v, int& out) {
    int32_t n = 0;
    if (!decode(v, n, _problems)) return false;
    out = n;
    return true;
  }

  ImguiSkin& _skin;
  Assets& _assets;
  Problems& _problems;
};
}  // namespace

std::unique_ptr<ImguiSkin> readSkin(const Value& root, std::string name, Assets& assets, Problems& problems) {
  auto skin = std::make_unique<ImguiSkin>(std::move(name));
  SkinBuilder(*skin, assets, problems).read(root);
  return skin;
}

std::unique_ptr<ImguiSkin> loadSkinFile(const std::filesystem::path& contentRoot, std::string_view name, Assets& assets,
                                        Problems& problems) {
  const std::string relative = "skins/" + std::string(name) + ".json";
  // Null comes back only when there is no JSON value to read. A file that parses but has mistakes
  // in it still gives a skin.
  std::optional<Value> root = readJsonFile(contentRoot, relative, problems);
  if (!root) return nullptr;
  return readSkin(*root, std::string(name), assets, problems);
}

}  // namespace bb
