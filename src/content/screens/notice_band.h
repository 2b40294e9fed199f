#pragma once

#include "engine/core/math.h"

namespace Tarmavion::Content {

/// Where the city's passing notices go: the level and quest toasts, the career's pay and free
/// roam's gains. They share a band across the top centre, below the row of switches and the
/// career's panel when it is centred, and clear of the columns of controls down both sides, so no
/// notice ever lies over something to press. Each kind has a row of its own, so that a job's pay
/// and the level it brings can show at once. Canvas units from the top edge of a 1920 x 1080
/// screen.
namespace NoticeBand {

constexpr float Top = -320.0f;
constexpr float RowPitch = 136.0f;  ///< a row and the gap under it
constexpr float Width = 660.0f;     ///< at most; the corner columns begin past it
constexpr float Height = 120.0f;    ///< at most

/// The first row holds coins and gains, the second the level and quest toasts.
enum class Row { Gains = 0, Progress = 1 };

/// The top centre of a notice's row, for `Anchor::Top`.
constexpr engine::Vec2 At(Row row) {
    return {0.0f, Top - RowPitch * static_cast<float>(row)};
}

}  // namespace NoticeBand
}  // namespace Tarmavion::Content
