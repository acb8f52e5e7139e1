#include "platform/imgui/ImguiContext.h"

#include <algorithm>
#include <climits>

#include "platform/imgui/ImguiLayout.h"
#include "platform/imgui/ImguiSkinLibrary.h"
#include "platform/render/RenderBackend.h"

namespace bb {
namespace {
// The id scope of widgets outside any window.
constexpr int kTopLevel = INT_MIN;

Rect intersect(const std::optional<Rect>& clip, Rect r) {
  if (!clip) return r;
  const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
  const float x1 = std::min(clip->x + clip->w, r.x + r.w), y1 = std::min(clip->y + clip->h, r.y + r.h);
  return Rect{x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

bool inside(Rect rect, const std::optional<Rect>& clip, Vec2 p) { return rect.contains(p) && (!clip || clip->contains(p)); }

bool interactive(ImguiContext::Drawn::Kind kind) {
  return kind == ImguiContext::Drawn::Kind::Button || kind == ImguiContext::Drawn::Kind::Toggle;
}
}  // namespace

ImguiContext::ImguiContext() : _builtin("builtin") {}

void ImguiContext::begin(const Input& input, Screen screen) { begin(ImguiPointers::from(input), screen); }

void ImguiContext::begin(ImguiPointers pointers, Screen screen) {
  _pointers = std::move(pointers);
  _screen = screen;
  _items.clear();
  _drawOrder.clear();
  _frames.clear();
  _ordinals.clear();
  _activeSeen = false;
  beginScreen(nullptr);
}

void ImguiContext::beginScreen(const void* owner) {
  _owner = owner;
  _depth = 0;
  _skin = &_builtin;
  _frames.clear();
}

bool ImguiContext::useSkin(std::string_view name) {
  ImguiSkin* found = findSkin(name);
  setSkin(found);
  return found != nullptr;
}

ImguiSkin* ImguiContext::findSkin(std::string_view name) { return _skins ? _skins->find(name) : nullptr; }

const ImguiStyle& ImguiContext::resolve(ImguiStyleRef ref, ImguiStyle& fallback) {
  if (ref.style()) return *ref.style();
  if (!ref.name().empty()) return _skin->styleOr(ref.name(), fallback);
  return fallback;
}

int ImguiContext::add(Drawn::Kind kind, Rect rect, const ImguiContent& content, const ImguiStyle& style) {
  Item item;
  item.kind = kind;
  item.depth = _depth;
  item.rect = rect;
  if (!_frames.empty()) {
    const Frame& f = _frames.back();
    item.rect.x += f.origin.x;
    item.rect.y += f.origin.y;
    item.clip = f.clip;
    item.parent = f.item;
  }
  item.style = style;
  if (!item.style.font) item.style.font = _skin->font();
  if (item.style.fontSize <= 0) item.style.fontSize = _skin->fontSize();
  item.content = content;
  if (interactive(kind)) {
    const int scope = _frames.empty() ? kTopLevel : _frames.back().id;
    item.id = {_owner, scope, _ordinals[{_owner, scope}]++};
  }
  _items.push_back(std::move(item));
  return static_cast<int>(_items.size()) - 1;
}

bool ImguiContext::clicked(const Item& item) {
  if (!_active || !(_active->id == item.id)) return false;
  _activeSeen = true;
  const ImguiPointers::Pointer* p = _pointers.find(_active->pointer);
  return p && p->released && inside(item.rect, item.clip, p->position);
}

void ImguiContext::window(int id, Rect rect, const WindowContent& content, std::string_view title,
                          ImguiStyleRef style) {
  const int index = add(Drawn::Kind::Window, rect, ImguiContent(title), resolve(style, _skin->window()));
  const Item& item = _items[static_cast<size_t>(index)];
  const Rect area = intersect(item.clip, item.rect);
  _frames.push_back({index, id, {item.rect.x, item.rect.y}, area});
  const int savedDepth = _depth;
  if (content) content(id);
  _depth = savedDepth;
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
  item.on = flip ? !value : value;
  return item.on;
}

void ImguiContext::end() {
  order();
  // The press a widget held ends with its pointer, or when the widget is gone.
  if (_active) {
    const ImguiPointers::Pointer* p = _pointers.find(_active->pointer);
    if (!_activeSeen || !p || p->released || p->canceled || !p->held) _active.reset();
  }
  if (!_active) {
    for (const ImguiPointers::Pointer& p : _pointers.pointers) {
      if (!p.pressed) continue;
      if (auto hit = topmostAt(p.position)) {
        _active = Active{*hit, p.id};
        break;
      }
    }
  }
  resolveStates();
  _frames.clear();
}

void ImguiContext::order() {
  // Children of each window (and of the top level, at index 0) in call
  // order, then bottom to top: higher depth first, call order within one.
  std::vector<std::vector<int>> children(_items.size() + 1);
  for (size_t i = 0; i < _items.size(); ++i) children[static_cast<size_t>(_items[i].parent + 1)].push_back(static_cast<int>(i));
  for (auto& list : children) {
    std::stable_sort(list.begin(), list.end(), [this](int a, int b) {
      return _items[static_cast<size_t>(a)].depth > _items[static_cast<size_t>(b)].depth;
    });
  }
  _drawOrder.clear();
  auto flatten = [&](auto& self, int parent) -> void {
    for (int i : children[static_cast<size_t>(parent + 1)]) {
      _drawOrder.push_back(i);
      if (_items[static_cast<size_t>(i)].kind == Drawn::Kind::Window) self(self, i);
    }
  };
  flatten(flatten, -1);
}

std::optional<ImguiWidgetId> ImguiContext::topmostAt(Vec2 point) const {
  for (auto it = _drawOrder.rbegin(); it != _drawOrder.rend(); ++it) {
    const Item& item = _items[static_cast<size_t>(*it)];
    if (!inside(item.rect, item.clip, point)) continue;
    if (interactive(item.kind)) return item.id;
    if (item.kind == Drawn::Kind::Window) return std::nullopt;
  }
  return std::nullopt;
}

void ImguiContext::resolveStates() {
  std::optional<ImguiWidgetId> hot;
  if (_pointers.hover) hot = topmostAt(*_pointers.hover);
  for (Item& item : _items) {
    if (!interactive(item.kind)) continue;
    const bool active = _active && _active->id == item.id;
    const bool hover = hot && *hot == item.id && (!_active || active);
    if (active) item.state = item.on ? ImguiWidgetState::OnActive : ImguiWidgetState::Active;
    else if (hover) item.state = item.on ? ImguiWidgetState::OnHover : ImguiWidgetState::Hover;
    else item.state = item.on ? ImguiWidgetState::OnNormal : ImguiWidgetState::Normal;
  }
}

ImguiScale ImguiContext::outputScale(const RenderBackend& backend) const {
  const Screen out = backend.outputSize();
  if (_screen.width <= 0 || _screen.height <= 0 || out.width <= 0 || out.height <= 0) return {};
  return {static_cast<float>(out.width) / static_cast<float>(_screen.width),
          static_cast<float>(out.height) / static_cast<float>(_screen.height)};
}

void ImguiContext::draw(RenderBackend& backend) const {
  const ImguiScale scale = outputScale(backend);
  std::optional<Rect> currentClip;
  auto clipTo = [&](const std::optional<Rect>& clip) {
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
      if (item.style.clipping == ImguiClipping::Clip) clipTo(intersect(clip, layout.contentArea));
      layout.textStyle.color = look.textColor;
      backend.drawText(item.content.text, layout.textStyle, *layout.text);
    }
  }
  clipTo(std::nullopt);
}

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
