#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiBehaviour.h"

namespace bb {

class ImguiContext;

// A page for looking at an immediate-mode skin: one toggle for every style
// of the skin (the built-in ones first, then the custom ones in file order),
// each drawn in its own style and named after it, laid out in rows across
// the screen. Clicking a toggle flips it, so its on look can be seen too.
//
// Scene-set fields:
//   customSkin  string  ""  the skin to show; an unknown name shows the
//                           built-in look (and is reported once)
class ShowSkin : public ImguiBehaviour {
 public:
  static constexpr float kMargin = 16;
  static constexpr float kGap = 10;
  static constexpr float kToggleHeight = 64;
  static constexpr float kWidestToggle = 260;

  static void describe(ClassBuilder<ShowSkin>& c);

  std::string customSkin;

  // Where the i-th toggle goes on a screen of this size: as many
  // columns as fit toggles no wider than kWidestToggle, rows from the top.
  static Rect toggleRect(Screen screen, int index);

  void onInterface(ImguiContext& gui) override;

 private:
  std::vector<char> _on;  // each toggle's value, by style
};

}  // namespace bb
