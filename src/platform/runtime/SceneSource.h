#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bb {

class Scene;

// Where scenes come from: the scene list (scenes by build index and by
// name) and the filling of a fresh Scene from its files.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int sceneCount() const = 0;
  // -1 when no scene has this name.
  virtual int buildIndexOf(std::string_view name) const = 0;
  virtual std::string sceneName(int buildIndex) const = 0;
  // Fills `scene` with the objects of scene `buildIndex`; false with the
  // problems (file: path: what) when its content is broken.
  virtual bool populate(Scene& scene, std::vector<std::string>& problems) = 0;
};

}  // namespace bb
