/*
 * Checks a recorder that stands between drawing code and a render target: it holds a frame's calls
 * until present, then has the target draw the whole frame, parts of it or nothing. The targets
 * here are fakes that turn calls into lines of text, and a test compares that log with one drawn
 * directly or searches it for certain lines. Each frame is judged against what is already on
 * screen, so the order of frames within a test matters, and the log is cleared between them to
 * single one out. What a fake says it can keep decides which shortcuts are open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/FrameRecorder.h"

namespace bb::test {
namespace {

// Writes every call it gets as a line, arguments included.
class LogBackend : public RenderBackend {
 public:
  // One entry per logged call, in call order. The tests clear it themselves; nothing in the class
  // does, so lines from several frames pile up otherwise.
  std::vector<std::string> log;

  std::string_view driverName() const override { return "log"; }
  Screen outputSize() const override { return {640, 360}; }
  void beginFrame(Color c) override { line() << "begin " << c; }
  void present() override { line() << "present"; }
  TextureId texture(const Sprite& sprite) override {
    line() << "texture " << sprite.name();
    return 7;
  }
  // Leaves no line, so comparing logs says nothing about whether this was called.
  TextureId builtinTexture(BuiltinTexture which) override { return static_cast<TextureId>(which) + 1; }
  void releaseTexture(const Sprite&) override {}
  void drawQuad(const QuadDraw& q) override {
    // The line needs a name here because the optional parts are added by later statements; it
    // enters the log when `out` leaves scope.
    Line out = line();
    out << "quad " << q.texture << " " << q.dest << " " << q.angleDegrees << " " << q.color << " "
        << static_cast<int>(q.blend) << " " << q.flipX << q.flipY;
    // An unset source or centre adds no text, so a source equal to the quad's full 30x40 size
    // still gives a different line from no source at all.
    if (q.source) out << " source " << *q.source;
    if (q.center) out << " center " << q.center->x << "," << q.center->y;
  }
  void drawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
                    BlendMode blend) override {
    Line out = line();
    out << "geometry " << texture << " " << static_cast<int>(blend);
    for (const Vertex& v : vertices) {
      // The unary plus turns the colour bytes into ints; streamed as they are, they would come out
      // as characters.
      out << " (" << v.x << "," << v.y << " " << +v.r << "," << +v.g << "," << +v.b << "," << +v.a << " " << v.u << ","
          << v.v << ")";
    }
    for (int i : indices) out << " " << i;
  }
  void fillRect(Rect dest, Color color, BlendMode blend) override {
    line() << "fill " << dest << " " << color << " " << static_cast<int>(blend);
  }
  void setClipRect(std::optional<Rect> clip) override {
    Line out = line();
    out << "clip";
    if (clip) out << " " << *clip;
  }
  // Ten pixels a byte and 20 high, whatever the style, so "abc" is 30 wide. The logged line lets a
  // test count how many times a text was laid out.
  Vec2 measureText(std::string_view text, const TextStyle&) override {
    line() << "measure " << text;
    return {10.f * static_cast<float>(text.size()), 20};
  }
  void drawText(std::string_view text, const TextStyle& s, Rect box) override {
    line() << "text '" << text << "' " << static_cast<int>(s.face) << " " << s.pixelSize << " " << s.color << " "
           << static_cast<int>(s.align) << static_cast<int>(s.verticalAlign) << " " << s.wrapWidth << " "
           << s.outlinePixels << " " << s.outlineColor << " " << s.shadowOffset.x << "," << s.shadowOffset.y << " "
           << s.shadowColor << " " << box;
  }
  void beginLightMap(Color ambient) override { line() << "lightmap " << ambient; }
  void addGlobalLight(Color c) override { line() << "global " << c; }
  void addLight(TextureId gradient, Rect dest, Color c) override {
    line() << "light " << gradient << " " << dest << " " << c;
  }
  void endLightMap() override { line() << "end lightmap"; }
  void applyLightMap() override { line() << "apply lightmap"; }
  PixelBuffer readPixels() override {
    line() << "read";
    return {};
  }
  bool savePng(const std::string&) override { return false; }

 private:
  // Gathers one entry and hands it to the log when destroyed. An unnamed Line dies at the end of
  // its statement, so `line() << ...` is a complete entry by itself. The stream inside can't be
  // copied; line() builds its result directly in the caller, so each entry is written once.
  struct Line {
    std::ostringstream text;
    std::vector<std::string>* log;
    ~Line() { log->push_back(text.str()); }
    template <class T>
    Line& operator<<(const T& value) {
      text << value;
      return *this;
    }
    Line& operator<<(Color c) { return *this << c.r << "/" << c.g << "/" << c.b << "/" << c.a; }
    Line& operator<<(Rect r) { return *this << "[" << r.x << " " << r.y << " " << r.w << " " << r.h << "]"; }
  };
  Line line() { return Line{{}, &log}; }
};

// A frame with every kind of drawing in it; `tweak` edits the drawing just
// before it is issued.
struct Frame {
  std::function<void(QuadDraw&)> quad = [](QuadDraw&) {};
  std::function<void(std::vector<Vertex>&)> geometry = [](std::vector<Vertex>&) {};
  std::string text = "Score 12";
  std::optional<Rect> clip = Rect{5, 5, 100, 50};
  Color light{1, 0.9f, 0.7f, 1};

  // The vertices and indices are locals of this function, so a recorder that draws at present must
  // hold its own copies. The light map calls come before beginFrame, so a recording can't take
  // beginFrame as the start of the frame.
  void draw(RenderBackend& b) const {
    b.beginLightMap({0.1f, 0.1f, 0.2f, 1});
    b.addGlobalLight({0.2f, 0.2f, 0.2f, 1});
    b.addLight(3, {10, 10, 64, 64}, light);
    b.endLightMap();
    b.beginFrame({0, 0, 0.1f, 1});
    QuadDraw q;
    q.texture = 4;
    q.dest = {1.5f, 2, 30, 40};
    q.angleDegrees = 12;
    q.flipY = true;
    q.color = {1, 1, 1, 0.5f};
    quad(q);
    b.drawQuad(q);
    std::vector<Vertex> v = {{0, 0, 255, 0, 0, 255, 0, 0}, {8, 0, 0, 255, 0, 255, 1, 0}, {8, 8, 0, 0, 255, 128, 1, 1}};
    geometry(v);
    const int indices[] = {0, 1, 2};
    b.drawGeometry(5, v, indices, BlendMode::Additive);
    b.applyLightMap();
    b.setClipRect(clip);
    b.fillRect({0, 0, 640, 20}, {0, 0, 0, 0.5f}, BlendMode::Alpha);
    TextStyle style;
    style.face = FontFace::SansBold;
    style.pixelSize = 28;
    style.align = TextAlign::Right;
    style.outlinePixels = 2;
    style.shadowOffset = {1.5f, -1.5f};
    b.drawText(text, style, {0, 8, 630, 40});
    b.setClipRect(std::nullopt);
  }
};

// Builds the expected log by issuing the frame to a bare target. The present is included because a
// frame the recorder does draw ends with that line too.
std::vector<std::string> drawnDirectly(const Frame& frame) {
  LogBackend direct;
  frame.draw(direct);
  direct.present();
  return direct.log;
}

TEST(FrameRecorder, DrawsTheFrameOnTheTargetAsIssuedWhenPresented) {
  LogBackend target;
  FrameRecorder recorder(target);
  const Frame frame;
  frame.draw(recorder);
  EXPECT_TRUE(target.log.empty()) << "nothing reaches the target before present";
  recorder.present();
  EXPECT_EQ(target.log, drawnDirectly(frame));

  Frame withOptionals;  // source and centre set, no clip
  withOptionals.quad = [](QuadDraw& q) {
    q.source = Rect{1, 2, 3, 4};
    q.center = Vec2{5, 6};
    q.flipX = true;
  };
  withOptionals.clip.reset();
  target.log.clear();
  withOptionals.draw(recorder);
  recorder.present();
  EXPECT_EQ(target.log, drawnDirectly(withOptionals));
}

TEST(FrameRecorder, AFrameLikeTheOneOnScreenIsNotDrawnAgain) {
  LogBackend target;
  FrameRecorder recorder(target);
  const Frame frame;
  frame.draw(recorder);
  recorder.present();
  target.log.clear();

  frame.draw(recorder);
  recorder.present();
  // A repeated frame holds back present as well, so the log is empty rather than left with a lone
  // "present".
  EXPECT_TRUE(target.log.empty());
  EXPECT_EQ(recorder.drawnFrames(), 1u);
  EXPECT_EQ(recorder.skippedFrames(), 1u);

  // Uncovered or resized: the same frame must be shown again.
  recorder.invalidate();
  frame.draw(recorder);
  recorder.present();
  EXPECT_EQ(target.log, drawnDirectly(frame));
  EXPECT_EQ(recorder.drawnFrames(), 2u);
}

TEST(FrameRecorder, AnyChangeInTheDrawingIsDrawn) {
  struct Change {
    const char* what;
    Frame frame;
  };
  // Each entry departs from a default Frame in a single detail, some as small as a vertex alpha of
  // 129 instead of 128. If the recorder's comparison missed that detail, the frame would pass for
  // a repeat, the log would stay empty and the check would fail under the entry's name.
  std::vector<Change> changes(7);
  changes[0] = {"a quad's alpha", {}};
  changes[0].frame.quad = [](QuadDraw& q) { q.color.a = 0.51f; };
  changes[1] = {"a quad's source", {}};
  changes[1].frame.quad = [](QuadDraw& q) { q.source = Rect{0, 0, 30, 40}; };
  changes[2] = {"a quad's blend", {}};
  changes[2].frame.quad = [](QuadDraw& q) { q.blend = BlendMode::None; };
  changes[3] = {"one vertex colour byte", {}};
  changes[3].frame.geometry = [](std::vector<Vertex>& v) { v[2].a = 129; };
  changes[4] = {"one letter", {}};
  changes[4].frame.text = "Score 13";
  changes[5] = {"no clip", {}};
  changes[5].frame.clip.reset();
  changes[6] = {"a light's colour", {}};
  changes[6].frame.light.g = 0.8f;

  for (const Change& change : changes) {
    // A fresh target and recorder for each change, so that it is always judged against a default
    // frame and not against the change before it.
    LogBackend target;
    FrameRecorder recorder(target);
    Frame().draw(recorder);
    recorder.present();
    target.log.clear();
    change.frame.draw(recorder);
    recorder.present();
    EXPECT_EQ(target.log, drawnDirectly(change.frame)) << change.what;
  }
}

TEST(FrameRecorder, QueriesGoStraightToTheTargetAndAFrameReadBackIsPresented) {
  LogBackend target;
  FrameRecorder recorder(target);
  auto sprite = spriteOfSize(8, 8);
  const Frame frame;
  frame.draw(recorder);
  recorder.present();
  target.log.clear();

  EXPECT_EQ(recorder.texture(*sprite), 7u);
  EXPECT_EQ(recorder.measureText("abc", {}).x, 30);
  EXPECT_EQ(recorder.outputSize().width, 640);
  // Three queries but two lines, as outputSize writes none. The exact match also shows that asking
  // does not set off any drawing.
  EXPECT_EQ(target.log, (std::vector<std::string>{"texture test", "measure abc"}));

  // The same frame again, read back before present: it is drawn for the
  // reading, and then presented although it did not change.
  target.log.clear();
  frame.draw(recorder);
  recorder.readPixels();
  recorder.present();
  std::vector<std::string> expected = drawnDirectly(frame);
  // `expected` ends with "present", so inserting before its last element gives the drawing, then
  // the read, then the present.
  expected.insert(expected.end() - 1, "read");
  EXPECT_EQ(target.log, expected);
  EXPECT_EQ(recorder.skippedFrames(), 0u);
}

// A target that keeps its last frame, so that parts of one can be redrawn.
class KeepingBackend : public LogBackend {
 public:
  // Writes no line, so a frame started this way has no "begin" in the log.
  bool beginKeptFrame() override { return true; }
};

// What a paused level shows: a spinning badge under a dim and a panel.
void drawPaused(RenderBackend& b, float badgeAngle, bool dimmed, const char* panel) {
  b.beginFrame({0, 0, 0.1f, 1});
  QuadDraw badge;
  badge.texture = 4;
  badge.dest = {100, 100, 20, 20};
  badge.angleDegrees = badgeAngle;
  b.drawQuad(badge);
  // The dim covers the whole 640x360 output, the badge included. The badge sits around (110, 110),
  // clear of the panel's box that starts at x = 200, so a new panel text gives no reason to touch
  // the badge's pixels.
  if (dimmed) b.fillRect({0, 0, 640, 360}, {0, 0, 0.1f, 0.6f}, BlendMode::Alpha);
  b.drawText(panel, {}, {200, 150, 240, 40});
}

bool drewBadgeAt(const std::vector<std::string>& log, float angle) {
  // Repeats the start of the line LogBackend::drawQuad writes, so the two formats have to change
  // together. The closing space keeps angle 4 from matching 40.
  const std::string badge = "quad 4 [100 100 20 20] " + (std::ostringstream() << angle).str() + " ";
  return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(badge); });
}

// A batch of three squares far apart across the screen, the middle one at `middleX`.
void drawBatch(RenderBackend& b, float middleX) {
  b.beginFrame({0, 0, 0, 1});
  std::vector<Vertex> v;
  std::vector<int> indices;
  for (float x : {10.f, middleX, 600.f}) {
    // Each square has four vertices and six indices, so the squares own vertices 0 to 3, 4 to 7
    // and 8 to 11, and the batch has 18 indices. The middle square is 4 to 7 wherever it stands.
    const int first = static_cast<int>(v.size());
    for (auto [dx, dy] : {std::pair{0.f, 0.f}, {20.f, 0.f}, {20.f, 20.f}, {0.f, 20.f}}) {
      v.push_back({x + dx, 100 + dy, 255, 255, 255, 255, dx / 20, dy / 20});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
  }
  b.drawGeometry(5, v, indices, BlendMode::Alpha);
}

// The indices the geometry calls of a log drew, in order.
std::vector<int> drawnIndices(const std::vector<std::string>& log) {
  std::vector<int> drawn;
  for (const std::string& line : log) {
    if (!line.starts_with("geometry")) continue;
    // The indices follow the last vertex's closing bracket. In a line with no vertices rfind gives
    // npos, adding 1 wraps to 0, and the leading word stops the parse at once, so nothing is
    // added.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    for (int i; rest >> i;) drawn.push_back(i);
  }
  return drawn;
}

TEST(FrameRecorder, APartRedrawnDrawsOnlyTheTrianglesOfABatchThatReachIntoIt) {
  KeepingBackend target;
  FrameRecorder recorder(target);
  drawBatch(recorder, 300);
  recorder.present();
  EXPECT_EQ(drawnIndices(target.log).size(), 18u) << "the first frame is drawn whole";

  target.log.clear();
  // The old and new places of the middle square span x = 300 to 330; its neighbours end at 30 and
  // begin at 600, well away from the change.
  drawBatch(recorder, 310);  // only the middle square moved
  recorder.present();
  ASSERT_EQ(recorder.partialFrames(), 1u);
  const std::vector<int> drawn = drawnIndices(target.log);
  ASSERT_FALSE(drawn.empty());
  // The range holds only if a partial draw keeps the numbering of the full batch; renumbering the
  // vertices it uses from 0 would fail here.
  EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int i) { return i >= 4 && i < 8; }))
      << "the squares far from the change are left as they are on screen";
  // A multiple of six rather than exactly six, so the square may be drawn once for each of several
  // redrawn parts.
  EXPECT_EQ(drawn.size() % 6, 0u) << "both triangles of the moved square, in their order";
}

TEST(FrameRecorder, UnderAnUnchangedDimThePictureBeneathStaysAsItWas) {
  KeepingBackend target;
  FrameRecorder recorder(target);
  drawPaused(recorder, 10, true, "Paused");
  recorder.present();
  target.log.clear();

  drawPaused(recorder, 20, true, "Paused");  // only the badge beneath moved
  recorder.present();
  // The frame differs from the last one, yet counts as skipped: the badge is left at angle 10 on
  // screen because the dim over it has not changed.
  EXPECT_EQ(recorder.skippedFrames(), 1u);
  EXPECT_FALSE(drewBadgeAt(target.log, 20));

  drawPaused(recorder, 30, true, "Resume?");  // the panel changes: the badge stays as it was
  recorder.present();
  EXPECT_FALSE(drewBadgeAt(target.log, 30));

  target.log.clear();
  drawPaused(recorder, 40, false, "");  // the dim goes: everything is current again
  recorder.present();
  // The target was never given angles 20 and 30, so its picture still has the badge at 10. With
  // the dim gone that old picture may no longer stand in, and the badge must be drawn at its
  // current angle.
  EXPECT_TRUE(drewBadgeAt(target.log, 40));
  EXPECT_EQ(recorder.skippedFrames(), 1u);
}

// Keeps a backdrop when asked and copies parts of it, saying so.
class BackdropBackend : public KeepingBackend {
 public:
  bool canKeepBackdrop() const override { return true; }
  bool keepBackdrop() override {
    // "keep backdrop" and "backdrop " differ from their first letter, so counting by prefix tells
    // keeping a copy from drawing out of it.
    log.push_back("keep backdrop");
    return true;
  }
  bool drawBackdrop(Rect rect) override {
    log.push_back("backdrop " + (std::ostringstream() << rect.x << " " << rect.y).str());
    return true;
  }
};

// An opaque background with an opaque panel of `panel` colour on it, and a
// square at `squareX` over them.
void drawOverBackground(RenderBackend& b, float panel, float squareX) {
  b.beginFrame({0, 0, 0, 1});
  // Reaches 4 pixels past each edge of the 640x360 output and replaces what is beneath it, so the
  // whole screen is covered. The test moves the square over x = 11 to 91 at y = 100, which never
  // brings it to the panel at (500, 300).
  const std::vector<Vertex> v = {{-4, -4, 255, 255, 255, 255, 0, 0},
                                 {644, -4, 255, 255, 255, 255, 1, 0},
                                 {644, 364, 255, 255, 255, 255, 1, 1},
                                 {-4, 364, 255, 255, 255, 255, 0, 1}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  b.drawGeometry(9, v, indices, BlendMode::None);
  b.fillRect({500, 300, 20, 20}, {panel, 0, 0, 1}, BlendMode::None);
  QuadDraw square;
  square.texture = 4;
  square.dest = {squareX, 100, 20, 20};
  b.drawQuad(square);
}

size_t linesStarting(const std::vector<std::string>& log, const std::string& start) {
  return static_cast<size_t>(
      std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(start); }));
}

TEST(FrameRecorder, ABackdropThatStaysTheSameIsKeptAndChangedPartsStartFromIt) {
  BackdropBackend target;
  FrameRecorder recorder(target);
  int x = 10;
  for (int i = 0; i < 40; ++i) {
    // The square moves one pixel a frame, so no frame repeats the one before it, while the
    // background and panel stay equal throughout.
    drawOverBackground(recorder, 0.5f, static_cast<float>(++x));
    recorder.present();
  }
  EXPECT_EQ(linesStarting(target.log, "keep backdrop"), 1u) << "kept once, in a frame drawn whole";

  target.log.clear();
  drawOverBackground(recorder, 0.5f, static_cast<float>(++x));
  recorder.present();
  // Ten of the 40 frames above and this one: the copy was kept in frame 30, and frames 31 to 41
  // started from it.
  EXPECT_EQ(recorder.backdropFrames(), 11u) << "the frames after the one that kept it start from it";
  EXPECT_GT(linesStarting(target.log, "backdrop "), 0u);
  EXPECT_EQ(linesStarting(target.log, "geometry 9"), 0u) << "the background is not drawn again";
  EXPECT_EQ(linesStarting(target.log, "begin"), 0u);

  // The panel changes: the kept copy is stale, and the backdrop is drawn
  // again until the new one has stayed long enough to be kept.
  target.log.clear();
  const uint64_t fromBackdrop = recorder.backdropFrames();
  for (int i = 0; i < 40; ++i) {
    drawOverBackground(recorder, 0.8f, static_cast<float>(++x));
    recorder.present();
    // Only the first pass can tell: the log is not cleared inside the loop, so later passes would
    // still count the line this one left.
    if (i == 0) {
      EXPECT_GT(linesStarting(target.log, "geometry 9"), 0u);
    }
  }
  EXPECT_EQ(linesStarting(target.log, "keep backdrop"), 1u);
  // The same ten out of 40 as in the first run, so the wait begins again from zero when the panel
  // changes.
  EXPECT_EQ(recorder.backdropFrames(), fromBackdrop + 10);
}

// A text that stays is laid out once to find its pixels, not every frame;
// a new one (or the same in another style) is laid out when it comes.
TEST(FrameRecorder, ATextThatStaysIsMeasuredOnce) {
  KeepingBackend target;
  FrameRecorder recorder(target);
  // Callers pass a new `squareX` each time, so no frame is a repeat and each gets as far as
  // finding what changed. The text's box starts at y = 300, clear of the squares at 100 to 120, so
  // moving a square does not disturb it.
  auto frame = [&](float squareX, const char* text, int size) {
    drawBatch(recorder, squareX);
    TextStyle style;
    style.pixelSize = size;
    recorder.drawText(text, style, {0, 300, 200, 30});
    recorder.present();
  };
  for (int i = 0; i < 5; ++i) frame(300 + static_cast<float>(i), "Score 10", 20);
  EXPECT_EQ(linesStarting(target.log, "measure"), 1u);
  frame(310, "Score 20", 20);
  frame(311, "Score 20", 24);
  frame(312, "Score 20", 24);
  // One more for the new words and one for the new size; the last frame repeats both and adds
  // none, so 1 + 2 = 3.
  EXPECT_EQ(linesStarting(target.log, "measure"), 3u);
  // Eight frames in all: the first has nothing on screen to build on and is drawn whole, the other
  // seven in part.
  EXPECT_EQ(recorder.partialFrames(), 7u) << "each change drawn, in part";
}

}  // namespace
}  // namespace bb::test
