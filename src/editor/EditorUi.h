#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Text.h"

namespace bb {

class Assets;
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;

// Builds the editor's retained UI in code, in the look of the game's
// menus: the panels, buttons and labels of menu.json, made from tables
// instead of by hand, since the editor lays them out anew for each shape of
// screen.
class EditorUi {
 public:
  EditorUi(Scene& scene, Assets& assets, GameObject& target) : _scene(&scene), _assets(&assets), _target(&target) {}

  // Elements are made complete but not yet created: live() creates an
  // element and everything made under it (its components start together,
  // as a scene file's do).
  static void live(RectTransform& element);

  // A plain element under `parent` (null: a root), pinned by its lower-left
  // corner at `at` (canvas units from the parent's lower left), `size` big.
  RectTransform& element(RectTransform* parent, std::string name, Vec2 at, Vec2 size);
  // An element with a picture (a sprite of the art, sliced when `sliced`),
  // or a plain colour when `sprite` is empty.
  Image& image(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string_view sprite, Color color,
               bool sliced = false);
  Text& text(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string text, int fontSize,
             Text::Alignment alignment = Text::Alignment::MiddleCenter, Color color = kLight);
  // A button calling the editor's method `method` (with `argument`), on the
  // game's blue button, with a caption and/or an icon sprite.
  Button& button(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string caption,
                 std::string_view method, std::optional<int> argument = {}, std::string_view icon = {});

  // A button whose face is a picture of the art (a brick, a pickup), or a
  // plain colour when `sprite` is empty (a text box).
  Button& pictureButton(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string_view sprite,
                        Color color, std::string_view method, std::optional<int> argument = {});

  Assets& assets() { return *_assets; }

  static constexpr Color kLight{0.92f, 0.94f, 1, 1};
  static constexpr Color kDim{0.72f, 0.77f, 0.93f, 1};

 private:
  Scene* _scene;
  Assets* _assets;
  GameObject* _target;
};

}  // namespace bb
