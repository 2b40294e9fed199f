#pragma once

#include "engine/scene/component.h"
#include "localization/localization_owner.h"

namespace Tarmavion::Drifting {

/// On the drift capsule's root: the capsule translates its own labels, so the global
/// re-translation leaves them alone.
class DriftRewardLocalizationScope final : public engine::Component,
                                           public QRX::Localization::IQrxLocalizationOwner {};

}  // namespace Tarmavion::Drifting
