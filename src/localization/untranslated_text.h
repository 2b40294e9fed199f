#pragma once

#include "engine/scene/component.h"
#include "localization/localization_owner.h"

namespace QRX::Localization {

/// Keeps the global refresh off the labels on and below its object. It belongs wherever a text
/// that a player wrote is shown: the nickname "Drift" is not the word.
class UntranslatedText final : public engine::Component, public IQrxLocalizationOwner {};

}  // namespace QRX::Localization
