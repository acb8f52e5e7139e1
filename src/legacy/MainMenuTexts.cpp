// The help and information windows, twins that differ in their texts.
#include <string>

#include "legacy/MainMenu.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiContext.h"

namespace bb {
namespace {

constexpr int kBackWaitMs = 50;

constexpr char kPhoneControls[] =
    "You control the paddle with swipe gestures. Note, that you can swipe any part of the screen so you don't have "
    "to block your view with your fingers.";
constexpr char kDesktopControls[] = "You control the paddle with left/right arrow keys. ";
// Starts with a blank line, so it can follow either controls text as a paragraph of its own.
constexpr char kScoringAndRating[] =
    "\n\nThe score for breaking a brick is affected by the number of balls in the play and how many bricks the ball "
    "in question has broken without touching the paddle.\n\nYou need to have at least 4 lives left and reach the "
    "target score to be eligible for a 3-star rating. For 2 stars, you need to have at least 3 lives left and reach "
    "half of the target score. 1-star rating is achieved with 1/3rd of the target score.";

constexpr char kAbout[] =
    "Thank you to everyone who shares royalty-free and public-domain graphics, sounds and music: this game uses "
    "them throughout.\n\n"
    "Special thanks to the author of the puzzle-game art pack whose pieces became the bricks, pickups and the rest "
    "of the in-level graphics.\n\n"
    "Programming and game design: Ilvo / Tessaloo Games. Find us at www.tessaloo.example and say hello at "
    "@tessaloogames on the social networks.\n\n"
    "And thank you to our testers, who played the levels over and over until they were just right!";

}  // namespace

// The first part is made a std::string because two character arrays cannot be joined with a plus.
std::string MainMenu::helpText() const {
  return std::string(androidBuild ? kPhoneControls : kDesktopControls) + kScoringAndRating;
}

const char* MainMenu::aboutText() { return kAbout; }

// `shown` refers to the caller's own flag, help or info, so clearing it closes whichever of the
// two is being drawn. The title returns on the next pass if no other flag is set.
void MainMenu::textWindow(Pass& p, const char* heading, const std::string& text, bool& shown) {
  ImguiContext& gui = p.gui;
  ImguiStyle& label = p.skin.label();
  // Label and box styles are shared with the other windows, which leave their own alignment and
  // size behind, so they are set here each time.
  label.alignment = ImguiAlign::MiddleCenter;
  label.fontSize = p.hi / 20;
  gui.label({p.bl, p.bt, p.w - 10 - 2 * p.bl, static_cast<float>(p.hi / 10)}, heading);

  p.skin.box().alignment = ImguiAlign::UpperLeft;
  // The height is what remains after the heading, the back button and 10 spare pixels. On 1280 by
  // 720 with borders of 10, the box runs from 82 to 577.5 and the button below it ends at 700.
  const Rect box{p.bl, p.bt + p.h / 10, p.w - 10 - 2 * p.bl,
                 p.h - 2 * p.bt - static_cast<float>(p.hi / 10) - _buttonHeight - 10};
  gui.box(box, text);

  if (orBack(gui.button({box.x, box.y + box.h, _buttonWidth, _buttonHeight}, prevMenuButton))) {
    playPlonk();
    services().app->blockingWait(kBackWaitMs);
    shown = false;
  }
}

}  // namespace bb
