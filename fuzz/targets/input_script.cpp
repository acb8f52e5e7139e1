// Input scripts as --input reads them.
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "platform/runtime/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto script = bb::InputScript::parse(std::string(bb::fuzz::text(data, size)), "fuzz.txt", 1.f / 60.f, error);
  if (script) {
    // The driver asks for every frame up to the last one; the first few
    // hundred cover what a short input can schedule.
    for (int64_t frame = 0; frame <= std::min<int64_t>(script->lastFrame(), 300); ++frame) (void)script->at(frame);
  }
  return 0;
}
