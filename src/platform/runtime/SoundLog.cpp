/*
 * Drains the device's events on each collect() and appends them to a growing list. Each event's
 * source pointer is looked up in a map from audio sources to field names, which indexSources()
 * builds from the scene's behaviours.
 */
#include "platform/runtime/SoundLog.h"

#include <typeinfo>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace bb {

void SoundLog::indexSources(Scene& scene) {
  _fieldOf.clear();
  _indexed = &scene;
  const std::string audioSourceType = typeid(AudioSource).name();
  for (const auto& object : scene.objects()) {
    for (const auto& component : object->components()) {
      if (!component->isBehaviour()) continue;
      auto& behaviour = static_cast<Behaviour&>(*component);
      for (const FieldDesc& field : behaviour.classInfo().fields) {
        if (field.componentType != audioSourceType) continue;
        for (Component* source : field.read(field.address(behaviour))) {
          // emplace() keeps the first name when several fields hold the same source.
          _fieldOf.emplace(static_cast<const AudioSource*>(source), field.name);
        }
      }
    }
  }
}

void SoundLog::collect(Scene* scene) {
  auto events = _device->events();
  _device->clearEvents();
  if (events.empty()) return;
  // Fields are filled when behaviours start, so look again whenever a
  // source is not known yet.
  bool reindexed = false;
  for (const auto& e : events) {
    // A new scene forces a rebuild. An unknown source causes at most one per call, so sources that
    // no field holds do not trigger a walk of the scene for every event.
    if (scene && (_indexed != scene || (!_fieldOf.contains(e.source) && !reindexed))) {
      indexSources(*scene);
      reindexed = true;
    }
    auto it = _fieldOf.find(e.source);
    const char* kind = e.kind == RecordingAudioDevice::Kind::Play      ? "play"
                       : e.kind == RecordingAudioDevice::Kind::OneShot ? "oneshot"
                                                                       : "stop";
    _sounds.push_back({e.frame, kind, e.clip, e.object, it == _fieldOf.end() ? std::string() : it->second});
  }
}

}  // namespace bb
