#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace bb {

class Sprite;

// Where a widget's text and image sit inside its content area.
enum class ImguiAlign : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How a widget shows content that has both text and an image.
enum class ImguiImagePosition : uint8_t {
  ImageLeft,   // the image, then the text on its right
  ImageAbove,  // the image, the text below it
  ImageOnly,
  TextOnly,
};

// How an image is sized into the content area (its aspect always kept).
enum class ImguiImageScale : uint8_t {
  Shrink,  // its own pixel size, made smaller when it does not fit
  Fit,     // as large as fits, up or down
};

enum class ImguiClipping : uint8_t {
  Overflow,  // text may run past the content area
  Clip,      // text is cut at the content area
};

// Pixel insets on each side (nine-slice borders, padding).
struct ImguiOffsets {
  int left = 0, right = 0, top = 0, bottom = 0;

  static ImguiOffsets all(int n) { return {n, n, n, n}; }
  friend bool operator==(ImguiOffsets, ImguiOffsets) = default;
};

// The look of a widget in one state: a background drawn nine-sliced over
// the whole rectangle (none when null) and the text colour.
struct ImguiStyleState {
  const Sprite* background = nullptr;
  Color textColor{1, 1, 1, 1};
  friend bool operator==(const ImguiStyleState&, const ImguiStyleState&) = default;
};

// The state a widget is drawn in. Toggles that are on use the On variants.
enum class ImguiWidgetState : uint8_t { Normal, Hover, Active, OnNormal, OnHover, OnActive };

// A named look for widgets: per-state backgrounds and text colours, the
// nine-slice border of the backgrounds, the padding that gives the content
// area, the font, the alignment and how text and image share the space.
// All sizes are screen pixels; the border's pixels of the background image
// are drawn one to one, so a style's border is also the visual frame width
// that layouts can read.
//
// Styles are plain data: screens may change them between widgets (a font
// size for the screen height, an alignment for one label), and the change
// stays in the skin until changed back.
struct ImguiStyle {
  std::string name;
  ImguiStyleState normal, hover, active;
  ImguiStyleState onNormal, onHover, onActive;
  ImguiOffsets border;
  ImguiOffsets padding;
  std::optional<FontFace> font;  // unset: the skin's font
  int fontSize = 0;              // 0: the skin's font size
  ImguiAlign alignment = ImguiAlign::UpperLeft;
  ImguiImagePosition imagePosition = ImguiImagePosition::ImageLeft;
  ImguiImageScale imageScale = ImguiImageScale::Shrink;
  bool wordWrap = false;
  ImguiClipping clipping = ImguiClipping::Overflow;
  // A copy of the text drawn first, shifted by this (x right, y down); none at 0.
  Vec2 textShadowOffset{};
  Color textShadowColor{0, 0, 0, 0.5f};

  const ImguiStyleState& state(ImguiWidgetState s) const;
  ImguiStyleState& state(ImguiWidgetState s) { return const_cast<ImguiStyleState&>(std::as_const(*this).state(s)); }
};

// What a widget shows: text, an image, or both.
struct ImguiContent {
  std::string text;
  const Sprite* image = nullptr;

  ImguiContent() = default;
  ImguiContent(const char* t) : text(t) {}
  ImguiContent(std::string t) : text(std::move(t)) {}
  ImguiContent(std::string_view t) : text(t) {}
  ImguiContent(const Sprite* i) : image(i) {}
  ImguiContent(std::string t, const Sprite* i) : text(std::move(t)), image(i) {}
};

}  // namespace bb
