#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace bb::test {

// The UI element at `path` in a state dump (`--dump`), or an empty object
// and a test failure when the dump has none.
inline nlohmann::json uiElement(const nlohmann::json& state, const std::string& path) {
  for (const auto& element : state["ui"]) {
    if (element["path"] == path) return element;
  }
  ADD_FAILURE() << path << " is not in the UI";
  return {};
}

}  // namespace bb::test
