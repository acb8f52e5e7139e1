/*
 * Runs immediate-mode screens: between begin() and end(), each widget call appends an item and
 * returns its result at once. What lies on top is known only when all items are in, so end() sorts
 * them, decides which widget a new press belongs to, moves the keyboard focus and sets the looks.
 * A widget therefore answers to a press or key click that an earlier end() recorded, matched by
 * its id. draw() and drawn() only read the sorted items, so they belong after end().
 */
#include "platform/imgui/ImguiContext.h"

#include <algorithm>
#include <climits>

#include "platform/imgui/ImguiLayout.h"
#include "platform/imgui/ImguiSkinLibrary.h"
#include "platform/input/FocusNavigation.h"
#include "platform/render/FocusRing.h"
#include "platform/render/RenderBackend.h"

namespace bb {
namespace {
// The id scope of widgets outside any window.
constexpr int kTopLevel = INT_MIN;

// No clip leaves the rectangle whole. Rectangles that do not meet give size 0, never a negative
// one: a clip over x 0 to 10 and a rectangle over 20 to 30 give x0 = 20, x1 = 10 and width 0.
Rect intersect(const std::optional<Rect>& clip, Rect r) {
  if (!clip) return r;
  const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
  const float x1 = std::min(clip->x + clip->w, r.x + r.w), y1 = std::min(clip->y + clip->h, r.y + r.h);
  return Rect{x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

bool inside(Rect rect, const std::optional<Rect>& clip, Vec2 p) {
  return rect.contains(p) && (!clip || clip->contains(p));
}

bool interactive(ImguiContext::Drawn::Kind kind) {
  return kind == ImguiContext::Drawn::Kind::Button || kind == ImguiContext::Drawn::Kind::Toggle;
}

constexpr float kRingGap = 2;  // screen pixels
}  // namespace

ImguiContext::ImguiContext() : _builtin("builtin") {}

void ImguiContext::begin(const Input& input, Screen screen) { begin(ImguiPointers::from(input), screen); }

// Clears what belongs to one pass. The held press, the focus, a pending key click and the screen
// depths stay, because they link one pass to the next.
void ImguiContext::begin(ImguiPointers pointers, Screen screen) {
  _pointers = std::move(pointers);
  _screen = screen;
  _items.clear();
  _drawOrder.clear();
  _frames.clear();
  _ordinals.clear();
  _activeSeen = false;
  _owner = nullptr;
  _screenStart = 0;
  _depth = _screenDepths[nullptr];
  _skin = &_builtin;
  _navigable = true;
}

void ImguiContext::beginScreen(const void* owner) {
  // Closes the screen before this one, whose items must get their depth before _screenStart moves
  // on.
  endScreen();
  _owner = owner;
  _screenStart = _items.size();
  _depth = _screenDepths[owner];
  _skin = &_builtin;
  _navigable = true;
}

void ImguiContext::endScreen() {
  _frames.clear();
  _screenDepths[_owner] = _depth;
  // The depth held at the end applies to the whole screen, including items added before it was
  // set, and is where this screen starts in the next pass.
  for (size_t i = _screenStart; i < _items.size(); ++i) _items[i].depth = _depth;
}

bool ImguiContext::useSkin(std::string_view name) {
  ImguiSkin* found = findSkin(name);
  // An unknown name, or having no skin library, hands null to setSkin and returns false.
  setSkin(found);
  return found != nullptr;
}

ImguiSkin* ImguiContext::findSkin(std::string_view name) { return _skins ? _skins->find(name) : nullptr; }

// A style given outright wins, then one named in the current skin; the widget's default serves
// when neither is given or the name is not found.
const ImguiStyle& ImguiContext::resolve(ImguiStyleRef ref, ImguiStyle& fallback) {
  if (ref.style()) return *ref.style();
  if (!ref.name().empty()) return _skin->styleOr(ref.name(), fallback);
  return fallback;
}

int ImguiContext::add(Drawn::Kind kind, Rect rect, const ImguiContent& content, const ImguiStyle& style) {
  Item item;
  item.kind = kind;
  item.owner = _owner;
  item.rect = rect;
  if (!_frames.empty()) {
    const Frame& f = _frames.back();
    // Callers give positions relative to the innermost window; from here on the item is in screen
    // coordinates.
    item.rect.x += f.origin.x;
    item.rect.y += f.origin.y;
    item.clip = f.clip;
    item.parent = f.item;
  }
  item.style = style;
  // Gaps are filled in the item's own copy, so changing the skin later in the pass leaves items
  // already added as they are.
  if (!item.style.font) item.style.font = _skin->font();
  if (item.style.fontSize <= 0) item.style.fontSize = _skin->fontSize();
  item.content = content;
  item.navigable = _navigable;
  if (interactive(kind)) {
    const int scope = _frames.empty() ? kTopLevel : _frames.back().id;
    // The third button or toggle called in a window gets ordinal 2. Identity thus rests on call
    // order: leaving one out shifts the ids of those after it in the same scope, and a held press
    // or the focus would then match another widget.
    item.id = {_owner, scope, _ordinals[{_owner, scope}]++};
  }
  _items.push_back(std::move(item));
  return static_cast<int>(_items.size()) - 1;
}

bool ImguiContext::clicked(const Item& item) {
  if (_keyClick && *_keyClick == item.id) {
    // Taken once, so a key click yields a single true result.
    _keyClick.reset();
    return true;
  }
  if (!_active || !(_active->id == item.id)) return false;
  // Marks the pressed widget as still present, released or not; without this end() would drop the
  // press.
  _activeSeen = true;
  const ImguiPointers::Pointer* p = _pointers.find(_active->pointer);
  // The release must fall on the visible part of the widget, so sliding off before letting go
  // cancels the click.
  return p && p->released && inside(item.rect, item.clip, p->position);
}

void ImguiContext::window(int id, Rect rect, const WindowContent& content, std::string_view title,
                          ImguiStyleRef style) {
  const int index = add(Drawn::Kind::Window, rect, ImguiContent(title), resolve(style, _skin->window()));
  const Item& item = _items[static_cast<size_t>(index)];
  const Rect area = intersect(item.clip, item.rect);
  // The frame takes copies of what it needs, because widgets called by content may grow _items and
  // leave the item reference dangling. Nested windows are clipped to the overlap of all windows
  // around them.
  _frames.push_back({index, id, {item.rect.x, item.rect.y}, area});
  if (content) content(id);
  _frames.pop_back();
}

void ImguiContext::box(Rect rect, const ImguiContent& content, ImguiStyleRef style) {
  add(Drawn::Kind::Box, rect, content, resolve(style, _skin->box()));
}

void ImguiContext::label(Rect rect, const ImguiContent& content, ImguiStyleRef style) {
  add(Drawn::Kind::Label, rect, content, resolve(style, _skin->label()));
}

bool ImguiContext::button(Rect rect, const ImguiContent& content, ImguiStyleRef style) {
  const int index = add(Drawn::Kind::Button, rect, content, resolve(style, _skin->button()));
  return clicked(_items[static_cast<size_t>(index)]);
}

bool ImguiContext::toggle(Rect rect, bool value, const ImguiContent& content, ImguiStyleRef style) {
  const int index = add(Drawn::Kind::Toggle, rect, content, resolve(style, _skin->toggle()));
  Item& item = _items[static_cast<size_t>(index)];
  const bool flip = clicked(item);
  // The item takes the new value, so the flip shows in this same pass. The caller has to store the
  // result and pass it in next time.
  item.on = flip ? !value : value;
  return item.on;
}

void ImguiContext::end() {
  // The order of steps matters: endScreen() settles the depths order() sorts by, pressTarget()
  // reads the sorted list, and resolveStates() needs the final press and focus ring.
  endScreen();
  order();
  // The press a widget held ends with its pointer, or when the widget is gone.
  if (_active) {
    const ImguiPointers::Pointer* p = _pointers.find(_active->pointer);
    if (!_activeSeen || !p || p->released || p->canceled || !p->held) _active.reset();
  }
  // One press is held at a time. A new one is looked for after the old has ended, so another
  // pointer can take over in the same pass; a press that hits no widget leaves the search to the
  // next pointer.
  if (!_active) {
    for (const ImguiPointers::Pointer& p : _pointers.pointers) {
      if (!p.pressed) continue;
      if (auto hit = pressTarget(p.position)) {
        _active = Active{*hit, p.id};
        break;
      }
    }
  }
  updateFocus();
  resolveStates();
}

void ImguiContext::updateFocus() {
  // Using a pointer hides the ring, and the next key press then only brings it back on the first
  // widget, without moving or clicking.
  if (_pointers.pointing) _focusShowing = false;
  _keyClick.reset();  // a key click its widget did not come back for is dropped
  _focusRing.reset();

  std::vector<ImguiWidgetId> ids;
  std::vector<Rect> rects;
  for (const Item& item : _items) {
    if (!interactive(item.kind) || !item.navigable) continue;
    const Rect r = intersect(item.clip, item.rect);
    const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    // A widget can take focus only if a press at the centre of its visible part would reach it.
    // One spanning x 80 to 120 under a clip ending at 100 is tested at x 90.
    if (r.w <= 0 || r.h <= 0 || pressTarget(c) != item.id) continue;  // covered, or clipped away
    ids.push_back(item.id);
    rects.push_back(r);
  }
  const std::vector<size_t> order = readingOrder(rects);
  auto indexOf = [&](const std::optional<ImguiWidgetId>& id) -> std::optional<size_t> {
    for (size_t i = 0; id && i < ids.size(); ++i) {
      if (ids[i] == *id) return i;
    }
    return std::nullopt;
  };
  auto first = [&]() -> std::optional<ImguiWidgetId> {
    if (order.empty()) return std::nullopt;
    return ids[order.front()];
  };

  std::optional<size_t> at = indexOf(_focus);
  // True when a remembered widget is no longer reachable; this pass's key is then ignored, so it
  // cannot click or move from a widget the player had not chosen.
  const bool jumped = !at && _focus;
  if (!at) {
    // The focused widget is gone (another window): land on the first.
    _focus = _focusShowing ? first() : std::nullopt;
    at = indexOf(_focus);
  }
  const bool keyUsed = _pointers.focusMove != Input::FocusMove::None || _pointers.submit;
  if (jumped) {
    // The key was meant for the widget that went away.
  } else if (keyUsed && (!_focusShowing || !at)) {
    _focusShowing = true;
    _focus = first();
    at = indexOf(_focus);
  } else if (keyUsed && _pointers.focusMove != Input::FocusMove::None) {
    // With no widget in that direction the focus stays put. A move also wins over a submit
    // arriving in the same pass.
    if (auto next = focusTarget(rects, *at, _pointers.focusMove)) {
      _focus = ids[*next];
      at = next;
    }
  } else if (keyUsed) {
    // Only recorded here; the widget reports it from clicked() when it is called in the next pass.
    _keyClick = _focus;
  }
  if (_focusShowing && at) _focusRing = rects[*at];
}

std::optional<ImguiWidgetId> ImguiContext::focusedWidget() const {
  // _focus can still hold an id while the ring is hidden, so that case is reported as no focus.
  if (!_focusShowing) return std::nullopt;
  return _focus;
}

void ImguiContext::order() {
  // Screens bottom to top: higher depth first, then in the order they ran.
  // A screen's items are already in draw order: each window before its
  // content, everything else in call order.
  _drawOrder.resize(_items.size());
  for (size_t i = 0; i < _items.size(); ++i) _drawOrder[i] = static_cast<int>(i);
  // Stability keeps call order among equal depths: screens with depths 0, 5, 0 are drawn 5 first,
  // then the two zeros as they ran.
  std::stable_sort(_drawOrder.begin(), _drawOrder.end(), [this](int a, int b) {
    return _items[static_cast<size_t>(a)].depth > _items[static_cast<size_t>(b)].depth;
  });
}

// Is the item inside the window `parent` of screen `owner` (or nested
// deeper in it)?
bool ImguiContext::within(const Item& item, const void* owner, int parent) const {
  if (item.owner != owner) return false;
  // A window is added before its content, so parent indices only get smaller and the walk ends.
  for (int p = item.parent; p != -1; p = _items[static_cast<size_t>(p)].parent) {
    if (p == parent) return true;
  }
  // A parent of -1 means the screen itself, which holds all items of its owner.
  return parent == -1;
}

std::optional<ImguiWidgetId> ImguiContext::pressTarget(Vec2 point) const {
  // The topmost hit decides the screen and window; there the earliest
  // widget called under the point wins, back to a window that covers it.
  for (auto it = _drawOrder.rbegin(); it != _drawOrder.rend(); ++it) {
    const Item& hit = _items[static_cast<size_t>(*it)];
    if (!inside(hit.rect, hit.clip, point)) continue;
    // A window's own surface swallows the press, so nothing beneath it can be hit; boxes and
    // labels let it through.
    if (hit.kind == Drawn::Kind::Window) return std::nullopt;
    if (!interactive(hit.kind)) continue;
    const Item* chosen = &hit;
    for (auto back = std::next(it); back != _drawOrder.rend(); ++back) {
      const Item& item = _items[static_cast<size_t>(*back)];
      if (!within(item, hit.owner, hit.parent)) break;
      // Content of nested windows sits between siblings in the list and is passed over. If button
      // A is called before an overlapping button B, B is hit first but A is chosen.
      if (item.parent != hit.parent || !inside(item.rect, item.clip, point)) continue;
      if (item.kind == Drawn::Kind::Window) break;
      if (interactive(item.kind)) chosen = &item;
    }
    return chosen->id;
  }
  return std::nullopt;
}

void ImguiContext::resolveStates() {
  std::optional<ImguiWidgetId> hot;
  if (_pointers.hover) hot = pressTarget(*_pointers.hover);
  for (Item& item : _items) {
    if (!interactive(item.kind)) continue;
    const bool active = _active && _active->id == item.id;
    const bool focused = _focusRing && _focus && *_focus == item.id;
    // While a press is held, pointer hover shows only on the widget holding it; the focused widget
    // gets the hover look either way.
    const bool hover = (hot && *hot == item.id && (!_active || active)) || focused;
    if (active)
      item.state = item.on ? ImguiWidgetState::OnActive : ImguiWidgetState::Active;
    else if (hover)
      item.state = item.on ? ImguiWidgetState::OnHover : ImguiWidgetState::Hover;
    else
      item.state = item.on ? ImguiWidgetState::OnNormal : ImguiWidgetState::Normal;
  }
}

ImguiScale ImguiContext::outputScale(const RenderBackend& backend) const {
  const Screen out = backend.outputSize();
  // Guards the divisions below. A 1280x720 screen on a 2560x1440 output gives a scale of 2 on both
  // axes.
  if (_screen.width <= 0 || _screen.height <= 0 || out.width <= 0 || out.height <= 0) return {};
  return {static_cast<float>(out.width) / static_cast<float>(_screen.width),
          static_cast<float>(out.height) / static_cast<float>(_screen.height)};
}

void ImguiContext::draw(RenderBackend& backend) const {
  const ImguiScale scale = outputScale(backend);
  std::optional<Rect> currentClip;
  auto clipTo = [&](const std::optional<Rect>& clip) {
    // The clip is sent only when it changes. Tracking starts from no clip, so the backend must
    // have none set on entry, and the reset after the loop restores that.
    if (clip == currentClip) return;
    backend.setClipRect(clip);
    currentClip = clip;
  };
  for (int index : _drawOrder) {
    const Item& item = _items[static_cast<size_t>(index)];
    const std::optional<Rect> clip = item.clip ? std::optional<Rect>(scale.apply(*item.clip)) : std::nullopt;
    const Rect rect = scale.apply(item.rect);
    const ImguiStyleState& look = item.style.state(item.state);
    clipTo(clip);
    if (look.background) drawSliced(backend, *look.background, rect, item.style.border, scale);

    ImguiContentLayout layout = layoutContent(item.style, rect, item.content, backend, scale);
    if (layout.image) {
      QuadDraw quad;
      quad.texture = backend.texture(*item.content.image);
      quad.dest = *layout.image;
      if (quad.texture) backend.drawQuad(quad);
    }
    if (layout.text) {
      // Narrows the clip for the text alone; the next item sets its own again.
      if (item.style.clipping == ImguiClipping::Clip) clipTo(intersect(clip, layout.contentArea));
      layout.textStyle.color = look.textColor;
      backend.drawText(item.content.text, layout.textStyle, *layout.text);
    }
  }
  // Lifted before the focus ring, which is drawn around its widget and would otherwise be cut by
  // the last item's clip.
  clipTo(std::nullopt);
  if (_focusRing) drawFocusRing(backend, *_focusRing, {scale.x, scale.y}, kRingGap);
}

// Copies the items in draw order with unscaled screen coordinates; the list is empty between
// begin() and end().
std::vector<ImguiContext::Drawn> ImguiContext::drawn() const {
  std::vector<Drawn> out;
  for (int index : _drawOrder) {
    const Item& item = _items[static_cast<size_t>(index)];
    out.push_back({item.kind, item.rect, item.clip, item.state, item.content.text, item.depth});
  }
  return out;
}

std::optional<ImguiWidgetId> ImguiContext::activeWidget() const {
  if (!_active) return std::nullopt;
  return _active->id;
}

}  // namespace bb
