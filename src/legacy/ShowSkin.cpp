/*
 * Lays a skin's styles out as a grid of toggles and keeps each one's value between passes.
 */
#include "legacy/ShowSkin.h"

#include <algorithm>
#include <cmath>

#include "platform/imgui/ImguiContext.h"
#include "platform/imgui/ImguiSkin.h"

namespace bb {

void ShowSkin::describe(ClassBuilder<ShowSkin>& c) { c.field("customSkin", &ShowSkin::customSkin); }

Rect ShowSkin::toggleRect(Screen screen, int index) {
  const float usable = static_cast<float>(screen.width) - 2 * kMargin;
  // Rounding up keeps toggles within the widest size: a 1280 screen gives 4.66, so 5 columns of
  // 241.6. At least one column avoids a division by zero.
  const int columns = std::max(1, static_cast<int>(std::ceil((usable + kGap) / (kWidestToggle + kGap))));
  const float width = (usable - static_cast<float>(columns - 1) * kGap) / static_cast<float>(columns);
  const int row = index / columns, column = index % columns;
  return {kMargin + static_cast<float>(column) * (width + kGap),
          kMargin + static_cast<float>(row) * (kToggleHeight + kGap), width, kToggleHeight};
}

void ShowSkin::onInterface(ImguiContext& gui) {
  gui.useSkin(customSkin);
  const std::vector<ImguiStyle*> styles = gui.skin().allStyles();
  // Values go by position; newly added ones start switched off.
  _on.resize(styles.size(), 0);
  for (size_t i = 0; i < styles.size(); ++i) {
    const Rect rect = toggleRect(gui.screen(), static_cast<int>(i));
    _on[i] = gui.toggle(rect, _on[i] != 0, styles[i]->name, *styles[i]) ? 1 : 0;
  }
}

}  // namespace bb
