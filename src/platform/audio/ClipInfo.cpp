/*
 * Reads a sound file's format and length through vorbisfile. readClipInfo opens the stream in a
 * VorbisFile, which closes it on return, and fills a ClipInfo only after the header values and
 * frame count have been checked. Failures go through fail, which stores the reason if the caller
 * wants it and returns an empty result.
 */
#include "platform/audio/ClipInfo.h"

// Only ov_fopen is used; the header's static callback tables would be unused.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace bb {
namespace {

std::optional<ClipInfo> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

std::string openError(int code, const std::string& path) {
  switch (code) {
    case OV_FALSE:
      return "cannot open " + path;
    case OV_EREAD:
      return "cannot read " + path;
    case OV_ENOTVORBIS:
      return path + " is not an Ogg Vorbis file";
    case OV_EVERSION:
      return path + " has an unsupported Vorbis version";
    case OV_EBADHEADER:
      return path + " has a broken Vorbis header";
    default:
      return path + " cannot be decoded (Vorbis error " + std::to_string(code) + ")";
  }
}

// An opened stream, closed on every way out.
class VorbisFile {
 public:
  explicit VorbisFile(const std::string& path) : _result(ov_fopen(path.c_str(), &_file)) {}
  ~VorbisFile() {
    if (_result == 0) ov_clear(&_file);
  }
  // A copy would clear the same stream a second time.
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  int result() const { return _result; }
  OggVorbis_File* get() { return &_file; }

 private:
  // Must stay declared before _result: members are initialised in this order, and opening the file
  // for _result fills _file, which a later {} would wipe.
  OggVorbis_File _file{};
  int _result;
};

}  // namespace

std::optional<ClipInfo> readClipInfo(const std::string& path, std::string* error) {
  VorbisFile file(path);
  if (file.result() != 0) return fail(error, openError(file.result(), path));
  const vorbis_info* info = ov_info(file.get(), -1);
  const ogg_int64_t frames = ov_pcm_total(file.get(), -1);
  // A rate of 0 must be turned away here, as the length below divides by it.
  if (!info || info->channels <= 0 || info->rate <= 0) return fail(error, path + " has an invalid Vorbis header");
  if (frames < 0) return fail(error, path + " has no readable length");

  ClipInfo clip;
  clip.channels = info->channels;
  clip.sampleRate = static_cast<int>(info->rate);
  clip.frames = static_cast<uint64_t>(frames);
  // 66150 frames at 44100 per second give 1.5 seconds. The division is in double because a float
  // cannot hold every whole number above 16777216.
  clip.lengthSeconds = static_cast<float>(static_cast<double>(frames) / static_cast<double>(info->rate));
  return clip;
}

}  // namespace bb
