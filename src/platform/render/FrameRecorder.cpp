#include "platform/render/FrameRecorder.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "platform/render/FrameDamage.h"

namespace bb {

namespace {

// These travel as their bytes, which must then hold no padding: equal
// frames have to give equal bytes.
static_assert(sizeof(Vec2) == 2 * sizeof(float));
static_assert(sizeof(Color) == 4 * sizeof(float));
static_assert(sizeof(Rect) == 4 * sizeof(float));
static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4);

// A redraw of more than this share of the screen is done whole.
constexpr float kMostDamage = 0.6f;
// A backdrop the same for this many frames in a row is worth a whole frame
// to keep: a still level's background, not one panning past.
constexpr int kSettledBackdrop = 30;

bool overlaps(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

}  // namespace

void FrameRecorder::put(const void* bytes, size_t size) {
  const auto* start = static_cast<const std::byte*>(bytes);
  _frame.insert(_frame.end(), start, start + size);
}

template <class T>
void FrameRecorder::put(const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  put(&value, sizeof value);
}

void FrameRecorder::op(DrawOp code) { put(code); }

void FrameRecorder::putBlend(BlendMode blend) { put(static_cast<uint8_t>(blend)); }

void FrameRecorder::putStyle(const TextStyle& s) {
  put(static_cast<uint8_t>(s.face));
  put(s.pixelSize);
  put(s.color);
  put(static_cast<uint8_t>(s.align));
  put(static_cast<uint8_t>(s.verticalAlign));
  put(s.wrapWidth);
  put(s.outlinePixels);
  put(s.outlineColor);
  put(s.shadowOffset);
  put(s.shadowColor);
}

void FrameRecorder::beginFrame(Color clear) {
  op(DrawOp::BeginFrame);
  put(clear);
}

void FrameRecorder::drawQuad(const QuadDraw& quad) {
  // Optional parts are written only when present, so an empty one leaves
  // no stray bytes to compare.
  op(DrawOp::Quad);
  put(quad.texture);
  put(static_cast<uint8_t>(quad.source.has_value()));
  if (quad.source) put(*quad.source);
  put(quad.dest);
  put(quad.angleDegrees);
  put(static_cast<uint8_t>(quad.center.has_value()));
  if (quad.center) put(*quad.center);
  put(static_cast<uint8_t>((quad.flipX ? 1 : 0) | (quad.flipY ? 2 : 0)));
  put(quad.color);
  putBlend(quad.blend);
}

void FrameRecorder::drawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                                 BlendMode blend) {
  op(DrawOp::Geometry);
  put(texture);
  putBlend(blend);
  put(static_cast<uint32_t>(vertices.size()));
  put(static_cast<uint32_t>(indices.size()));
  put(vertices.data(), vertices.size_bytes());
  put(indices.data(), indices.size_bytes());
}

void FrameRecorder::fillRect(Rect dest, Color color, BlendMode blend) {
  op(DrawOp::Fill);
  put(dest);
  put(color);
  putBlend(blend);
}

void FrameRecorder::setClipRect(std::optional<Rect> clip) {
  op(DrawOp::Clip);
  put(static_cast<uint8_t>(clip.has_value()));
  if (clip) put(*clip);
}

void FrameRecorder::drawText(std::string_view text, const TextStyle& style, Rect box) {
  op(DrawOp::Text);
  put(static_cast<uint32_t>(text.size()));
  put(text.data(), text.size());
  putStyle(style);
  put(box);
}

void FrameRecorder::beginLightMap(Color ambient) {
  op(DrawOp::BeginLightMap);
  put(ambient);
}

void FrameRecorder::addGlobalLight(Color color) {
  op(DrawOp::GlobalLight);
  put(color);
}

void FrameRecorder::addLight(TextureId gradient, Rect dest, Color color) {
  op(DrawOp::Light);
  put(gradient);
  put(dest);
  put(color);
}

void FrameRecorder::endLightMap() { op(DrawOp::EndLightMap); }

void FrameRecorder::applyLightMap() { op(DrawOp::ApplyLightMap); }

void FrameRecorder::present() {
  const Screen screen = _target.outputSize();
  const bool sameScreen = screen.width == _shownScreen.width && screen.height == _shownScreen.height;
  const bool comparable = !_stale && _replayed == 0 && sameScreen;
  if (comparable && _frame == _shown) {
    ++_skipped;
    _frame.clear();
    return;
  }
  _measures.nextFrame();
  std::vector<RecordedCommand> commands;
  std::vector<DamagePiece> pieces;
  std::optional<CommandRange> backdrop;
  bool drawn = false;
  const bool backdrops = !_wholeFrames && !_backdropFailed && _replayed == 0 && _target.canKeepBackdrop();
  // Only a target that keeps its frame can take a part of one.
  if (comparable && _target.beginKeptFrame()) {
    commands = listCommands(_frame, screen, _measures);
    if (_shownCommands.empty() && !_shown.empty()) {
      _shownCommands = listCommands(_shown, screen, _measures);
      _shownPieces = listPieces(_shown, _shownCommands);
    }
    if (keepBeneathVeil(commands, screen)) {
      ++_skipped;
      _frame.clear();
      return;
    }
    pieces = listPieces(_frame, commands);
    const FrameDamage damage({_shown, _shownCommands, _shownPieces}, {_frame, commands, pieces}, screen);
    if (damage.none()) {
      ++_skipped;
      _frame.clear();
      return;
    }
    if (backdrops) backdrop = findBackdrop(_frame, commands);
    const bool kept = backdrop && settleBackdrop(commands, *backdrop);
    // A backdrop that settled is kept at the cost of one whole frame.
    const bool keep = backdrop && !kept && _settledFrames >= kSettledBackdrop;
    if (!keep && !_wholeFrames && damage.share() <= kMostDamage) {
      replayDamaged(commands, pieces, damage.rects(), kept ? backdrop : std::nullopt);
      ++_partial;
      drawn = true;
    }
  } else if (backdrops) {
    // Listed now, they serve the next frame's comparison too.
    commands = listCommands(_frame, screen, _measures);
    pieces = listPieces(_frame, commands);
    backdrop = findBackdrop(_frame, commands);
    if (backdrop) settleBackdrop(commands, *backdrop);
  }
  if (!drawn) {
    // A whole frame keeps a backdrop that stayed the same since the last.
    if (backdrop && _settledFrames >= 2 && _settling != _backdrop) {
      replayKeepingBackdrop(commands, *backdrop);
    } else {
      replay();
    }
  }
  _target.present();
  _shown.swap(_frame);
  _shownCommands = std::move(commands);  // listed when next needed if empty
  _shownPieces = std::move(pieces);
  _shownScreen = screen;
  _stale = false;
  ++_drawn;
  _frame.clear();
  _replayed = 0;
}

bool FrameRecorder::settleBackdrop(const std::vector<RecordedCommand>& commands, CommandRange backdrop) {
  const auto first = _frame.begin() + static_cast<ptrdiff_t>(commands[backdrop.first].begin);
  const auto end = _frame.begin() + static_cast<ptrdiff_t>(commands[backdrop.end - 1].end);
  if (std::equal(first, end, _settling.begin(), _settling.end())) {
    ++_settledFrames;
  } else {
    _settling.assign(first, end);
    _settledFrames = 1;
  }
  return _settling == _backdrop;
}

void FrameRecorder::replayKeepingBackdrop(const std::vector<RecordedCommand>& commands, CommandRange backdrop) {
  const size_t end = commands[backdrop.end - 1].end;
  play(0, end);
  if (_target.keepBackdrop()) {
    _backdrop = _settling;
  } else {
    _backdrop.clear();
    _backdropFailed = true;
  }
  play(end, _frame.size());
  _replayed = _frame.size();
}

// Under a veil that has not changed, the picture beneath stays as it was
// when the veil came: a paused level's spinning badges then leave the
// screen be. The frame becomes the shown one up to its veil, then this one.
bool FrameRecorder::keepBeneathVeil(std::vector<RecordedCommand>& commands, Screen screen) {
  const std::optional<size_t> veil = findVeil(_frame, commands, screen);
  if (!veil) return false;
  const std::optional<size_t> shownVeil = findVeil(_shown, _shownCommands, screen);
  if (!shownVeil || !sameCommand(_shown, _shownCommands[*shownVeil], _frame, commands[*veil])) return false;
  std::vector<std::byte> kept(_shown.begin(),
                              _shown.begin() + static_cast<ptrdiff_t>(_shownCommands[*shownVeil].begin));
  kept.insert(kept.end(), _frame.begin() + static_cast<ptrdiff_t>(commands[*veil].begin), _frame.end());
  _frame.swap(kept);
  // A pause that sits still ends here, before its pieces are compared.
  if (_frame == _shown) return true;
  commands = listCommands(_frame, screen, _measures);
  return false;
}

// The damaged rectangles are drawn afresh over the kept frame: cleared, then
// every command that reaches into them, in order, clipped to each; of a
// batch, only the triangles that reach into a rectangle (the others would
// draw nothing there, and a batch of sprites spans the field). The light
// map is built once, whole. Commands go in the outer loop: the rectangles
// do not overlap, so each pixel still sees the frame's order, and a command
// drawn into several rectangles in a row costs the renderer one change of
// texture and blend instead of one per rectangle.
void FrameRecorder::replayDamaged(const std::vector<RecordedCommand>& commands, const std::vector<DamagePiece>& pieces,
                                  const std::vector<Rect>& rects, std::optional<CommandRange> backdrop) {
  // Each batch's triangles are its run of pieces, in order.
  std::vector<size_t> firstPiece(commands.size() + 1, pieces.size());
  for (size_t p = pieces.size(); p-- > 0;) firstPiece[pieces[p].command] = p;
  for (size_t i = commands.size(); i-- > 0;) firstPiece[i] = std::min(firstPiece[i], firstPiece[i + 1]);
  std::optional<Rect> clip;  // the frame's own, as recorded
  for (size_t i = 0; i < commands.size(); ++i) {
    const RecordedCommand& c = commands[i];
    switch (c.op) {
      case DrawOp::BeginLightMap:
      case DrawOp::GlobalLight:
      case DrawOp::Light:
      case DrawOp::EndLightMap:
        play(c.begin, c.end);
        continue;
      case DrawOp::BeginFrame: {
        CommandReader in(_frame, c.begin + sizeof(DrawOp), c.end);
        const Color clear = in.get<Color>();
        _target.beginKeptFrame();
        bool fromBackdrop = backdrop && backdrop->first == i;
        for (const Rect& rect : rects) {
          _target.setClipRect(rect);
          if (fromBackdrop && _target.drawBackdrop(rect)) continue;
          // Lost (a part already copied is what the backdrop draws anyway).
          if (fromBackdrop) _backdrop.clear();
          fromBackdrop = false;
          _target.fillRect(rect, {clear.r, clear.g, clear.b, 1}, BlendMode::None);
        }
        if (fromBackdrop) {
          ++_fromBackdrop;
          i = backdrop->end - 1;
        }
        continue;
      }
      case DrawOp::Clip: {
        CommandReader in(_frame, c.begin + sizeof(DrawOp), c.end);
        clip = in.get<uint8_t>() ? std::optional<Rect>(in.get<Rect>()) : std::nullopt;
        continue;
      }
      default:
        break;
    }
    if (!c.bounds) continue;
    const bool batch = c.op == DrawOp::Geometry;
    BlendMode blend = BlendMode::Alpha;
    TextureId texture = 0;
    bool read = false;
    for (const Rect& rect : rects) {
      const std::optional<Rect> within = intersect(rect, clip);
      if (!within || !overlaps(*c.bounds, rect)) continue;
      if (!batch) {
        _target.setClipRect(*within);
        play(c.begin, c.end);
        continue;
      }
      if (!read) {
        CommandReader in(_frame, c.begin + sizeof(DrawOp), c.end);
        std::tie(texture, blend) = readGeometry(in);
        read = true;
      }
      keepTrianglesWithin({pieces.data() + firstPiece[i], firstPiece[i + 1] - firstPiece[i]}, rect);
      if (_keptIndices.empty()) continue;
      _target.setClipRect(*within);
      _target.drawGeometry(texture, _vertices, _keptIndices, blend);
    }
  }
  _target.setClipRect(std::nullopt);
}

PixelBuffer FrameRecorder::readPixels() {
  replay();
  return _target.readPixels();
}

bool FrameRecorder::savePng(const std::string& path) {
  replay();
  return _target.savePng(path);
}

void FrameRecorder::replay() {
  play(_replayed, _frame.size());
  _replayed = _frame.size();
}

std::pair<TextureId, BlendMode> FrameRecorder::readGeometry(CommandReader& in) {
  const auto texture = in.get<TextureId>();
  const BlendMode blend = in.blend();
  const auto vertexCount = in.get<uint32_t>();
  const auto indexCount = in.get<uint32_t>();
  // Copied out: the recorded bytes need not be aligned for the target.
  _vertices.resize(vertexCount);
  _indices.resize(indexCount);
  std::memcpy(_vertices.data(), in.skip(vertexCount * sizeof(Vertex)), vertexCount * sizeof(Vertex));
  std::memcpy(_indices.data(), in.skip(indexCount * sizeof(int)), indexCount * sizeof(int));
  return {texture, blend};
}

void FrameRecorder::keepTrianglesWithin(std::span<const DamagePiece> triangles, Rect rect) {
  // Triangles keep their order, so overlapping ones blend as before.
  _keptIndices.clear();
  for (size_t t = 0; t < triangles.size() && 3 * t + 3 <= _indices.size(); ++t) {
    if (!triangles[t].bounds || !overlaps(*triangles[t].bounds, rect)) continue;
    const auto first = _indices.begin() + static_cast<ptrdiff_t>(3 * t);
    _keptIndices.insert(_keptIndices.end(), first, first + 3);
  }
}

void FrameRecorder::play(size_t from, size_t to) {
  CommandReader in(_frame, from, to);
  while (in.more()) {
    switch (in.get<DrawOp>()) {
      case DrawOp::BeginFrame:
        _target.beginFrame(in.get<Color>());
        break;
      case DrawOp::Quad:
        _target.drawQuad(in.quad());
        break;
      case DrawOp::Geometry: {
        const auto [texture, blend] = readGeometry(in);
        _target.drawGeometry(texture, _vertices, _indices, blend);
        break;
      }
      case DrawOp::Fill: {
        const Rect dest = in.get<Rect>();
        const Color color = in.get<Color>();
        _target.fillRect(dest, color, in.blend());
        break;
      }
      case DrawOp::Clip:
        _target.setClipRect(in.get<uint8_t>() ? std::optional<Rect>(in.get<Rect>()) : std::nullopt);
        break;
      case DrawOp::Text: {
        const auto size = in.get<uint32_t>();
        const std::string_view text(reinterpret_cast<const char*>(in.skip(size)), size);
        const TextStyle style = in.style();
        _target.drawText(text, style, in.get<Rect>());
        break;
      }
      case DrawOp::BeginLightMap:
        _target.beginLightMap(in.get<Color>());
        break;
      case DrawOp::GlobalLight:
        _target.addGlobalLight(in.get<Color>());
        break;
      case DrawOp::Light: {
        const auto gradient = in.get<TextureId>();
        const Rect dest = in.get<Rect>();
        _target.addLight(gradient, dest, in.get<Color>());
        break;
      }
      case DrawOp::EndLightMap:
        _target.endLightMap();
        break;
      case DrawOp::ApplyLightMap:
        _target.applyLightMap();
        break;
    }
  }
}

}  // namespace bb
