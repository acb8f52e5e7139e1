#include "platform/render/FrameRecorder.h"

#include <cstring>
#include <type_traits>

namespace bb {

enum class FrameRecorder::Op : uint8_t {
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

namespace {

// These travel as their bytes, which must then hold no padding: equal
// frames have to give equal bytes.
static_assert(sizeof(Vec2) == 2 * sizeof(float));
static_assert(sizeof(Color) == 4 * sizeof(float));
static_assert(sizeof(Rect) == 4 * sizeof(float));
static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4);

class Reader {
 public:
  Reader(const std::vector<std::byte>& bytes, size_t from)
      : _at(bytes.data() + from), _end(bytes.data() + bytes.size()) {}
  bool more() const { return _at < _end; }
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
  TextStyle style() {
    TextStyle s;
    s.face = static_cast<FontFace>(get<uint8_t>());
    s.pixelSize = get<int>();
    s.color = get<Color>();
    s.align = static_cast<TextAlign>(get<uint8_t>());
    s.verticalAlign = static_cast<TextVerticalAlign>(get<uint8_t>());
    s.wrapWidth = get<int>();
    s.outlinePixels = get<int>();
    s.outlineColor = get<Color>();
    s.shadowOffset = get<Vec2>();
    s.shadowColor = get<Color>();
    return s;
  }

 private:
  const std::byte* _at;
  const std::byte* _end;
};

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

void FrameRecorder::op(Op code) { put(code); }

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
  op(Op::BeginFrame);
  put(clear);
}

void FrameRecorder::drawQuad(const QuadDraw& quad) {
  // Optional parts are written only when present, so an empty one leaves
  // no stray bytes to compare.
  op(Op::Quad);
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
  op(Op::Geometry);
  put(texture);
  putBlend(blend);
  put(static_cast<uint32_t>(vertices.size()));
  put(static_cast<uint32_t>(indices.size()));
  put(vertices.data(), vertices.size_bytes());
  put(indices.data(), indices.size_bytes());
}

void FrameRecorder::fillRect(Rect dest, Color color, BlendMode blend) {
  op(Op::Fill);
  put(dest);
  put(color);
  putBlend(blend);
}

void FrameRecorder::setClipRect(std::optional<Rect> clip) {
  op(Op::Clip);
  put(static_cast<uint8_t>(clip.has_value()));
  if (clip) put(*clip);
}

void FrameRecorder::drawText(std::string_view text, const TextStyle& style, Rect box) {
  op(Op::Text);
  put(static_cast<uint32_t>(text.size()));
  put(text.data(), text.size());
  putStyle(style);
  put(box);
}

void FrameRecorder::beginLightMap(Color ambient) {
  op(Op::BeginLightMap);
  put(ambient);
}

void FrameRecorder::addGlobalLight(Color color) {
  op(Op::GlobalLight);
  put(color);
}

void FrameRecorder::addLight(TextureId gradient, Rect dest, Color color) {
  op(Op::Light);
  put(gradient);
  put(dest);
  put(color);
}

void FrameRecorder::endLightMap() { op(Op::EndLightMap); }

void FrameRecorder::applyLightMap() { op(Op::ApplyLightMap); }

void FrameRecorder::present() {
  if (_stale || _replayed > 0 || _frame != _shown) {
    replay();
    _target.present();
    _shown.swap(_frame);
    _stale = false;
    ++_drawn;
  } else {
    ++_skipped;
  }
  _frame.clear();
  _replayed = 0;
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
  Reader in(_frame, _replayed);
  _replayed = _frame.size();
  while (in.more()) {
    switch (in.get<Op>()) {
      case Op::BeginFrame:
        _target.beginFrame(in.get<Color>());
        break;
      case Op::Quad: {
        QuadDraw quad;
        quad.texture = in.get<TextureId>();
        if (in.get<uint8_t>()) quad.source = in.get<Rect>();
        quad.dest = in.get<Rect>();
        quad.angleDegrees = in.get<float>();
        if (in.get<uint8_t>()) quad.center = in.get<Vec2>();
        const auto flips = in.get<uint8_t>();
        quad.flipX = (flips & 1) != 0;
        quad.flipY = (flips & 2) != 0;
        quad.color = in.get<Color>();
        quad.blend = in.blend();
        _target.drawQuad(quad);
        break;
      }
      case Op::Geometry: {
        const auto texture = in.get<TextureId>();
        const BlendMode blend = in.blend();
        const auto vertexCount = in.get<uint32_t>();
        const auto indexCount = in.get<uint32_t>();
        // Copied out: the recorded bytes need not be aligned for the target.
        _vertices.resize(vertexCount);
        _indices.resize(indexCount);
        std::memcpy(_vertices.data(), in.skip(vertexCount * sizeof(Vertex)), vertexCount * sizeof(Vertex));
        std::memcpy(_indices.data(), in.skip(indexCount * sizeof(int)), indexCount * sizeof(int));
        _target.drawGeometry(texture, _vertices, _indices, blend);
        break;
      }
      case Op::Fill: {
        const Rect dest = in.get<Rect>();
        const Color color = in.get<Color>();
        _target.fillRect(dest, color, in.blend());
        break;
      }
      case Op::Clip:
        _target.setClipRect(in.get<uint8_t>() ? std::optional<Rect>(in.get<Rect>()) : std::nullopt);
        break;
      case Op::Text: {
        const auto size = in.get<uint32_t>();
        const std::string_view text(reinterpret_cast<const char*>(in.skip(size)), size);
        const TextStyle style = in.style();
        _target.drawText(text, style, in.get<Rect>());
        break;
      }
      case Op::BeginLightMap:
        _target.beginLightMap(in.get<Color>());
        break;
      case Op::GlobalLight:
        _target.addGlobalLight(in.get<Color>());
        break;
      case Op::Light: {
        const auto gradient = in.get<TextureId>();
        const Rect dest = in.get<Rect>();
        _target.addLight(gradient, dest, in.get<Color>());
        break;
      }
      case Op::EndLightMap:
        _target.endLightMap();
        break;
      case Op::ApplyLightMap:
        _target.applyLightMap();
        break;
    }
  }
}

}  // namespace bb
