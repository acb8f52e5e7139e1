#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _FcConfig FcConfig;  // NOLINT(bugprone-reserved-identifier): fontconfig names it so

namespace bb {

// An installed font's file as fontconfig knows it, or (path empty) why there
// is none.
struct FontFile {
  std::string path;
  std::string error;
};

// Finds font files by family name. It loads a fontconfig configuration of
// its own (the costly part, done once) rather than fontconfig's global one,
// so nothing of it outlives the finder.
class FontFinder {
 public:
  FontFinder();
  ~FontFinder();
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The file of `family` in its regular or bold weight. Fontconfig always
  // offers something; anything but the family and weight asked for counts as
  // missing, so text never silently comes out in another font.
  FontFile find(const std::string& family, bool bold) const;

 private:
  [[maybe_unused]] FcConfig* _config;  // none in the browser, whose fonts come packaged
};

// Looks a few faces up on a thread of its own from the moment it is made:
// fontconfig takes milliseconds to load its configuration, which a window
// opening meanwhile hides. Asked before the lookups are done, it waits.
class FontPrefetch {
 public:
  struct Face {
    std::string family;
    bool bold = false;
  };
  explicit FontPrefetch(std::vector<Face> faces);

  // The file of a face among those asked for; nullopt for any other.
  std::optional<FontFile> find(const std::string& family, bool bold);

 private:
  std::vector<Face> _faces;
  std::future<std::vector<FontFile>> _lookups;
  std::vector<FontFile> _files;  // in the order of _faces, once the lookups are done
};

}  // namespace bb
