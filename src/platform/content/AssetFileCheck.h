#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/content/Problems.h"

namespace bb {

// Why a PNG file would not load, read as far as its end without decoding
// the pixels: the signature, a first IHDR with a size, every chunk whole
// and matching its checksum, image data, and the closing IEND. A file cut
// short or damaged anywhere fails here rather than drawing as nothing.
// Empty when it is sound.
std::optional<std::string> pngFileProblem(const std::filesystem::path& path);

// Why an Ogg file is not whole: every page complete up to the end of the
// file, the last one marking the end of the stream. Empty when it is.
std::optional<std::string> oggFileProblem(const std::filesystem::path& path);

// Every image under art/ and every sound under audio/ of the content root,
// each problem as "<art/...png>: /: <what>".
void checkArtAndSoundFiles(const std::filesystem::path& root, Problems& problems);

}  // namespace bb
