/*
 * Ties the content field names of an audio source to its setters, so that values from content are
 * applied through them.
 */
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentTypes.h"

namespace bb {

void describeAudioTypes(ComponentTypes& types) {
  types.add<AudioSource>("AudioSource")
      .value("clip", &AudioSource::setClip)
      .value("volume", &AudioSource::setVolume)
      .value("loop", &AudioSource::setLoop)
      .value("playOnAwake", &AudioSource::setPlayOnAwake)
      .value("mute", &AudioSource::setMute);
}

}  // namespace bb
