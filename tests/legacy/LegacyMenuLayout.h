/*
 * Computes, from a screen size alone, where the older menu's boxes, labels and buttons are
 * expected on its title, selector, information and text windows. The buttons of each window are
 * derived from one of its boxes, so a changed box moves them too. The results can be compared with
 * drawn rectangles or clicked on as they are.
 */
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Services.h"

namespace bb::test {

// The older menu's rectangles, worked out from the screen size and the
// legacy skin's borders (window 24, box 16) the way the old screens lay
// them out, in screen pixels (the full-screen window sits at 5, 5). The
// divisions the old code made on integers are written with ints.
struct LegacyMenuLayout {
  static constexpr float kWindowBorder = 24;
  static constexpr float kBoxBorder = 16;

  explicit LegacyMenuLayout(Screen screen) : wi(screen.width), hi(screen.height) {}

  int wi, hi;
  float w() const { return static_cast<float>(wi); }
  float h() const { return static_cast<float>(hi); }
  // Moves a rectangle from the window's frame to the screen's. Apply it once only: whatever is
  // derived from a box below is already shifted.
  static Rect onScreen(Rect r) { return {r.x + 5, r.y + 5, r.w, r.h}; }

  Rect window() const { return {5, 5, w() - 10, h() - 10}; }

  // Title window.
  float s() const { return static_cast<float>(wi / 2) / 5; }
  // Five button sides wide and two high plus 10, which leaves 5 above and below the two rows. At
  // 1280 x 720 the side is 640 / 5 = 128, and the box is 640 x 266 at 325, 365.
  Rect titleBox() const {
    return onScreen({static_cast<float>(wi / 4), static_cast<float>(hi / 2), static_cast<float>(wi / 2), 2 * s() + 10});
  }
  Rect titleLabel() const { return onScreen({24, 24, w() - 72, static_cast<float>(hi / 2) - 24}); }
  Rect versionLabel() const {
    const Rect b = titleBox();
    return {b.x, b.y + b.h + 10, b.w, 30};
  }
  // play, help, info, quit, music, sound
  std::vector<Rect> titleButtons() const {
    const Rect b = titleBox();
    const float k = s();
    const auto at = [&](float column, float row) { return Rect{b.x + column * k, b.y + 5 + row * k, k, k}; };
    return {at(0.5f, 0), at(1.5f, 0), at(2.5f, 0), at(3.5f, 0), at(1.5f, 1), at(2.5f, 1)};
  }

  // Level selector.
  float c() const { return (w() - 48) / 6; }
  // The 0.625 c() kept free below is the side of a selectorRow() button (5 c() * 0.125), so that
  // row touches the box's lower edge.
  Rect selectorBox() const {
    return onScreen({static_cast<float>(wi / 2) - 2.5f * c(), h() - 24 - 2 * c() - 0.625f * c(), 5 * c(), 2 * c()});
  }
  Rect selectorLabel() const {
    const Rect b = selectorBox();
    const float y = b.y - 5;  // back in the window's frame
    // At 1280 x 720 y is 157, which leaves 133 above the box: the label starts 53.2 down that
    // space and is 66.5 high.
    return {b.x, 5 + (y - 24) / 2.5f, b.w, (y - 24) / 2};
  }
  Rect levelButton(int level) const {
    const Rect b = selectorBox();
    if (level <= 5) return {b.x + static_cast<float>(level - 1) * c(), b.y, c(), c()};
    if (level <= 10) return {b.x + static_cast<float>(level - 6) * c(), b.y + c(), c(), c()};
    return {b.x + static_cast<float>(level - 11) * c(), b.y, c(), c()};
  }
  // back, previous page, page, next page, quit
  std::vector<Rect> selectorRow() const {
    const Rect b = selectorBox();
    const float k = b.w * 0.125f;
    const float y = 5 + h() - 24 - k;
    return {{b.x, y, k, k},
            {b.x + 2.5f * k, y, k, k},
            {b.x + 3.5f * k, y, k, k},
            {b.x + 4.5f * k, y, k, k},
            {b.x + b.w - k, y, k, k}};
  }

  // Level information.
  float u() const { return c() * 5 * 0.125f; }
  Rect infoHeader() const { return onScreen({24, 24, w() - 10 - 48, h() / 10}); }
  // The height leaves room for a row of buttons u() high beneath, which ends 24 above the window's
  // lower edge.
  Rect description() const {
    return onScreen({24, 24 + h() / 10, 0.5f * w() - 5 - 24, h() - 48 - h() / 10 - 10 - u()});
  }
  Rect scoreLabel() const {
    const Rect d = description();
    return {d.x + 16, d.y + d.h - 0.5f * u() - 16, d.w - 32, 0.5f * u()};
  }
  Rect starLabel() const {
    const Rect s = scoreLabel();
    return {s.x, s.y - (u() / 3) * 2 - 10, s.w, (u() / 3) * 2};
  }
  // back, home, previous, next
  std::vector<Rect> infoButtons() const {
    const Rect d = description();
    const float y = d.y + d.h;
    return {{d.x, y, u(), u()},
            {d.x + u(), y, u(), u()},
            {d.x + d.w - 2 * u(), y, u(), u()},
            {d.x + d.w - u(), y, u(), u()}};
  }
  Rect screenshotBox() const {
    const Rect d = description();
    return {d.x + d.w + 5, d.y, 0.5f * w() - 10 - 24, d.h};
  }
  Rect screenshotLabel() const {
    const Rect p = screenshotBox();
    return {p.x + 16, p.y + 16, p.w - 32, 0.5f * p.h};
  }
  Rect playButton() const {
    const Rect p = screenshotBox();
    return {p.x, p.y + p.h, p.w, u()};
  }

  // Help and information.
  float backSide() const { return static_cast<float>(wi / 10) - 5.5f; }
  Rect textHeading() const { return onScreen({24, 24, w() - 10 - 48, static_cast<float>(hi / 10)}); }
  // The top takes a float tenth of the height, the size an integer one: 76.8 and 76 on a height of
  // 768, but equal at 720 and 600.
  Rect textBox() const {
    return onScreen({24, 24 + h() / 10, w() - 10 - 48, h() - 48 - static_cast<float>(hi / 10) - backSide() - 10});
  }
  Rect textBack() const {
    const Rect b = textBox();
    return {b.x, b.y + b.h, backSide(), backSide()};
  }
};

}  // namespace bb::test
