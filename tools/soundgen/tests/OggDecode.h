/*
 * Lets vorbisfile read an in-memory byte vector through callbacks that share one read position,
 * then collects the decoded floats per channel until the stream ends. A stream that can't be
 * opened or decoded throws std::runtime_error, so a test never gets partial audio.
 */
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "soundgen/dsp/Signal.h"

namespace bb::soundgen::test {

// Decodes an Ogg Vorbis stream held in memory, one signal per channel, as a
// player would hear it.
inline std::vector<Mono> decodeOgg(const std::vector<std::uint8_t>& bytes) {
  struct Source {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
  } source{&bytes};
  // Value-initialised so that close_func stays null: ov_clear then leaves the source alone, which
  // is a local and needs no closing.
  ov_callbacks callbacks{};
  callbacks.read_func = [](void* out, std::size_t size, std::size_t count, void* data) -> std::size_t {
    auto* s = static_cast<Source*>(data);
    // Clamped to the bytes left, so a read at the end returns 0, which vorbisfile takes as end of
    // stream.
    const std::size_t n = std::min(size * count, s->bytes->size() - s->at);
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
    return size == 0 ? 0 : n / size;
  };
  callbacks.seek_func = [](void* data, ogg_int64_t offset, int whence) -> int {
    auto* s = static_cast<Source*>(data);
    const auto base = whence == SEEK_SET   ? 0
                      : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                           : static_cast<ogg_int64_t>(s->bytes->size());
    // A refused seek leaves the position unchanged; seeking exactly to the end is allowed.
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(s->bytes->size())) return -1;
    s->at = static_cast<std::size_t>(base + offset);
    return 0;
  };
  callbacks.tell_func = [](void* data) -> long { return static_cast<long>(static_cast<Source*>(data)->at); };

  OggVorbis_File file;
  if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) {
    throw std::runtime_error("not an Ogg Vorbis stream");
  }
  std::vector<Mono> channels(static_cast<std::size_t>(ov_info(&file, -1)->channels));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(&file, &pcm, 4096, &section);
    // Negative results include gaps in the data, which a player might skip but a test must not
    // accept.
    if (frames < 0) {
      ov_clear(&file);
      throw std::runtime_error("the Ogg Vorbis stream is damaged");
    }
    if (frames == 0) break;
    for (std::size_t c = 0; c < channels.size(); ++c) {
      // The decoder owns the pcm buffers and reuses them, so the samples are copied out before the
      // next read.
      channels[c].insert(channels[c].end(), pcm[c], pcm[c] + frames);
    }
  }
  ov_clear(&file);
  return channels;
}

}  // namespace bb::soundgen::test
