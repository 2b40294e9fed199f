#pragma once

#include "engine/render/render_fwd.h"

namespace Tarmavion::Content {

/// Degrees between the ends of a scale, which lie evenly about the top of its dial.
inline constexpr float DialSweep = 270.0f;

/// Four square faces side by side: tachometer, speedometer, fuel and heat. The first is numbered
/// in thousands and the second in forties.
engine::TexturePtr DialFaces(float fullRpm, float redLine, float fullSpeed);

}  // namespace Tarmavion::Content
