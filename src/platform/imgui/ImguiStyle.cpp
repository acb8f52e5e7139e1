/*
 * Maps a widget state to the matching look inside the style, returned by reference so the
 * non-const overload can edit it; values outside the enum get the normal look.
 */
#include "platform/imgui/ImguiStyle.h"

namespace bb {

const ImguiStyleState& ImguiStyle::state(ImguiWidgetState s) const {
  switch (s) {
    case ImguiWidgetState::Normal:
      return normal;
    case ImguiWidgetState::Hover:
      return hover;
    case ImguiWidgetState::Active:
      return active;
    case ImguiWidgetState::OnNormal:
      return onNormal;
    case ImguiWidgetState::OnHover:
      return onHover;
    case ImguiWidgetState::OnActive:
      return onActive;
  }
  return normal;
}

}  // namespace bb
