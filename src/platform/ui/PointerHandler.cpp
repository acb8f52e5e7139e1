/*
 * Tells whether a control can be pressed; one without a RectTransform cannot.
 */
#include "platform/ui/PointerHandler.h"

#include "platform/ui/RectTransform.h"

namespace bb {

bool PointerHandler::live() const {
  const RectTransform* rect = rectTransform();
  return enabled() && rect && rect->shown();
}

}  // namespace bb
