#pragma once
#include <optional>
#include <vector>

#include "editor/EditorLevel.h"
#include "platform/core/Math.h"

namespace bb {

class Button;
class EditorUi;
class Image;
class RectTransform;
class Text;

// The drawing over the play field: the grid of half-brick cells, the
// lowest line bricks may reach, the bricks in the game's art with marks for
// their motion and pickup, the problems, the selection and the keyboard
// cursor. It is laid out in canvas units over the part of the screen where
// the world's field (walls, backdrop, paddle) is shown, world unit for
// world unit.
class EditorFieldView {
 public:
  // The part of the world the field shows: the walls and the paddle's line.
  static constexpr Rect kWorld{-17.4f, -10.f, 34.8f, 20.f};

  void build(EditorUi& ui, RectTransform& root);
  // Fits the field into `area` (canvas units), keeping its shape.
  void place(Rect area);

  struct Shown {
    const EditorLevel* level = nullptr;
    std::optional<Cell> selected;
    std::vector<Cell> problems;
    std::optional<Cell> cursor;
    std::optional<Cell> hover;  // where the pointer would draw
  };
  void show(const Shown& shown);

  // Canvas units per world unit, and the canvas rectangle of the field.
  float scale() const { return _scale; }
  Rect canvasRect() const { return _rect; }
  Vec2 worldOf(Vec2 canvas) const;
  Button& button() const { return *_button; }

 private:
  struct BrickView {
    Image* brick = nullptr;
    Image* pickup = nullptr;
    Text* motion = nullptr;
  };
  BrickView& brickView(size_t index);
  // A frame round a brick (a faint fill inside a border), for problems,
  // the selection and the cursor.
  RectTransform& mark(const char* name, Color color);
  void put(RectTransform& element, Vec2 worldCentre, Vec2 worldSize) const;

  EditorUi* _ui = nullptr;
  RectTransform* _field = nullptr;
  RectTransform* _bricksLayer = nullptr;
  Button* _button = nullptr;
  std::vector<Image*> _columnLines;
  std::vector<Image*> _rowLines;
  Image* _lowestLine = nullptr;
  std::vector<BrickView> _bricks;
  std::vector<RectTransform*> _marks;
  RectTransform* _selection = nullptr;
  RectTransform* _cursor = nullptr;
  RectTransform* _hover = nullptr;
  float _scale = 1;
  Rect _rect;
};

}  // namespace bb
