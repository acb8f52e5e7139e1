#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/render/RecordedFrame.h"
#include "platform/render/RenderBackend.h"

namespace bb {

// Holds a frame's drawing back until present(), and draws it on the target
// only when it differs from the frame shown last: a menu that sits still
// then costs its logic, not a screen of software fill 60 times a second.
// Where the target keeps its last frame, only the parts that changed are
// drawn again (clipped to them, over the kept picture); a redraw of most of
// the screen, a new size or a lost picture draws everything.
// Where the target can keep a picture of the frame's opaque backdrop (a
// full-screen background, drawn scaled and filtered, is a redrawn part's
// dearest layer), one that stayed the same for a while is kept, and changed
// parts start from a copy of it.
// Frames are compared by their drawing commands, so the target must never
// give a texture id to other pixels than it first named (SdlTextures does
// not reuse ids). Queries (sizes, textures, text measures) go straight to
// the target.
class FrameRecorder final : public RenderBackend {
 public:
  explicit FrameRecorder(RenderBackend& target) : _target(target), _measures(target) {}

  // The next present() draws even an unchanged frame: the window was
  // uncovered or resized, or the target lost what it showed.
  void invalidate() {
    _stale = true;
    _backdrop.clear();
  }
  uint64_t drawnFrames() const { return _drawn; }
  uint64_t skippedFrames() const { return _skipped; }
  // Drawn frames that redrew only their changed parts.
  uint64_t partialFrames() const { return _partial; }
  // Of those, the frames whose parts started from the kept backdrop.
  uint64_t backdropFrames() const { return _fromBackdrop; }
  // Every frame that changed is drawn whole (for a target whose clipped
  // drawing is not the same as the same part of a whole frame).
  void setWholeFrames(bool whole) { _wholeFrames = whole; }

  std::string_view driverName() const override { return _target.driverName(); }
  Screen outputSize() const override { return _target.outputSize(); }

  void beginFrame(Color clear) override;
  // Draws the recorded frame and presents it, unless it equals the last one.
  void present() override;

  TextureId texture(const Sprite& sprite) override { return _target.texture(sprite); }
  TextureId builtinTexture(BuiltinTexture which) override { return _target.builtinTexture(which); }
  void releaseTexture(const Sprite& sprite) override { _target.releaseTexture(sprite); }
  TextureRegion region(TextureId texture) override { return _target.region(texture); }

  void drawQuad(const QuadDraw& quad) override;
  void drawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                    BlendMode blend) override;
  void fillRect(Rect dest, Color color, BlendMode blend = BlendMode::Alpha) override;
  void setClipRect(std::optional<Rect> clip) override;

  Vec2 measureText(std::string_view text, const TextStyle& style) override { return _target.measureText(text, style); }
  void drawText(std::string_view text, const TextStyle& style, Rect box) override;

  void beginLightMap(Color ambient) override;
  void addGlobalLight(Color color) override;
  void addLight(TextureId gradient, Rect dest, Color color) override;
  void endLightMap() override;
  void applyLightMap() override;

  // What was recorded so far goes to the target first; the frame is then
  // presented even if unchanged, as its drawing has already happened.
  PixelBuffer readPixels() override;
  bool savePng(const std::string& path) override;

 private:
  void op(DrawOp code);
  void put(const void* bytes, size_t size);
  template <class T>
  void put(const T& value);
  void putBlend(BlendMode blend);
  void putStyle(const TextStyle& style);
  // Plays the commands from `_replayed` on to the target.
  void replay();
  void play(size_t from, size_t to);
  // True when the frame then is the one on screen.
  bool keepBeneathVeil(std::vector<RecordedCommand>& commands, Screen screen);
  // `backdrop`: the frame's, when the target keeps it.
  void replayDamaged(const std::vector<RecordedCommand>& commands, const std::vector<DamagePiece>& pieces,
                     const std::vector<Rect>& rects, std::optional<CommandRange> backdrop);
  // Draws the frame whole, and has the target keep its backdrop on the way.
  void replayKeepingBackdrop(const std::vector<RecordedCommand>& commands, CommandRange backdrop);
  // Notes this frame's backdrop: how long it stayed the same, and whether
  // the target keeps it.
  bool settleBackdrop(const std::vector<RecordedCommand>& commands, CommandRange backdrop);
  // Reads a batch's vertices and indices into the scratch arrays.
  std::pair<TextureId, BlendMode> readGeometry(CommandReader& in);
  // The indices (from those read last) of the batch's triangles that reach
  // into `rect`, into _keptIndices.
  void keepTrianglesWithin(std::span<const DamagePiece> triangles, Rect rect);

  RenderBackend& _target;
  TextMeasures _measures;
  std::vector<std::byte> _frame;  // this frame's commands
  std::vector<std::byte> _shown;  // those of the frame on screen
  std::vector<RecordedCommand> _shownCommands;
  std::vector<DamagePiece> _shownPieces;
  Screen _shownScreen{0, 0};
  size_t _replayed = 0;  // bytes of _frame already drawn on the target
  bool _stale = true;    // nothing is on screen yet
  uint64_t _drawn = 0;
  uint64_t _skipped = 0;
  uint64_t _partial = 0;
  bool _wholeFrames = false;
  std::vector<std::byte> _backdrop;  // the commands of the backdrop the target keeps
  std::vector<std::byte> _settling;  // those of the latest frame's
  int _settledFrames = 0;            // frames in a row with that one
  bool _backdropFailed = false;      // the target could not keep one: not tried again
  uint64_t _fromBackdrop = 0;
  std::vector<Vertex> _vertices;  // replay scratch, aligned for the target
  std::vector<int> _indices;
  std::vector<int> _keptIndices;
};

}  // namespace bb
