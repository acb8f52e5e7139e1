// art/sprites.json as the content library reads it when it scans the art,
// over a few sprites (PNG headers only, which is all the scan reads).
#include "FuzzSupport.h"
#include "platform/content/ContentLibrary.h"

namespace {

const bb::fuzz::ScratchFolder& folder() {
  static const bb::fuzz::ScratchFolder scratch = [] {
    bb::fuzz::quietProblems();
    bb::fuzz::ScratchFolder made("sprites");
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
    const std::string_view header(reinterpret_cast<const char*>(png), sizeof png);
    for (const char* sprite : {"art/ball.png", "art/ui/button_blue.png", "art/imgui/box.png"})
      made.write(sprite, header);
    return made;
  }();
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bb::fuzz::ScratchFolder& scratch = folder();
  scratch.write("art/sprites.json", bb::fuzz::text(data, size));
  bb::ContentLibrary content(scratch.path());
  (void)content.load();
  return 0;
}
