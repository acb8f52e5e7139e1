#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/render/RenderBackend.h"

namespace bb {

// The drawing commands of a frame as FrameRecorder writes them: an op code,
// then its values as bytes.
enum class DrawOp : uint8_t {
  BeginFrame,
  Quad,
  Geometry,
  Fill,
  Clip,
  Text,
  BeginLightMap,
  GlobalLight,
  Light,
  EndLightMap,
  ApplyLightMap,
};

class CommandReader {
 public:
  CommandReader(const std::vector<std::byte>& bytes, size_t from, size_t to)
      : _start(bytes.data()), _at(bytes.data() + from), _end(bytes.data() + to) {}
  CommandReader(const std::vector<std::byte>& bytes, size_t from) : CommandReader(bytes, from, bytes.size()) {}
  bool more() const { return _at < _end; }
  size_t offset() const { return static_cast<size_t>(_at - _start); }
  template <class T>
  T get() {
    T value;
    std::memcpy(&value, _at, sizeof value);
    _at += sizeof value;
    return value;
  }
  const std::byte* skip(size_t size) {
    const std::byte* start = _at;
    _at += size;
    return start;
  }
  BlendMode blend() { return static_cast<BlendMode>(get<uint8_t>()); }
  TextStyle style();
  QuadDraw quad();

 private:
  const std::byte* _start;
  const std::byte* _at;
  const std::byte* _end;
};

// One command of a recorded frame: where its bytes are, the clip it draws
// under, and the screen pixels it may change (empty for those that change
// none by themselves: clips, the end of the light map).
struct RecordedCommand {
  DrawOp op;
  size_t begin, end;  // its bytes
  std::optional<Rect> clip;
  std::optional<Rect> bounds;
  uint64_t hash;  // of its bytes and clip
};

// The sizes of the texts of the latest frames, by their text and style, so
// that a text that stays is not laid out again each frame to find the pixels
// it covers. Those not asked for in a frame are forgotten after the next.
class TextMeasures {
 public:
  explicit TextMeasures(RenderBackend& target) : _target(target) {}
  // `key`: the bytes that record the text and its style.
  Vec2 measure(std::string_view key, std::string_view text, const TextStyle& style);
  void nextFrame();

 private:
  RenderBackend& _target;
  std::unordered_map<std::string, Vec2> _now, _before;
};

// Splits a frame into commands. Text is measured to find the pixels it
// covers.
std::vector<RecordedCommand> listCommands(const std::vector<std::byte>& frame, Screen screen, TextMeasures& measure);

// What frames are compared by: whole commands, but the triangles of
// geometry one by one, as a batch of sprites is one command and most of
// it stays put from frame to frame.
struct DamagePiece {
  uint64_t hash = 0;
  std::optional<Rect> bounds;
  size_t command = 0;  // index in the frame's commands
  bool triangle = false;
  // A triangle: its batch's texture and blend, and its corners.
  TextureId texture = 0;
  uint8_t blend = 0;
  Vertex corners[3] = {};
};
std::vector<DamagePiece> listPieces(const std::vector<std::byte>& frame, const std::vector<RecordedCommand>& commands);
bool samePiece(const std::vector<std::byte>& a, const std::vector<RecordedCommand>& ca, const DamagePiece& pa,
               const std::vector<std::byte>& b, const std::vector<RecordedCommand>& cb, const DamagePiece& pb);

// Whether two commands (of two frames) draw the same under the same clip.
bool sameCommand(const std::vector<std::byte>& a, const RecordedCommand& ca, const std::vector<std::byte>& b,
                 const RecordedCommand& cb);

// The frame's opaque backdrop: its first clear and the unblended draws that
// follow it under no clip, as commands [first, end); nullopt when no such
// draw follows the clear. Nothing of what was beneath shows through it, so
// a kept picture of it stands for all of it.
struct CommandRange {
  size_t first, end;
};
std::optional<CommandRange> findBackdrop(const std::vector<std::byte>& frame,
                                         const std::vector<RecordedCommand>& commands);

// A plain colour over the whole screen that lets what is beneath show
// through (a pause dim): where it is, or nullopt.
std::optional<size_t> findVeil(const std::vector<std::byte>& frame, const std::vector<RecordedCommand>& commands,
                               Screen screen);

}  // namespace bb
