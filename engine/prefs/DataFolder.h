#pragma once

#include <string>

namespace engine {

// Where the game keeps its stored data: $XDG_DATA_HOME/tenfold when that is set to an absolute path,
// otherwise $HOME/.local/share/tenfold. Empty when no home folder can be found.
std::string DefaultDataFolder();

// Creates `path` and any missing parents. False, with the reason in `error` (when given), if it cannot
// be created or exists as something other than a folder.
bool EnsureFolder(const std::string& path, std::string* error);

} // namespace engine
