#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/imgui/ImguiStyle.h"

namespace bb {

// A set of styles for the immediate-mode widgets: the built-in ones each
// widget uses by default ("window", "box", "label", "button", "toggle"),
// custom styles by name and in file order ("EmptyLabel", "CustomBox"), and
// the font and size that styles without their own fall back to.
//
// A new skin has the plain built-in look (no background images, white
// text); skin files (content/skins/<name>.json, docs/imgui.md) replace it.
// Custom styles live in a vector fixed once the skin is loaded, so pointers
// to them stay valid as long as no style is added.
class ImguiSkin {
 public:
  explicit ImguiSkin(std::string name = "default");

  const std::string& name() const { return _name; }
  FontFace font() const { return _font; }
  void setFont(FontFace font) { _font = font; }
  int fontSize() const { return _fontSize; }
  void setFontSize(int size) { _fontSize = size; }

  ImguiStyle& window() { return _window; }
  ImguiStyle& box() { return _box; }
  ImguiStyle& label() { return _label; }
  ImguiStyle& button() { return _button; }
  ImguiStyle& toggle() { return _toggle; }
  std::vector<ImguiStyle>& customStyles() { return _custom; }

  // A built-in or custom style by name, ignoring case; null when none.
  ImguiStyle* find(std::string_view name);
  // The named style, or `fallback` when there is none; a missing name is
  // reported once per skin, not on every pass.
  ImguiStyle& styleOr(std::string_view name, ImguiStyle& fallback);
  // Built-ins first, then the custom styles in order.
  std::vector<ImguiStyle*> allStyles();

 private:
  std::string _name;
  FontFace _font = FontFace::Sans;
  int _fontSize = 16;
  ImguiStyle _window, _box, _label, _button, _toggle;
  std::vector<ImguiStyle> _custom;
  std::set<std::string, std::less<>> _reported;
};

}  // namespace bb
