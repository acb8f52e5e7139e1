/*
 * Makes UI elements in code, each as a scene object with a RectTransform and the components it
 * needs. The makers build on one another: element() places, image() and text() add something to
 * show, and the two button makers turn an image into something that can be pressed. A press is
 * bound to a method name on the one target object given at construction. Nothing starts until
 * live() is called on an element above what was made.
 */
#include "editor/EditorUi.h"

#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bb {

void EditorUi::live(RectTransform& element) { element.gameObject().runCreate(); }

RectTransform& EditorUi::element(RectTransform* parent, std::string name, Vec2 at, Vec2 size) {
  GameObject& object = _scene->createObject(std::move(name));
  if (parent) object.transform().setParent(&parent->gameObject().transform());
  auto& rect = object.addComponent<RectTransform>();
  // With both anchors and the pivot in the lower-left corner, the anchored position is where the
  // element's own lower-left corner goes, and the size delta is its full size.
  rect.setAnchorMin({0, 0});
  rect.setAnchorMax({0, 0});
  rect.setPivot({0, 0});
  rect.setAnchoredPosition(at);
  rect.setSizeDelta(size);
  return rect;
}

Image& EditorUi::image(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string_view sprite,
                       Color color, bool sliced) {
  RectTransform& rect = element(parent, std::move(name), at, size);
  auto& image = rect.gameObject().addComponent<Image>();
  if (!sprite.empty()) image.setSprite(_assets->sprite(sprite));
  if (sliced) image.setType(Image::Type::Sliced);
  image.setColor(color);
  // Plain pictures take no presses; the button makers switch this back on for their faces.
  image.setRaycastTarget(false);
  return image;
}

Text& EditorUi::text(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string content, int fontSize,
                     Text::Alignment alignment, Color color) {
  RectTransform& rect = element(parent, std::move(name), at, size);
  auto& text = rect.gameObject().addComponent<Text>();
  text.setText(std::move(content));
  text.setFontSize(fontSize);
  text.setFont(FontFace::SansBold);
  text.setAlignment(alignment);
  text.setColor(color);
  text.setRaycastTarget(false);
  // Without wrapping, a caption too long for its box shrinks from fontSize, down to 9 at the
  // least.
  text.setBestFit(true);
  text.setWrap(false);
  text.setMinSize(9);
  return text;
}

Button& EditorUi::pictureButton(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string_view sprite,
                                Color color, std::string_view method, std::optional<int> argument) {
  Image& face = image(parent, std::move(name), at, size, sprite, color);
  face.setRaycastTarget(true);
  // Art keeps its proportions inside the button; a plain colour fills the whole box.
  face.setPreserveAspect(!sprite.empty());
  auto& button = face.gameObject().addComponent<Button>();
  button.addOnClick({_target, std::string(method), argument});
  return button;
}

Button& EditorUi::button(RectTransform* parent, std::string name, Vec2 at, Vec2 size, std::string caption,
                         std::string_view method, std::optional<int> argument, std::string_view icon) {
  Image& face = image(parent, std::move(name), at, size, "ui/button_blue", {1, 1, 1, 1}, true);
  face.setRaycastTarget(true);
  RectTransform& rect = *face.gameObject().getComponent<RectTransform>();
  auto& button = face.gameObject().addComponent<Button>();
  button.addOnClick({_target, std::string(method), argument});
  // A 120 by 40 button with icon and caption gets a 30-unit icon at x 6 and a label from x 38, 78
  // wide. Without a caption, a 40 by 40 button has its 30-unit icon at (5, 5).
  const float iconSide = caption.empty() ? std::min(size.x, size.y) - 10 : size.y - 10;
  if (!icon.empty()) {
    const Vec2 iconAt = caption.empty() ? Vec2{(size.x - iconSide) / 2, 5} : Vec2{6, 5};
    Image& picture = image(&rect, "Icon", iconAt, {iconSide, iconSide}, icon, {1, 1, 1, 1});
    picture.setPreserveAspect(true);
  }
  if (!caption.empty()) {
    const float left = icon.empty() ? 4 : iconSide + 8;
    // The caption is moved away here, so the checks of whether it is empty must come before.
    text(&rect, "Label", {left, 2}, {size.x - left - 4, size.y - 4}, std::move(caption), 16);
  }
  return button;
}

}  // namespace bb
