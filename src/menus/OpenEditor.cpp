/*
 * Loads the editor scene after a short blocking wait; a missing application or scene service skips
 * only its own step.
 */
#include "menus/OpenEditor.h"

#include "platform/core/Services.h"

namespace bb {
namespace {

constexpr const char* kEditorScene = "editor";
constexpr int kButtonWaitMs = 50;

}  // namespace

void OpenEditor::open() {
  if (services().app) services().app->blockingWait(kButtonWaitMs);
  if (services().scenes) services().scenes->loadScene(kEditorScene);
}

}  // namespace bb
