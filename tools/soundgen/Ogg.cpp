/*
 * Turns float samples into an Ogg Vorbis stream in memory and writes it to disk. encodeOgg checks
 * the channels, then drives one VorbisEncoder in a fixed order: headers, blocks of samples, an
 * empty feed that ends the stream, and take(). Inside the encoder, samples become Vorbis packets,
 * packets are gathered into Ogg pages, and finished pages are appended to the byte vector.
 */
#include "soundgen/Ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace bb::soundgen {

namespace {

constexpr int kSerialNumber = 1;
constexpr int kBlockFrames = 4096;

// libvorbis's encoder state, torn down in the reverse order of set-up.
class VorbisEncoder {
 public:
  VorbisEncoder(int channels, int sampleRate, float quality) {
    vorbis_info_init(&_info);
    if (vorbis_encode_init_vbr(&_info, channels, sampleRate, quality) != 0) {
      // The destructor does not run for an object whose constructor throws, so the info struct has
      // to be cleared here.
      vorbis_info_clear(&_info);
      throw std::invalid_argument("Vorbis cannot encode this channel count, rate and quality");
    }
    vorbis_comment_init(&_comment);
    vorbis_analysis_init(&_dsp, &_info);
    vorbis_block_init(&_dsp, &_block);
    ogg_stream_init(&_stream, kSerialNumber);
  }
  ~VorbisEncoder() {
    ogg_stream_clear(&_stream);
    vorbis_block_clear(&_block);
    vorbis_dsp_clear(&_dsp);
    vorbis_comment_clear(&_comment);
    vorbis_info_clear(&_info);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  // The three header packets, each on a page of its own start as players expect.
  void writeHeaders() {
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&_dsp, &_comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&_stream, &identification);
    ogg_stream_packetin(&_stream, &comments);
    ogg_stream_packetin(&_stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&_stream, &page) != 0) append(page);
  }

  // Frames from `first` onwards, at most kBlockFrames of them; no frames at
  // all marks the end of the stream.
  void feed(const std::vector<const Mono*>& channels, std::size_t first, std::size_t count) {
    if (count > 0) {
      // libvorbis lends one buffer per channel with room for count frames. They must be filled
      // before vorbis_analysis_wrote hands them over.
      float** buffer = vorbis_analysis_buffer(&_dsp, static_cast<int>(count));
      for (std::size_t c = 0; c < channels.size(); ++c) {
        std::copy_n(channels[c]->begin() + static_cast<std::ptrdiff_t>(first), count, buffer[c]);
      }
    }
    vorbis_analysis_wrote(&_dsp, static_cast<int>(count));
    drain();
  }

  // Moves the bytes out, so call it once, after the empty feed; before that the last packets and
  // pages are still missing.
  std::vector<std::uint8_t> take() { return std::move(_bytes); }

 private:
  void drain() {
    // Blocks do not line up with feeds: one feed may complete no block or several, so everything
    // that is ready is taken out each time.
    while (vorbis_analysis_blockout(&_dsp, &_block) == 1) {
      vorbis_analysis(&_block, nullptr);
      vorbis_bitrate_addblock(&_block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&_dsp, &packet) == 1) {
        ogg_stream_packetin(&_stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&_stream, &page) != 0) append(page);
      }
    }
    ogg_page page;
    // pageout hands out a page only when enough data has gathered. Once the last packet is in, the
    // partly filled page has to be forced out or the end of the sound would be lost.
    if (ogg_stream_eos(&_stream) != 0) {
      while (ogg_stream_flush(&_stream, &page) != 0) append(page);
    }
  }
  void append(const ogg_page& page) {
    // The page points into memory owned by the Ogg stream, which later calls reuse, so header and
    // body are copied at once.
    _bytes.insert(_bytes.end(), page.header, page.header + page.header_len);
    _bytes.insert(_bytes.end(), page.body, page.body + page.body_len);
  }

  vorbis_info _info{};
  vorbis_comment _comment{};
  vorbis_dsp_state _dsp{};
  vorbis_block _block{};
  ogg_stream_state _stream{};
  std::vector<std::uint8_t> _bytes;
};

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

std::vector<std::uint8_t> encodeOgg(const std::vector<const Mono*>& channels, int sampleRate, float quality) {
  if (channels.empty()) {
    throw std::invalid_argument("an Ogg Vorbis file needs at least one channel");
  }
  const std::size_t frames = channels.front()->size();
  // feed() copies the same range from each channel, so a shorter one would be read past its end.
  for (const Mono* channel : channels) {
    if (channel->size() != frames) {
      throw std::invalid_argument("Ogg Vorbis channels differ in length");
    }
  }
  VorbisEncoder encoder(static_cast<int>(channels.size()), sampleRate, quality);
  encoder.writeHeaders();
  // For example, 10000 frames go in as 4096, 4096 and 1808.
  for (std::size_t first = 0; first < frames; first += kBlockFrames) {
    encoder.feed(channels, first, std::min<std::size_t>(kBlockFrames, frames - first));
  }
  encoder.feed(channels, frames, 0);
  return encoder.take();
}

void writeOgg(const std::filesystem::path& path, const Mono& signal) {
  writeFile(path, encodeOgg({&signal}, kSampleRate, kEffectQuality));
}

void writeOgg(const std::filesystem::path& path, const Stereo& signal) {
  writeFile(path, encodeOgg({&signal.left, &signal.right}, kSampleRate, kMusicQuality));
}

}  // namespace bb::soundgen
