/*
 * Turns a font family and weight into a file path, from a fixed table in the browser build and by
 * asking fontconfig in the others. In both, a miss is an empty path with an error text, not an
 * exception. FontPrefetch is common to both builds: it hands a list of faces to std::async, and
 * its first find() collects the answers.
 */
#include "platform/sdl/FontFiles.h"

#include "platform/sdl/SdlStartup.h"

#ifdef __EMSCRIPTEN__
// The page has no fontconfig: the content package carries the fonts the
// game names (scripts/web.sh puts them at /fonts).
#include <array>
#include <filesystem>
#include <utility>

namespace bb {

FontFinder::FontFinder() : _config(nullptr) {}
FontFinder::~FontFinder() = default;

FontFile FontFinder::find(const std::string& family, bool bold) const {
  static const std::array<std::pair<const char*, const char*>, 3> kPackaged = {{
      {"DejaVu Sans", "/fonts/DejaVuSans.ttf"},
      {"DejaVu Sans Bold", "/fonts/DejaVuSans-Bold.ttf"},
      {"DejaVu Sans Mono", "/fonts/DejaVuSansMono.ttf"},
  }};
  // Bold is part of the name here: "DejaVu Sans" in bold looks for "DejaVu Sans Bold". The
  // comparison is exact, including case.
  const std::string name = family + (bold ? " Bold" : "");
  for (const auto& [packaged, path] : kPackaged) {
    if (name == packaged && std::filesystem::is_regular_file(path)) return {path, {}};
  }
  return {{}, "the page's content package has no font \"" + name + "\""};
}

}  // namespace bb
#else
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>

namespace bb {
namespace {

// Lets unique_ptr free the patterns on each of find()'s early returns.
struct PatternFree {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8* text(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }
// Copies the characters, so the result outlives the pattern that owns them; null becomes an empty
// string.
std::string text(const FcChar8* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Fontconfig lists a font's family in several languages; any may match.
bool hasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(text(name).c_str(), family.c_str()) == 0) return true;
  }
  return false;
}

std::string missing(const std::string& family, bool bold, const std::string& offered) {
  std::string message = "fontconfig finds no font \"" + family + (bold ? " Bold" : "") + "\"";
  if (!offered.empty()) message += " (it offers \"" + offered + "\" instead)";
  return message + ": install it (Debian: fonts-dejavu-core)";
}

}  // namespace

FontFinder::FontFinder() : _config(FcInitLoadConfigAndFonts()) {}

FontFinder::~FontFinder() {
  // The configuration is null when loading failed, which find() reports as an error.
  if (_config) FcConfigDestroy(_config);
}

FontFile FontFinder::find(const std::string& family, bool bold) const {
  if (!_config) return {{}, "fontconfig cannot start, so no font can be found"};
  Pattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY, text(family));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(wanted.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  // Fontconfig requires both substitutions before a match: the configuration's rules first, then
  // defaults for whatever is still unset.
  FcConfigSubstitute(_config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());

  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(_config, wanted.get(), &result));
  if (!found) return {{}, missing(family, bold, {})};
  FcChar8* offered = nullptr;
  FcPatternGetString(found.get(), FC_FAMILY, 0, &offered);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
  // Demi-bold and heavier count as bold, so a medium face still passes as regular.
  const bool foundBold = weight >= FC_WEIGHT_DEMIBOLD;
  // The match is only the closest font. If just the regular face is installed, a request for bold
  // gets that one and is refused here, with the offered name in the message.
  if (!hasFamily(found.get(), family) || foundBold != bold) {
    return {{}, missing(family, bold, text(offered) + (foundBold ? " Bold" : ""))};
  }
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return {{}, missing(family, bold, {})};
  return {text(file), {}};
}

}  // namespace bb
#endif

namespace bb {

FontPrefetch::FontPrefetch(std::vector<Face> faces)
    : _faces(std::move(faces)), _lookups(std::async(kBesideMainThread, [wanted = _faces] {
        // The finder is made inside the task so that loading the configuration happens there too.
        // The task works on its own copy of the faces and shares no member with the object.
        const FontFinder finder;
        std::vector<FontFile> files;
        for (const Face& face : wanted) files.push_back(finder.find(face.family, face.bold));
        return files;
      })) {}

std::optional<FontFile> FontPrefetch::find(const std::string& family, bool bold) {
  // get() waits for the task and leaves the future invalid, so later calls skip this and use
  // _files.
  if (_lookups.valid()) _files = _lookups.get();
  for (size_t i = 0; i < _faces.size() && i < _files.size(); ++i) {
    if (_faces[i].family == family && _faces[i].bold == bold) return _files[i];
  }
  return std::nullopt;
}

}  // namespace bb
