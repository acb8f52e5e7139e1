#pragma once
#include <string>

namespace bb {

// The folder of the running program ("" if unknown), with a trailing slash.
std::string executableFolder();
// The player's data folder for the game `app` of `organisation`, created
// if needed ("" if none).
std::string userDataFolder(const std::string& organisation, const std::string& app);

}  // namespace bb
