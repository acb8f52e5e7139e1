#pragma once
#include <string>

namespace bb {

class Engine;

// Clicks the UI element at `path` in the running scene as a player would;
// false when it is missing, hidden or not interactable.
bool pressUiElement(Engine& engine, const std::string& path);

}  // namespace bb
