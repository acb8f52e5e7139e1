#pragma once
#include <string>

namespace bb {

// The folder of the running program ("" if unknown), with a trailing slash.
std::string executableFolder();
// The player's data folder for the game `app` of `organisation`, created
// if needed ("" if none). In a browser it is the page's IndexedDB folder.
std::string userDataFolder(const std::string& organisation, const std::string& app);

// Whether the data folder is copied out whole after each write (the
// browser's IndexedDB), so files there must be complete between writes: a
// store keeps no log beside its file.
bool userDataCopiedOut();
// Starts copying the data folder out after a write, where it is copied out.
void persistUserData();

}  // namespace bb
