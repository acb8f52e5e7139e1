#pragma once
#include <memory>
#include <string>

namespace bb {

// Sound files are Ogg Vorbis; a clip's content name leaves this off.
inline constexpr char kClipExtension[] = ".ogg";

// Samples a backend has loaded for a clip (a mixer chunk, for instance).
class AudioClipData {
 public:
  virtual ~AudioClipData() = default;
};

// A named sound: where its file is and how long it lasts. The samples are
// loaded by the audio device on first play and kept with the clip until
// released, so clips and their samples go together.
class AudioClip {
 public:
  AudioClip(std::string name, std::string path, float lengthSeconds)
      : _name(std::move(name)), _path(std::move(path)), _length(lengthSeconds) {}
  // Asks the decoder for the length; null (and a reported problem) when the
  // file is missing or not a sound file the game plays.
  static std::unique_ptr<AudioClip> fromFile(std::string name, std::string path);

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }
  float length() const { return _length; }

  // The backend's loaded samples, owned by the clip.
  AudioClipData* data() const { return _data.get(); }
  void setData(std::unique_ptr<AudioClipData> data) { _data = std::move(data); }
  void releaseData() { _data.reset(); }

 private:
  std::string _name;
  std::string _path;
  float _length;
  std::unique_ptr<AudioClipData> _data;
};

}  // namespace bb
