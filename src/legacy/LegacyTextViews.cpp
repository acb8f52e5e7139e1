/*
 * Switches the screen text on a view's own object on or off at start; an object without one is
 * left alone.
 */
#include "legacy/LegacyTextViews.h"

#include "platform/core/GameObject.h"
#include "platform/imgui/ScreenText.h"

namespace bb {
namespace {
void showOwnText(const GameObject& object, bool shown) {
  if (ScreenText* text = object.getComponent<ScreenText>()) text->setEnabled(shown);
}
}  // namespace

void LivesView::onStart() { showOwnText(gameObject(), true); }
void ScoreView::onStart() { showOwnText(gameObject(), true); }
void NewHiScore::onStart() { showOwnText(gameObject(), false); }

}  // namespace bb
