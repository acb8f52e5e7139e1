#pragma once
#include <string>

namespace bb {

// The folder of the running program ("" if unknown), with a trailing slash.
std::string executableFolder();
// The player's data folder for this game, created if needed ("" if none).
std::string userDataFolder();

}  // namespace bb
