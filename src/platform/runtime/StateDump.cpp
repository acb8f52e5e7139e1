/*
 * Writes the engine's state as indented JSON whose keys keep the order they are added in.
 * stateDumpJson() collects the parts; objectJson() renders one object with its behaviours, and
 * fieldValue() reads each behaviour field through its descriptor. References to objects,
 * components and assets become paths or names rather than nested contents, so objects that refer
 * to each other cannot make the dump recurse. Both public JSON functions end in dumpText().
 */
#include "platform/runtime/StateDump.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiElements.h"

namespace bb {
namespace {

using Json = nlohmann::ordered_json;

Json vec(Vec2 v) { return Json::array({v.x, v.y}); }
Json vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json color(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

// A component is shown as the path of its object, so two components on one object look the same
// here. Null becomes JSON null.
Json componentRef(const Component* c) { return c ? Json(objectPath(c->gameObject())) : Json(); }

// The slot is an untyped address and the casts below are unchecked, so a field's kind has to agree
// with its real C++ type. A new kind needs a case here, or it is written as null.
Json fieldValue(const FieldDesc& field, Component& owner) {
  void* slot = field.address(owner);
  switch (field.kind) {
    case FieldKind::Bool:
      return *static_cast<bool*>(slot);
    case FieldKind::Int:
      return *static_cast<int32_t*>(slot);
    case FieldKind::Float:
      return *static_cast<float*>(slot);
    case FieldKind::String:
      return *static_cast<std::string*>(slot);
    case FieldKind::Vec2:
      return vec(*static_cast<Vec2*>(slot));
    case FieldKind::Vec3:
      return vec(*static_cast<Vec3*>(slot));
    case FieldKind::Color:
      return color(*static_cast<Color*>(slot));
    case FieldKind::IntList:
      return *static_cast<std::vector<int32_t>*>(slot);
    case FieldKind::FloatList:
      return *static_cast<std::vector<float>*>(slot);
    case FieldKind::StringList:
      return *static_cast<std::vector<std::string>*>(slot);
    case FieldKind::ColorList: {
      Json list = Json::array();
      for (const Color& c : *static_cast<std::vector<Color>*>(slot)) list.push_back(color(c));
      return list;
    }
    case FieldKind::Sprite: {
      // The slot holds the pointer itself, hence the pointer to a pointer. An unset reference is
      // written as null, which keeps the field visible in the dump.
      const Sprite* s = *static_cast<Sprite**>(slot);
      return s ? Json(s->name()) : Json();
    }
    case FieldKind::SpriteList: {
      Json list = Json::array();
      // Null entries are kept, so positions in the dump match positions in the list.
      for (const Sprite* s : *static_cast<std::vector<Sprite*>*>(slot)) list.push_back(s ? Json(s->name()) : Json());
      return list;
    }
    case FieldKind::AudioClip: {
      const AudioClip* c = *static_cast<AudioClip**>(slot);
      return c ? Json(c->name()) : Json();
    }
    case FieldKind::AudioClipList: {
      Json list = Json::array();
      for (const AudioClip* c : *static_cast<std::vector<AudioClip*>*>(slot))
        list.push_back(c ? Json(c->name()) : Json());
      return list;
    }
    case FieldKind::Object: {
      const GameObject* o = *static_cast<GameObject**>(slot);
      return o ? Json(objectPath(*o)) : Json();
    }
    case FieldKind::ObjectList: {
      Json list = Json::array();
      for (const GameObject* o : *static_cast<std::vector<GameObject*>*>(slot))
        list.push_back(o ? Json(objectPath(*o)) : Json());
      return list;
    }
    case FieldKind::Transform: {
      const Transform* t = *static_cast<Transform**>(slot);
      return t ? Json(objectPath(t->gameObject())) : Json();
    }
    case FieldKind::Component: {
      // The field may point to any component class, so its descriptor does the reading and hands
      // back base pointers instead of a cast being made here. An empty result means the reference
      // is unset.
      const auto refs = field.read(slot);
      return refs.empty() ? Json() : componentRef(refs.front());
    }
    case FieldKind::ComponentList: {
      Json list = Json::array();
      for (const Component* c : field.read(slot)) list.push_back(componentRef(c));
      return list;
    }
    case FieldKind::Enum: {
      // With names {"Idle", "Run"}, 1 is written as "Run", while 2 or -1 has no name and is
      // written as the number. The sign is tested before the cast, as a negative value would turn
      // into a huge size_t.
      const int32_t v = *static_cast<int32_t*>(slot);
      if (v >= 0 && static_cast<size_t>(v) < field.enumNames.size()) return field.enumNames[static_cast<size_t>(v)];
      return v;
    }
    case FieldKind::Custom:  // platform parts only, which are not dumped
      break;
  }
  return Json();
}

Json objectJson(GameObject& object) {
  Json o;
  o["name"] = object.name();
  o["path"] = objectPath(object);
  o["tag"] = object.tag();
  o["active"] = object.activeInHierarchy();
  const Transform& t = object.transform();
  o["position"] = vec(t.position());
  o["rotation"] = t.eulerAngles().z;
  o["scale"] = vec(t.localScale());
  // Objects without a body have no "velocity" key, which tells them apart from a body at rest.
  if (const auto* body = object.getComponent<Rigidbody2D>()) o["velocity"] = vec(body->velocity());
  Json behaviours = Json::object();
  for (const auto& component : object.components()) {
    // Other components carry no class info to read fields from; the static_cast below relies on
    // this check.
    if (!component->isBehaviour()) continue;
    auto& behaviour = static_cast<Behaviour&>(*component);
    const ClassInfo& info = behaviour.classInfo();
    Json fields = Json::object();
    for (const FieldDesc& field : info.fields) fields[field.name] = fieldValue(field, behaviour);
    behaviours[info.name] = std::move(fields);
  }
  // Left out for objects without behaviours, to keep plain objects short.
  if (!behaviours.empty()) o["behaviours"] = std::move(behaviours);
  return o;
}

Json storeObject(const StoreValues& values) {
  Json s = Json::object();
  // The type held by the variant picks the JSON type, so numbers stay numbers and texts stay
  // texts.
  for (const auto& [key, value] : values) s[key] = std::visit([](const auto& v) { return Json(v); }, value);
  return s;
}

// The store hands out valid UTF-8 only, but names and texts from content and
// scripts reach the dump too: an odd byte shows as U+FFFD instead of
// aborting the whole dump.
std::string dumpText(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

Json visitJson(const LevelVisit& visit) {
  // The library reads a braced list of pairs that each start with a string as an object, not as an
  // array of arrays. The lists of pairs further down rely on this too.
  Json json{{"levelFile", visit.levelFile}, {"returnScene", visit.returnScene}, {"title", visit.title}};
  if (!visit.failure.empty()) json["failure"] = visit.failure;
  return json;
}

}  // namespace

std::string objectPath(const GameObject& object) {
  std::string path = object.name();
  // Walks up from the object and puts each parent in front: "Ball", then "Table/Ball", then
  // "Room/Table/Ball".
  for (const Transform* p = object.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

std::string storeJson(const StoreValues& values) { return dumpText(storeObject(values)); }

std::string stateDumpJson(Engine& engine, const std::vector<PlayedSound>& sounds) {
  Services& services = engine.services();
  Json root;
  root["frame"] = services.time.frameCount;
  root["time"] = services.time.time;
  root["timeScale"] = services.time.timeScale;
  // Without a scene the keys "scene", "objects" and "ui" are absent, while "sounds" and "waits"
  // are written regardless.
  if (Scene* scene = engine.scene()) {
    root["scene"] = {{"name", scene->name()}, {"buildIndex", scene->buildIndex()}};
    if (const auto& visit = scene->levelVisit()) root["scene"]["levelVisit"] = visitJson(*visit);
    if (const auto& visit = scene->returnedFrom()) root["scene"]["returnedFrom"] = visitJson(*visit);
    Json objects = Json::array();
    for (const auto& object : scene->objects()) objects.push_back(objectJson(*object));
    root["objects"] = std::move(objects);
    Json ui = Json::array();
    for (const UiElementState& e : listUiElements(*scene)) {
      Json element{{"path", e.path}, {"shown", e.shown}};
      // Optional values get a key only when they are set, so an element with empty text differs
      // from one that has no text at all.
      if (e.interactable) element["interactable"] = *e.interactable;
      if (e.text) element["text"] = *e.text;
      if (e.sprite) element["sprite"] = *e.sprite;
      // Four numbers in braces become an array, [x, y, w, h], as they are not pairs starting with
      // a string.
      if (e.rect) element["rect"] = {e.rect->x, e.rect->y, e.rect->w, e.rect->h};
      ui.push_back(std::move(element));
    }
    root["ui"] = std::move(ui);
  }
  // Created as an array so that a run without sounds writes [], where a default Json would come
  // out as null.
  Json played = Json::array();
  for (const PlayedSound& s : sounds) {
    played.push_back(
        {{"frame", s.frame}, {"kind", s.kind}, {"clip", s.clip}, {"object", s.object}, {"source", s.source}});
  }
  root["sounds"] = std::move(played);
  Json waits = Json::array();
  for (const auto& w : engine.waits()) waits.push_back({{"frame", w.frame}, {"milliseconds", w.milliseconds}});
  root["waits"] = std::move(waits);
  root["quit"] = engine.quitRequested();
  root["fullscreen"] = engine.fullscreen();
  // Audio and store may each be absent, and their keys are then absent too.
  if (services.audio) {
    root["volumes"] = {{"music", services.audio->masterVolume(AudioKind::Music)},
                       {"effects", services.audio->masterVolume(AudioKind::Effects)}};
  }
  if (services.store) root["store"] = storeObject(services.store->values());
  return dumpText(root);
}

}  // namespace bb
