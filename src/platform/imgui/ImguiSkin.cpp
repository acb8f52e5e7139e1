/*
 * Builds the plain default styles and looks styles up by name. Lookups go through allStyles, which
 * yields pointers into the skin itself, so a change made through a result changes the skin.
 * styleOr adds a fallback and a log message for names that find misses.
 */
#include "platform/imgui/ImguiSkin.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace bb {
namespace {
// Compares byte by byte with tolower; the casts to unsigned char are needed because tolower is
// undefined for negative values other than EOF.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

ImguiStyle plain(std::string name, ImguiAlign alignment, ImguiOffsets padding) {
  ImguiStyle s;
  s.name = std::move(name);
  s.alignment = alignment;
  s.padding = padding;
  return s;
}

// Without background images, interactive widgets still show their state
// through the text colour.
void tintStates(ImguiStyle& s, Color hover, Color on) {
  s.hover.textColor = hover;
  s.active.textColor = hover;
  s.onNormal.textColor = on;
  s.onHover.textColor = on;
  s.onActive.textColor = on;
}
}  // namespace

// Offsets read left, right, top, bottom, so the window's content starts 20 pixels down and 8 in
// from the left.
ImguiSkin::ImguiSkin(std::string name)
    : _name(std::move(name)),
      _window(plain("window", ImguiAlign::UpperCenter, {8, 8, 20, 8})),
      _box(plain("box", ImguiAlign::UpperCenter, ImguiOffsets::all(4))),
      _label(plain("label", ImguiAlign::UpperLeft, ImguiOffsets::all(2))),
      _button(plain("button", ImguiAlign::MiddleCenter, ImguiOffsets::all(4))),
      _toggle(plain("toggle", ImguiAlign::MiddleLeft, ImguiOffsets::all(4))) {
  _label.wordWrap = true;
  const Color hover{0.62f, 0.9f, 1, 1}, on{1, 0.85f, 0.3f, 1};
  tintStates(_button, hover, on);
  tintStates(_toggle, hover, on);
}

// The first match wins, so a custom style named like a built-in one, in whatever case, is not
// reached by name.
ImguiStyle* ImguiSkin::find(std::string_view name) {
  for (ImguiStyle* style : allStyles()) {
    if (sameName(style->name, name)) return style;
  }
  return nullptr;
}

ImguiStyle& ImguiSkin::styleOr(std::string_view name, ImguiStyle& fallback) {
  if (ImguiStyle* style = find(name)) return *style;
  // insert reports true only when the name is new to the set, which limits the message to the
  // first miss.
  if (_reported.insert(std::string(name)).second) {
    logProblem("skin \"" + _name + "\" has no style \"" + std::string(name) + "\"; using \"" + fallback.name + "\"");
  }
  return fallback;
}

std::vector<ImguiStyle*> ImguiSkin::allStyles() {
  std::vector<ImguiStyle*> styles{&_window, &_box, &_label, &_button, &_toggle};
  for (ImguiStyle& s : _custom) styles.push_back(&s);
  return styles;
}

}  // namespace bb
