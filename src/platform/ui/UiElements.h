#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace bb {

class Scene;

// What the state dump shows of one UI element.
struct UiElementState {
  std::string path;                   // "HUD Canvas/PausePopup/PlayButton"
  bool shown = false;                 // see RectTransform::shown
  std::optional<bool> interactable;   // elements with a Button
  std::optional<std::string> text;    // elements with a Text
  std::optional<std::string> sprite;  // elements with an Image showing a sprite
  std::optional<Rect> rect;           // where it is on screen (pixels), while shown
};

UiElementState describeElement(const UiElement& element);

// The element at a path of object names from the top of the hierarchy,
// active or not; null when there is none (or it has no RectTransform). With
// two objects of one name at a level, the first that leads to the rest wins.
UiElement* findUiElement(const Scene& scene, std::string_view path);

// Every element of every root canvas' tree in the scene (hidden ones
// included), trees in the order their canvas objects were made, each
// depth-first.
std::vector<UiElementState> listUiElements(const Scene& scene);

}  // namespace bb
