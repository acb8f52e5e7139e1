#pragma once
#include <string>
#include <vector>

#include "platform/store/StoreValues.h"

namespace bb {

class Engine;
class GameObject;

// One sound the game played, with the behaviour field of its audio source
// (e.g. "plink2"; empty when no behaviour names the source).
struct PlayedSound {
  int frame;
  std::string kind;  // "play", "oneshot", "stop"
  std::string clip;
  std::string object;
  std::string source;
};

// The JSON written by --dump (format in docs/headless.md).
std::string stateDumpJson(Engine& engine, const std::vector<PlayedSound>& sounds);
// The store's values as a JSON object of key: value, for --print-store.
std::string storeJson(const StoreValues& values);
// "Parent/Child" names from the root.
std::string objectPath(const GameObject& object);

}  // namespace bb
