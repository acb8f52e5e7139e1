#pragma once
#include <string>
#include <string_view>

namespace bb {

// Writes `bytes` to `path` ("-": standard output), checking every step up
// to the close, so a full disk, a missing folder or a closed pipe is never
// taken for success. On failure logs "<path>: cannot be written: <reason>"
// and returns false.
bool writeOutputFile(const std::string& path, std::string_view bytes);

}  // namespace bb
