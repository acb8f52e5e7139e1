#pragma once
#include <string>
#include <vector>

namespace bb {

class Engine;
class GameObject;
class SettingsStore;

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
// The store as a JSON object of key: value, for --print-store and the dump.
std::string storeJson(const SettingsStore& store);
// "Parent/Child" names from the root.
std::string objectPath(const GameObject& object);

}  // namespace bb
