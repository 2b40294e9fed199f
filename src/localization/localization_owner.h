#pragma once

namespace QRX::Localization {

/// Marks a component that writes its own labels and follows `LanguageChanged` itself. The global
/// refresh leaves every label on its object, and below it, alone.
class IQrxLocalizationOwner {
protected:
    ~IQrxLocalizationOwner() = default;
};

}  // namespace QRX::Localization
