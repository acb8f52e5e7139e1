#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Services.h"
#include "platform/imgui/ImguiLayout.h"
#include "platform/imgui/ImguiPointers.h"
#include "platform/imgui/ImguiSkin.h"
#include "platform/imgui/ImguiStyle.h"

namespace bb {

class Input;
class ImguiSkinLibrary;
class RenderBackend;

// Names the style a widget draws with: a style of any skin, a name looked
// up in the current skin, or nothing (the widget's own built-in style).
class ImguiStyleRef {
 public:
  ImguiStyleRef() = default;
  ImguiStyleRef(const ImguiStyle& style) : _style(&style) {}
  ImguiStyleRef(const char* name) : _name(name) {}
  ImguiStyleRef(std::string_view name) : _name(name) {}
  ImguiStyleRef(const std::string& name) : _name(name) {}

  const ImguiStyle* style() const { return _style; }
  std::string_view name() const { return _name; }

 private:
  const ImguiStyle* _style = nullptr;
  std::string_view _name;
};

// Identifies an interactive widget from one pass to the next: whose pass
// drew it, the window it is in, and its place in call order among the
// buttons and toggles of that window.
struct ImguiWidgetId {
  const void* owner = nullptr;
  int window = 0;
  uint32_t ordinal = 0;
  friend bool operator==(const ImguiWidgetId&, const ImguiWidgetId&) = default;
};

// The immediate-mode interface: on every pass the screens call the widget
// functions below, which lay out windows, boxes, labels, buttons and
// toggles in screen pixels (origin top-left, y down) with styles from a
// skin. The pass collects what to draw; draw() paints it afterwards.
//
// Depth belongs to a screen (one drawer's part of the pass), as it did for
// the old screens: lower depth draws on top, like the common immediate-mode
// UIs, and screens of equal depth draw in the order they ran. A screen keeps
// the depth it last set, from pass to pass, and all of its widgets of a
// pass take the depth it has at the end of its part. Within a screen,
// widgets draw in call order (later on top); a window's content draws over
// the window.
//
// Pointer: a press goes to the topmost screen under the pointer, and there
// to the widgets inside a window before the window and what lies under it;
// a window covers what was drawn below it, labels and boxes let presses
// through. Among overlapping buttons and toggles of the same window (or of
// none), the first one called takes the press, so a caption drawn over an
// image button as a second, text-only button leaves the click to the image
// button. A click completes when the pointer that pressed goes up inside the
// widget (and inside its window); the widget reports it on that pass. The
// mouse's left button and every finger count.
//
// Keyboard and gamepad: the arrows, d-pad, stick and Tab move a focus among
// the buttons and toggles a press at their centre would reach; the first
// key only shows it (drawn as the hover look and a ring), pointing hides it.
// Return, Space or A click the focused widget, reported on the next pass.
class ImguiContext {
 public:
  using WindowContent = std::function<void(int windowId)>;

  ImguiContext();
  ImguiContext(const ImguiContext&) = delete;
  ImguiContext& operator=(const ImguiContext&) = delete;

  // Where skins are found by name; none: only the built-in look.
  void setSkins(ImguiSkinLibrary* skins) { _skins = skins; }

  // A pass: begin with the frame's input and screen size, run the screens,
  // end. Each screen's part begins with beginScreen(owner), which gives its
  // widgets their own ids, resets the skin to the built-in one and brings
  // back the depth that screen had (0 the first time).
  void begin(const Input& input, Screen screen);
  void begin(ImguiPointers pointers, Screen screen);
  void beginScreen(const void* owner);
  void end();
  // Drops what is remembered of a screen that is gone (its depth).
  void forgetScreen(const void* owner) { _screenDepths.erase(owner); }

  // Paints the last pass through `backend`, in depth order, scaled from
  // screen pixels to the backend's output size.
  void draw(RenderBackend& backend) const;

  Screen screen() const { return _screen; }
  ImguiScale outputScale(const RenderBackend& backend) const;

  // The skin widgets use for their default and named styles.
  ImguiSkin& skin() { return *_skin; }
  // Null: the built-in skin.
  void setSkin(ImguiSkin* skin) { _skin = skin ? skin : &_builtin; }
  // Makes the named skin current; false (built-in skin kept) when it
  // cannot be found.
  bool useSkin(std::string_view name);
  ImguiSkin* findSkin(std::string_view name);

  // Whether the buttons and toggles called from now on can take the
  // keyboard focus (true at the start of each screen); an in-play control
  // opts out so the arrow keys only steer.
  void setNavigable(bool on) { _navigable = on; }

  // The current screen's depth.
  int depth() const { return _depth; }
  void setDepth(int depth) { _depth = depth; }

  // A window at `rect`: its background and title in the window style, then
  // `content`, whose rectangles are relative to the window's top-left corner
  // and which is clipped to the window.
  void window(int id, Rect rect, const WindowContent& content, std::string_view title = {}, ImguiStyleRef style = {});
  void box(Rect rect, const ImguiContent& content = {}, ImguiStyleRef style = {});
  void label(Rect rect, const ImguiContent& content, ImguiStyleRef style = {});
  // True on the pass where a click on it completes.
  bool button(Rect rect, const ImguiContent& content, ImguiStyleRef style = {});
  // The new value: flipped on the pass where a click completes.
  bool toggle(Rect rect, bool value, const ImguiContent& content, ImguiStyleRef style = {});

  // What the last pass drew, in draw order (bottom first): tests and tools.
  struct Drawn {
    enum class Kind : uint8_t { Window, Box, Label, Button, Toggle } kind;
    Rect rect;  // screen pixels
    std::optional<Rect> clip;
    ImguiWidgetState state;
    std::string text;
    int depth;
  };
  std::vector<Drawn> drawn() const;
  // The widget the pointer pressed and still holds, if any.
  std::optional<ImguiWidgetId> activeWidget() const;
  // The widget the keyboard focus is on while it shows.
  std::optional<ImguiWidgetId> focusedWidget() const;

 private:
  struct Item {
    Drawn::Kind kind;
    const void* owner = nullptr;
    ImguiWidgetId id;
    Rect rect;
    std::optional<Rect> clip;
    ImguiStyle style;  // as it was at the call, font resolved
    ImguiContent content;
    bool on = false;
    int depth = 0;    // the screen's, set when its part ends
    int parent = -1;  // the enclosing window's item
    bool navigable = true;
    ImguiWidgetState state = ImguiWidgetState::Normal;
  };
  struct Frame {  // an open window
    int item;
    int id;
    Vec2 origin;
    Rect clip;
  };
  struct Active {
    ImguiWidgetId id;
    int64_t pointer;
  };

  const ImguiStyle& resolve(ImguiStyleRef ref, ImguiStyle& fallback);
  int add(Drawn::Kind kind, Rect rect, const ImguiContent& content, const ImguiStyle& style);
  bool clicked(const Item& item);
  void endScreen();
  void order();
  bool within(const Item& item, const void* owner, int parent) const;
  std::optional<ImguiWidgetId> pressTarget(Vec2 point) const;
  void updateFocus();
  void resolveStates();

  ImguiSkin _builtin;
  ImguiSkin* _skin = &_builtin;
  ImguiSkinLibrary* _skins = nullptr;
  Screen _screen;
  ImguiPointers _pointers;
  const void* _owner = nullptr;
  size_t _screenStart = 0;  // the current screen's first item
  int _depth = 0;
  bool _navigable = true;
  std::map<const void*, int> _screenDepths;
  std::vector<Frame> _frames;
  std::map<std::pair<const void*, int>, uint32_t> _ordinals;
  std::vector<Item> _items;
  std::vector<int> _drawOrder;
  std::optional<Active> _active;
  bool _activeSeen = false;
  std::optional<ImguiWidgetId> _focus;
  bool _focusShowing = false;
  std::optional<ImguiWidgetId> _keyClick;  // clicks on the next pass
  std::optional<Rect> _focusRing;          // screen pixels
};

}  // namespace bb
