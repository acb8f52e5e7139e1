/*
 * Looks up UI elements by object path and takes snapshots of their state. findUiElement() matches
 * the first name against parentless objects and leaves the rest of the path to findBelow().
 * listUiElements() starts at the root canvases, and listTree() describes each element on the way
 * down.
 */
#include "platform/ui/UiElements.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace bb {
namespace {

// Backtracks: for "Panel/Title" with two children named Panel, the second is tried when the first
// has no Title below it. An empty rest means the whole path has matched.
GameObject* findBelow(GameObject& object, std::string_view rest) {
  if (rest.empty()) return &object;
  const size_t slash = rest.find('/');
  const std::string_view name = rest.substr(0, slash);
  const std::string_view after = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  for (Transform* child : object.transform().children()) {
    if (child->gameObject().name() != name) continue;
    if (GameObject* found = findBelow(child->gameObject(), after)) return found;
  }
  return nullptr;
}

void listTree(const GameObject& object, std::vector<UiElementState>& out) {
  const auto* rect = object.getComponent<RectTransform>();
  // An object without a RectTransform ends its branch, so elements below it are not listed either.
  if (!rect) return;
  out.push_back(describeElement(*rect));
  for (const Transform* child : object.transform().children()) listTree(child->gameObject(), out);
}

}  // namespace

UiElementState describeElement(const UiElement& element) {
  UiElementState state;
  state.path = element.path();
  state.shown = element.shown();
  if (state.shown) state.rect = element.screenRect();
  const GameObject& object = element.gameObject();
  if (const auto* button = object.getComponent<Button>()) state.interactable = button->interactable();
  for (const Graphic* graphic : object.getComponents<Graphic>()) {
    // The first graphic that reports a text or sprite wins; later ones fill only what is still
    // unset.
    if (!state.text) state.text = graphic->shownText();
    if (!state.sprite) state.sprite = graphic->shownSprite();
  }
  return state;
}

UiElement* findUiElement(const Scene& scene, std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos) {
    return nullptr;  // every name of the path must be there
  }
  const size_t slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& object : scene.objects()) {
    if (object->transform().parent() || object->name() != top) continue;
    if (GameObject* found = findBelow(*object, rest)) {
      // A match without a RectTransform does not end the search: the next top-level object of that
      // name gets its turn.
      if (auto* rect = found->getComponent<RectTransform>()) return rect;
    }
  }
  return nullptr;
}

std::vector<UiElementState> listUiElements(const Scene& scene) {
  std::vector<UiElementState> out;
  for (const auto& object : scene.objects()) {
    const auto* canvas = object->getComponent<Canvas>();
    if (canvas && canvas->isRoot()) listTree(*object, out);
  }
  return out;
}

}  // namespace bb
