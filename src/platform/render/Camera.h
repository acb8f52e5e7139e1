#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/CameraView.h"

namespace bb {

class RenderList;
class Scene;

// An orthographic camera looking down the z axis from its object's x, y
// (rotation is ignored). The vertical extent is fixed; wider or narrower
// windows see more or less of the sides.
//
// Properties:
//   orthographicSize  float  10          half the visible height, world units
//   backgroundColor   Color  0,0,0,1     what the frame is cleared to
//   main              bool   true        the camera the world is drawn with
class Camera : public Component {
 public:
  ~Camera() override;

  // The first active camera flagged main (in the order they became active),
  // else the first active camera; null when the scene has none.
  static Camera* main(Scene& scene);

  float orthographicSize() const { return _orthographicSize; }
  void setOrthographicSize(float size) { _orthographicSize = size; }
  Color backgroundColor() const { return _background; }
  void setBackgroundColor(Color color) { _background = color; }
  bool isMain() const { return _main; }
  void setMain(bool main) { _main = main; }

  // Screen pixels are origin top-left, y down, for services().screen.
  Vec2 worldToScreen(Vec2 world) const { return view().worldToScreen(world); }
  Vec3 worldToScreen(Vec3 world) const;  // z passes through
  Vec2 screenToWorld(Vec2 pixel) const { return view().screenToWorld(pixel); }
  Vec3 screenToWorld(Vec3 pixel) const;  // z passes through
  CameraView view() const;
  CameraView view(Screen screen) const;

  void onEnable() override;
  void onDisable() override;

 private:
  RenderList* _list = nullptr;
  float _orthographicSize = 10;
  Color _background{0, 0, 0, 1};
  bool _main = true;
};

}  // namespace bb
