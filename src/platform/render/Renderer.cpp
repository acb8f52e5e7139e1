/*
 * Keeps a renderer registered with its scene's RenderList from onEnable to onDisable or
 * destruction; `_list` is non-null just while it is registered, which makes repeated calls
 * harmless.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderList.h"

namespace bb {

Renderer::~Renderer() {
  if (_list) _list->remove(*this);
}

void Renderer::setSortingOrder(int order) {
  if (order == _sortingOrder) return;
  _sortingOrder = order;
  if (_list) _list->markUnsorted();
}

void Renderer::onEnable() {
  if (_list) return;
  _list = &scene().system<RenderList>();
  _list->add(*this);
}

void Renderer::onDisable() {
  if (!_list) return;
  _list->remove(*this);
  _list = nullptr;
}

}  // namespace bb
