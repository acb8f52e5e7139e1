#pragma once
#include <cstdint>
#include <string>

#include "platform/render/RenderTypes.h"
#include "platform/ui/Graphic.h"

namespace bb {

// A label: UTF-8 text (line breaks allowed) drawn inside the element's
// rectangle through the render backend's text cache. Sizes are canvas units
// and scale with the canvas and the element.
//
// Properties:
//   text             string  ""
//   font             enum    Sans          Sans | SansBold | Mono
//   fontSize         int     14            canvas units
//   color            Color   (0.196, 0.196, 0.196, 1)
//   alignment        enum    UpperLeft     UpperLeft | UpperCenter |
//                                          UpperRight | MiddleLeft |
//                                          MiddleCenter | MiddleRight |
//                                          LowerLeft | LowerCenter | LowerRight
//   wrap             bool    true          break lines at words to fit the
//                                          width; off: one line per '\n'
//   bestFit          bool    false         shrink (never grow) from fontSize
//                                          until the text fits the rectangle
//   minSize          int     10            the smallest bestFit size
//   outline          bool    false         a ring around the glyphs
//   outlineColor     Color   (0, 0, 0, 0.5)
//   outlineDistance  float   1             canvas units
//   shadow           bool    false         a copy drawn behind, shifted
//   shadowColor      Color   (0, 0, 0, 0.5)
//   shadowDistance   Vec2    (1, -1)       canvas units, y up
//   raycastTarget    bool    true          (Graphic)
//   enabled          bool    true          (UiComponent) off hides the text
class Text : public Graphic {
 public:
  enum class Alignment {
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

  Text() : Graphic({0.196f, 0.196f, 0.196f, 1}) {}

  const std::string& text() const { return _text; }
  void setText(std::string text);
  FontFace font() const { return _font; }
  void setFont(FontFace font) { change(_font, font); }
  int fontSize() const { return _fontSize; }
  void setFontSize(int size) { change(_fontSize, size); }
  Alignment alignment() const { return _alignment; }
  void setAlignment(Alignment alignment) { _alignment = alignment; }
  bool wrap() const { return _wrap; }
  void setWrap(bool on) { change(_wrap, on); }
  bool bestFit() const { return _bestFit; }
  void setBestFit(bool on) { change(_bestFit, on); }
  int minSize() const { return _minSize; }
  void setMinSize(int size) { change(_minSize, size); }

  bool outline() const { return _outline; }
  void setOutline(bool on) { _outline = on; }
  Color outlineColor() const { return _outlineColor; }
  void setOutlineColor(Color color) { _outlineColor = color; }
  float outlineDistance() const { return _outlineDistance; }
  void setOutlineDistance(float distance) { _outlineDistance = distance; }
  bool shadow() const { return _shadow; }
  void setShadow(bool on) { _shadow = on; }
  Color shadowColor() const { return _shadowColor; }
  void setShadowColor(Color color) { _shadowColor = color; }
  Vec2 shadowDistance() const { return _shadowDistance; }
  void setShadowDistance(Vec2 distance) { _shadowDistance = distance; }

  // The size (canvas units) the text was last drawn at: fontSize, or less
  // when bestFit shrank it.
  int shownFontSize() const { return _bestFit && _fit.size > 0 ? _fit.size : _fontSize; }

  // The style the text is drawn with at `pixelsPerUnit` output pixels per
  // canvas unit, for a box `boxWidth` pixels wide (used for wrapping).
  TextStyle style(float pixelsPerUnit, float boxWidth, int size) const;

  void draw(RenderBackend& backend, const UiDrawContext& context) override;
  std::optional<std::string> shownText() const override { return _text; }

 private:
  template <class T>
  void change(T& slot, T value) {
    if (slot == value) return;
    slot = value;
    ++_revision;
  }
  int fittedSize(RenderBackend& backend, Rect box, float pixelsPerUnit);

  std::string _text;
  FontFace _font = FontFace::Sans;
  int _fontSize = 14;
  Alignment _alignment = Alignment::UpperLeft;
  bool _wrap = true;
  bool _bestFit = false;
  int _minSize = 10;
  bool _outline = false;
  Color _outlineColor{0, 0, 0, 0.5f};
  float _outlineDistance = 1;
  bool _shadow = false;
  Color _shadowColor{0, 0, 0, 0.5f};
  Vec2 _shadowDistance{1, -1};

  // Best-fit result, kept until the text, its settings or its box change.
  uint64_t _revision = 1;
  struct Fit {
    uint64_t revision = 0;
    float boxW = -1, boxH = -1, pixelsPerUnit = -1;
    int size = 0;
  };
  Fit _fit;
};

}  // namespace bb
