/*
 * Turns the bytes of a recorded frame back into commands and makes frames comparable.
 * listCommands() walks the bytes once and notes for each command its byte range, the clip in
 * force, the pixels it may touch and a hash. listPieces() then splits geometry into triangles,
 * which samePiece() matches between frames, leaving whole commands to sameCommand().
 * findBackdrop() and findVeil() reread commands through the stored ranges. Those ranges are
 * offsets, so a command list is meaningful only together with the frame it was made from.
 */
#include "platform/render/RecordedFrame.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace bb {
namespace {

// Filtering and antialiased edges may touch a pixel beyond the geometry.
constexpr float kEdge = 2;
// A light reaches the screen through the quarter-size map, filtered: a
// texel of it (4 pixels) and the filter's reach beyond its disc. The cells
// of the screen the map is applied to where lights reach, and the flat
// colour elsewhere, give the same pixels where the map is flat.
constexpr float kLightReach = 12;

Rect grow(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

Rect unite(Rect a, Rect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Box of the quad after turning its corners about the pivot, which is relative to the top left of
// dest and defaults to its middle. A 10 by 2 quad at (0, 0) turned by 90 degrees spans x 4 to 6
// and y -4 to 6, then grows by kEdge to x 2 to 8 and y -6 to 8.
Rect quadBounds(const QuadDraw& quad) {
  const Rect& d = quad.dest;
  if (quad.angleDegrees == 0) return grow(d, kEdge);
  const Vec2 c = quad.center.value_or(Vec2{d.w * 0.5f, d.h * 0.5f});
  const float px = d.x + c.x, py = d.y + c.y;
  const float a = quad.angleDegrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
  // Starting from the pivot keeps it inside the box, so a pivot off the quad can make the box
  // larger than needed but not too small.
  float x0 = px, y0 = py, x1 = px, y1 = py;
  for (Vec2 corner : {Vec2{d.x, d.y}, Vec2{d.x + d.w, d.y}, Vec2{d.x, d.y + d.h}, Vec2{d.x + d.w, d.y + d.h}}) {
    const float rx = corner.x - px, ry = corner.y - py;
    const float x = px + rx * cs - ry * sn, y = py + rx * sn + ry * cs;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  return grow({x0, y0, x1 - x0, y1 - y0}, kEdge);
}

// Where SdlRenderBackend::drawText puts the glyphs, with their outline and
// shadow, and the box itself for good measure.
Rect textBounds(Vec2 size, const TextStyle& style, Rect box) {
  float x = box.x, y = box.y;
  // Text wider than its box starts left of it: 140 pixels centred in 100 shift x by -20. This is
  // why the glyphs are bounded apart from the box.
  if (style.align == TextAlign::Center) x += (box.w - size.x) * 0.5f;
  if (style.align == TextAlign::Right) x += box.w - size.x;
  if (style.verticalAlign == TextVerticalAlign::Middle) y += (box.h - size.y) * 0.5f;
  if (style.verticalAlign == TextVerticalAlign::Bottom) y += box.h - size.y;
  Rect glyphs = grow({x, y, size.x, size.y}, static_cast<float>(std::max(style.outlinePixels, 0)) + kEdge);
  // The shadow is a shifted copy of the glyph box, outline margin included.
  const Rect shadow{glyphs.x + style.shadowOffset.x, glyphs.y + style.shadowOffset.y, glyphs.w, glyphs.h};
  return unite(unite(glyphs, shadow), grow(box, kEdge));
}

// Passing an earlier result as h continues that hash, so several values can be chained as if their
// bytes were joined. Equal hashes only suggest equal content; the comparisons below check the
// content as well.
uint64_t hashBytes(const std::byte* data, size_t size, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < size; ++i) {
    h ^= static_cast<uint64_t>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

// Fields must be read in the order and widths they were recorded in: the reader advances by the
// size of each value, so one mismatch shifts all that follow.
TextStyle CommandReader::style() {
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

QuadDraw CommandReader::quad() {
  QuadDraw quad;
  quad.texture = get<TextureId>();
  // A flag byte comes before each optional value; when it is zero the value takes no bytes at all.
  if (get<uint8_t>()) quad.source = get<Rect>();
  quad.dest = get<Rect>();
  quad.angleDegrees = get<float>();
  if (get<uint8_t>()) quad.center = get<Vec2>();
  // Both flips share one byte: 1 is flipX, 2 is flipY, 3 is both.
  const auto flips = get<uint8_t>();
  quad.flipX = (flips & 1) != 0;
  quad.flipY = (flips & 2) != 0;
  quad.color = get<Color>();
  quad.blend = blend();
  return quad;
}

// Looks in this frame's sizes, then the previous frame's, and only then lays the text out.
// Whatever is found goes into _now, which keeps a text in use alive past the next nextFrame().
Vec2 TextMeasures::measure(std::string_view key, std::string_view text, const TextStyle& style) {
  const std::string k(key);
  if (auto it = _now.find(k); it != _now.end()) return it->second;
  auto before = _before.find(k);
  const Vec2 size = before != _before.end() ? before->second : _target.measureText(text, style);
  _now.emplace(k, size);
  return size;
}

void TextMeasures::nextFrame() {
  // After the swap _now holds the sizes from two frames back, which the clear drops.
  _before.swap(_now);
  _now.clear();
}

std::vector<RecordedCommand> listCommands(const std::vector<std::byte>& frame, Screen screen, TextMeasures& measure) {
  const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  std::vector<RecordedCommand> commands;
  std::optional<Rect> clip;
  CommandReader in(frame, 0);
  while (in.more()) {
    RecordedCommand c{};
    c.begin = in.offset();
    c.op = in.get<DrawOp>();
    // Taken before the switch, so a Clip command carries the clip that was in force before it, and
    // the commands after it carry the new one.
    c.clip = clip;
    std::optional<Rect> bounds;
    switch (c.op) {
      case DrawOp::BeginFrame:
        in.get<Color>();
        bounds = whole;
        break;
      case DrawOp::Quad:
        bounds = quadBounds(in.quad());
        break;
      case DrawOp::Geometry: {
        in.get<TextureId>();
        in.blend();
        const auto vertexCount = in.get<uint32_t>();
        const auto indexCount = in.get<uint32_t>();
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (uint32_t i = 0; i < vertexCount; ++i) {
          const Vertex v = in.get<Vertex>();
          // The first vertex sets the box; otherwise the zero start values would stretch it to the
          // screen's corner.
          x0 = i ? std::min(x0, v.x) : v.x;
          y0 = i ? std::min(y0, v.y) : v.y;
          x1 = i ? std::max(x1, v.x) : v.x;
          y1 = i ? std::max(y1, v.y) : v.y;
        }
        // The indices don't matter for the bounds, but must be stepped over to reach the next
        // command.
        in.skip(indexCount * sizeof(int));
        if (vertexCount) bounds = grow({x0, y0, x1 - x0, y1 - y0}, kEdge);
        break;
      }
      case DrawOp::Fill:
        bounds = grow(in.get<Rect>(), kEdge);
        in.get<Color>();
        in.blend();
        break;
      case DrawOp::Clip:
        clip = in.get<uint8_t>() ? std::optional<Rect>(in.get<Rect>()) : std::nullopt;
        break;
      case DrawOp::Text: {
        const auto size = in.get<uint32_t>();
        const std::string_view text(reinterpret_cast<const char*>(in.skip(size)), size);
        const TextStyle style = in.style();
        // The key runs from the op code to the end of the style and leaves out the box read next,
        // so text that only moves keeps its measured size.
        const std::string_view key(reinterpret_cast<const char*>(frame.data() + c.begin), in.offset() - c.begin);
        const Rect box = in.get<Rect>();
        bounds = textBounds(measure.measure(key, text, style), style, box);
        break;
      }
      case DrawOp::BeginLightMap:
      case DrawOp::GlobalLight:
        in.get<Color>();
        bounds = whole;
        break;
      case DrawOp::Light:
        in.get<TextureId>();
        bounds = grow(in.get<Rect>(), kLightReach);
        in.get<Color>();
        break;
      case DrawOp::EndLightMap:
        break;
      case DrawOp::ApplyLightMap:
        bounds = whole;
        break;
    }
    c.end = in.offset();
    // The light map is drawn before the frame and outside any clip.
    const bool lightMap = c.op == DrawOp::BeginLightMap || c.op == DrawOp::GlobalLight || c.op == DrawOp::Light;
    if (bounds) c.bounds = lightMap ? bounds : intersect(*bounds, clip);
    c.hash = hashBytes(frame.data() + c.begin, c.end - c.begin);
    // The same bytes under another clip draw other pixels, so the clip is part of the hash.
    if (clip) c.hash = hashBytes(reinterpret_cast<const std::byte*>(&*clip), sizeof(Rect), c.hash);
    commands.push_back(c);
  }
  return commands;
}

std::vector<DamagePiece> listPieces(const std::vector<std::byte>& frame, const std::vector<RecordedCommand>& commands) {
  std::vector<DamagePiece> pieces;
  pieces.reserve(commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    const RecordedCommand& c = commands[i];
    if (c.op != DrawOp::Geometry) {
      DamagePiece& piece = pieces.emplace_back();
      piece.hash = c.hash;
      piece.bounds = c.bounds;
      piece.command = i;
      piece.triangle = false;
      continue;
    }
    // Starts past the op code, which listCommands() has already read.
    CommandReader in(frame, c.begin + sizeof(DrawOp), c.end);
    const auto texture = in.get<TextureId>();
    const auto blend = static_cast<uint8_t>(in.blend());
    const auto vertexCount = in.get<uint32_t>();
    const auto indexCount = in.get<uint32_t>();
    const std::byte* vertices = in.skip(vertexCount * sizeof(Vertex));
    const std::byte* indices = in.skip(indexCount * sizeof(int));
    // What all triangles of the batch share is hashed once and seeds each triangle's hash. Vertex
    // and index counts stay out, so a triangle still matches when its batch grows or shrinks.
    uint64_t header = hashBytes(reinterpret_cast<const std::byte*>(&texture), sizeof texture);
    header = hashBytes(reinterpret_cast<const std::byte*>(&blend), sizeof blend, header);
    if (c.clip) header = hashBytes(reinterpret_cast<const std::byte*>(&*c.clip), sizeof(Rect), header);
    // Indices left over after the last full triple are ignored: 7 indices make 2 triangles.
    for (uint32_t t = 0; t + 3 <= indexCount; t += 3) {
      DamagePiece piece;
      piece.command = i;
      piece.triangle = true;
      piece.texture = texture;
      piece.blend = blend;
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      for (int k = 0; k < 3; ++k) {
        int index = 0;
        // Copied rather than read through an int pointer, since values in the packed bytes need
        // not be aligned.
        std::memcpy(&index, indices + (t + static_cast<uint32_t>(k)) * sizeof(int), sizeof index);
        // An index outside the batch leaves this corner at its default, so only recorded vertices
        // are read.
        if (index < 0 || static_cast<uint32_t>(index) >= vertexCount) continue;
        Vertex& v = piece.corners[k];
        std::memcpy(&v, vertices + static_cast<size_t>(index) * sizeof(Vertex), sizeof v);
        x0 = k ? std::min(x0, v.x) : v.x;
        y0 = k ? std::min(y0, v.y) : v.y;
        x1 = k ? std::max(x1, v.x) : v.x;
        y1 = k ? std::max(y1, v.y) : v.y;
      }
      // Hashes the corner values, not their indices, so a triangle matches even when its vertices
      // move to other places in the batch.
      piece.hash = hashBytes(reinterpret_cast<const std::byte*>(piece.corners), sizeof piece.corners, header);
      piece.bounds = intersect(grow({x0, y0, x1 - x0, y1 - y0}, kEdge), c.clip);
      pieces.push_back(piece);
    }
  }
  return pieces;
}

bool samePiece(const std::vector<std::byte>& a, const std::vector<RecordedCommand>& ca, const DamagePiece& pa,
               const std::vector<std::byte>& b, const std::vector<RecordedCommand>& cb, const DamagePiece& pb) {
  // The hash rejects most differing pieces cheaply; the full comparison below guards against
  // collisions.
  if (pa.hash != pb.hash || pa.triangle != pb.triangle) return false;
  if (!pa.triangle) return sameCommand(a, ca[pa.command], b, cb[pb.command]);
  return pa.texture == pb.texture && pa.blend == pb.blend && ca[pa.command].clip == cb[pb.command].clip &&
         // The same bits draw the same pixels (a -0 or a NaN included), which
         // is all a repeat needs; the hash above reads the same bytes.
         std::memcmp(pa.corners, pb.corners, sizeof pa.corners) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

bool sameCommand(const std::vector<std::byte>& a, const RecordedCommand& ca, const std::vector<std::byte>& b,
                 const RecordedCommand& cb) {
  // Lengths are compared before memcmp, which reads the length of the first command from both
  // frames.
  return ca.hash == cb.hash && ca.end - ca.begin == cb.end - cb.begin && ca.clip == cb.clip &&
         std::memcmp(a.data() + ca.begin, b.data() + cb.begin, ca.end - ca.begin) == 0;
}

std::optional<CommandRange> findBackdrop(const std::vector<std::byte>& frame,
                                         const std::vector<RecordedCommand>& commands) {
  const auto clear = std::find_if(commands.begin(), commands.end(),
                                  [](const RecordedCommand& c) { return c.op == DrawOp::BeginFrame; });
  if (clear == commands.end()) return std::nullopt;
  const auto first = static_cast<size_t>(clear - commands.begin());
  size_t end = first + 1;
  // Extends the range until a command is clipped, blended or neither geometry nor a fill. With the
  // clear at 2, unblended draws at 3 and 4 and a quad at 5, the result is [2, 5).
  for (; end < commands.size(); ++end) {
    const RecordedCommand& c = commands[end];
    if (c.clip) break;
    CommandReader in(frame, c.begin + sizeof(DrawOp), c.end);
    BlendMode blend = BlendMode::Alpha;
    if (c.op == DrawOp::Geometry) {
      in.get<TextureId>();
      blend = in.blend();
    } else if (c.op == DrawOp::Fill) {
      in.get<Rect>();
      in.get<Color>();
      blend = in.blend();
    }
    if ((c.op != DrawOp::Geometry && c.op != DrawOp::Fill) || blend != BlendMode::None) break;
  }
  if (end == first + 1) return std::nullopt;
  return CommandRange{first, end};
}

std::optional<size_t> findVeil(const std::vector<std::byte>& frame, const std::vector<RecordedCommand>& commands,
                               Screen screen) {
  auto covers = [&](Rect r) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(screen.width) &&
           r.y + r.h >= static_cast<float>(screen.height);
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    const RecordedCommand& c = commands[i];
    // A clipped fill still counts if the clip itself covers the screen.
    if (c.op != DrawOp::Fill || (c.clip && !covers(*c.clip))) continue;
    CommandReader in(frame, c.begin + sizeof(DrawOp), c.end);
    const Rect dest = in.get<Rect>();
    const Color color = in.get<Color>();
    // Alpha must lie strictly between 0 and 1: at 0 the fill changes nothing, at 1 it hides what
    // is beneath. The first match in drawing order is returned.
    if (covers(dest) && in.blend() == BlendMode::Alpha && color.a > 0 && color.a < 1) return i;
  }
  return std::nullopt;
}

}  // namespace bb
