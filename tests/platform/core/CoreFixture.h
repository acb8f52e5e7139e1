#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "support/SceneFixture.h"

namespace bb::test {

// A scene with services and a frame loop, for driving hooks frame by frame.
struct CoreFixture : SceneFixture {};

}  // namespace bb::test
