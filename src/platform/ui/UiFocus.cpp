#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <vector>

#include "platform/input/FocusNavigation.h"
#include "platform/input/Input.h"
#include "platform/render/FocusRing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bb {
namespace {

constexpr float kRingGap = 3;  // screen pixels

Vec2 centre(Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

struct Candidate {
  Button* button;
  Rect rect;  // screen pixels, y down
};

// In reading order.
std::vector<Candidate> candidates(UiSystem& ui, std::span<Button* const> buttons) {
  const Screen screen = ui.screen();
  std::vector<Candidate> found;
  std::vector<Rect> rects;
  for (Button* b : buttons) {
    if (!b || !b->live() || !b->interactable() || !b->navigable()) continue;
    const RectTransform* rect = b->rectTransform();
    if (!rect) continue;
    const Rect r = rect->screenRect();
    const Vec2 c = centre(r);
    const bool onScreen =
        c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(screen.width) && c.y < static_cast<float>(screen.height);
    if (!onScreen || ui.handlerAt(c) != b) continue;
    found.push_back({b, r});
    rects.push_back(r);
  }
  std::vector<Candidate> ordered;
  ordered.reserve(found.size());
  for (size_t i : readingOrder(rects)) ordered.push_back(found[i]);
  return ordered;
}

Button* defaultOf(const std::vector<Candidate>& found) {
  for (const Candidate& c : found) {
    if (c.button->defaultFocus()) return c.button;
  }
  return found.empty() ? nullptr : found.front().button;
}

}  // namespace

void UiFocus::update(const Input& input, UiSystem& ui, std::span<Button* const> buttons) {
  if (input.pointerActive()) _showing = false;
  const Input::FocusMove move = input.focusMove();
  const bool submit = input.submitDown();
  const bool keyboardUsed = move != Input::FocusMove::None || submit;

  const std::vector<Candidate> found = candidates(ui, buttons);
  auto at = std::find_if(found.begin(), found.end(), [this](const Candidate& c) { return c.button == _focused; });
  const bool moved = at == found.end() && _focused;
  if (at == found.end()) {
    // The focused button went away (a new screen or popup): a keyboard
    // player lands on the new screen's default at once.
    _focused = _showing ? defaultOf(found) : nullptr;
    at = std::find_if(found.begin(), found.end(), [this](const Candidate& c) { return c.button == _focused; });
  }

  if (moved) {
    // A key in the frame the focus jumped acts on nothing: the player
    // meant the button that went away.
  } else if (keyboardUsed && (!_showing || !_focused)) {
    // The first key shows where the focus is; only a screen's default
    // button (a dialog's default action) is pressed by it at once.
    _showing = true;
    _focused = defaultOf(found);
    if (submit && _focused && _focused->defaultFocus()) _focused->click();
  } else if (keyboardUsed) {
    if (move != Input::FocusMove::None) {
      std::vector<Rect> rects;
      for (const Candidate& c : found) rects.push_back(c.rect);
      if (auto next = focusTarget(rects, static_cast<size_t>(at - found.begin()), move)) {
        _focused = found[*next].button;
      }
    } else {
      _focused->click();
    }
  }

  _ring = {};
  if (!_showing || !_focused) return;
  // The click may have switched screens: the ring follows what is there now.
  if (const RectTransform* rect = _focused->live() ? _focused->rectTransform() : nullptr) _ring = rect->screenRect();
}

void UiFocus::draw(RenderBackend& backend, const UiDrawContext& context) const {
  if (!_showing || !_focused || _ring.w <= 0 || _ring.h <= 0) return;
  drawFocusRing(backend, _ring, context.outputScale, kRingGap);
}

void UiFocus::forget(const Button& button) {
  if (_focused == &button) _focused = nullptr;
}

}  // namespace bb
