#pragma once
#include <string>
#include <vector>

namespace bb {

// The whole program: command line in, exit code out (0 fine, 1 a content
// or run-time failure, 2 a bad command line).
int gameMain(const std::vector<std::string>& args);

}  // namespace bb
