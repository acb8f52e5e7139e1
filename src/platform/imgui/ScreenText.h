#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiLayout.h"
#include "platform/imgui/ImguiStyle.h"
#include "platform/render/RenderTypes.h"

namespace bb {

class ImguiSystem;
class RenderBackend;

// The legacy screen-text label: one line of text (line breaks allowed) at a
// point of the screen given as a fraction of its size, drawn by the
// immediate-mode interface under its widgets. The object's transform is
// not used.
//
// Properties:
//   text              string  ""
//   font              enum    Sans         Sans | SansBold | Mono
//   fontSize          int     16           screen pixels
//   color             Color   (1, 1, 1, 1)
//   anchor            enum    UpperLeft    the point of the text placed at the
//                                          position: UpperLeft | UpperCenter |
//                                          UpperRight | MiddleLeft |
//                                          MiddleCenter | MiddleRight |
//                                          LowerLeft | LowerCenter | LowerRight
//   alignment         enum    Left         Left | Center | Right (lines of a
//                                          text with line breaks)
//   viewportPosition  Vec2    (0.5, 0.5)   0..1 of the screen, origin at the
//                                          lower-left corner, y up
//   pixelOffset       Vec2    (0, 0)       screen pixels added, x right, y up
//   enabled           bool    true         off: not drawn
class ScreenText : public Component {
 public:
  ~ScreenText() override;

  const std::string& text() const { return _text; }
  void setText(std::string text) { _text = std::move(text); }
  FontFace font() const { return _font; }
  void setFont(FontFace font) { _font = font; }
  int fontSize() const { return _fontSize; }
  void setFontSize(int size) { _fontSize = size; }
  Color color() const { return _color; }
  void setColor(Color color) { _color = color; }
  ImguiAlign anchor() const { return _anchor; }
  void setAnchor(ImguiAlign anchor) { _anchor = anchor; }
  TextAlign alignment() const { return _alignment; }
  void setAlignment(TextAlign alignment) { _alignment = alignment; }
  Vec2 viewportPosition() const { return _viewportPosition; }
  void setViewportPosition(Vec2 position) { _viewportPosition = position; }
  Vec2 pixelOffset() const { return _pixelOffset; }
  void setPixelOffset(Vec2 offset) { _pixelOffset = offset; }
  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled) { _enabled = enabled; }

  // Where the text goes on a screen of `screen` pixels (y down), given its
  // measured size.
  Rect placement(Screen screen, Vec2 size) const;
  void draw(RenderBackend& backend, Screen screen, ImguiScale scale) const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::string _text;
  FontFace _font = FontFace::Sans;
  int _fontSize = 16;
  Color _color{1, 1, 1, 1};
  ImguiAlign _anchor = ImguiAlign::UpperLeft;
  TextAlign _alignment = TextAlign::Left;
  Vec2 _viewportPosition{0.5f, 0.5f};
  Vec2 _pixelOffset{};
  bool _enabled = true;
  ImguiSystem* _system = nullptr;
};

}  // namespace bb
