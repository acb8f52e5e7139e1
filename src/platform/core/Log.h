#pragma once
#include <functional>
#include <string_view>

namespace bb {

// Problems the player or a level designer should see (a corrupt settings
// file, a failed save) go through here, so tests can capture them and the
// headless driver can keep stderr clean for its own output.
using LogSink = std::function<void(std::string_view)>;

void logProblem(std::string_view message);

// The name problems written to stderr start with ("brickbreaker: ...").
void setProgramName(std::string_view name);

// Replaces the sink (stderr by default); returns the previous one.
LogSink setLogSink(LogSink sink);

}  // namespace bb
