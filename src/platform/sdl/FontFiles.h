#pragma once
#include <string>

namespace bb {

// An installed font's file as fontconfig knows it, or (path empty) why there
// is none.
struct FontFile {
  std::string path;
  std::string error;
};

// The file of `family` in its regular or bold weight. Fontconfig always
// offers something; anything but the family and weight asked for counts as
// missing, so text never silently comes out in another font.
FontFile findFontFile(const std::string& family, bool bold);

}  // namespace bb
