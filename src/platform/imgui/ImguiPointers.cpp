/*
 * Gathers one frame's mouse, touch and focus input into a plain snapshot, so an interface pass
 * works from fixed values; find then looks a pointer up by id.
 */
#include "platform/imgui/ImguiPointers.h"

#include "platform/input/Input.h"

namespace bb {

ImguiPointers ImguiPointers::from(const Input& input) {
  ImguiPointers p;
  Pointer mouse;
  mouse.id = kMouseFingerId;
  mouse.position = input.mousePosition();
  mouse.pressed = input.mouseButtonDown(MouseButton::Left);
  mouse.released = input.mouseButtonUp(MouseButton::Left);
  // A click that goes down and up within one frame still counts as held.
  mouse.held = input.mouseButton(MouseButton::Left) || mouse.pressed || mouse.released;
  p.pointers.push_back(mouse);
  p.hover = mouse.position;
  p.focusMove = input.focusMove();
  p.submit = input.submitDown();
  p.pointing = input.pointerActive();

  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.touch(i);
    // The mouse entry already has this id, and find returns the first match, so a second entry
    // would never be found.
    if (t.fingerId == kMouseFingerId) continue;
    Pointer finger;
    finger.id = t.fingerId;
    finger.position = t.position;
    finger.pressed = t.phase == TouchPhase::Began;
    finger.released = t.phase == TouchPhase::Ended;
    finger.canceled = t.phase == TouchPhase::Canceled;
    finger.held = true;
    p.pointers.push_back(finger);
  }
  return p;
}

const ImguiPointers::Pointer* ImguiPointers::find(int64_t id) const {
  for (const Pointer& p : pointers) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

}  // namespace bb
