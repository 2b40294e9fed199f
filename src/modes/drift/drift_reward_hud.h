#pragma once

#include <array>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "modes/drift/grouped_digits.h"

namespace Tarmavion::Drifting {

class DriftHudRing;
class DriftHudShape;

/// The drift capsule at the top of the screen: the running chain's coins and multiplier while
/// drifting, then a green tick for a banked chain or a red "!" after a crash, fading out after a
/// moment. Its layout is built in code at first use unless the scene holds the current one.
class DriftRewardHud final : public engine::Component,
                             public QRX::Localization::IQrxLocalizationOwner {
public:
    static constexpr int CurrentStyle = 10;
    static constexpr double HoldSeconds = 2.6;
    static constexpr int MaximumTenths = 30;

    enum class Mode { Hidden, Drift, Banked, Interrupted };

    static constexpr engine::Color Caption{1.0f, 0.64f, 0.035f, 0.96f};
    static constexpr engine::Color Earned{0.4f, 0.92f, 0.56f, 1.0f};
    static constexpr engine::Color Broken{1.0f, 0.45f, 0.42f, 1.0f};
    static constexpr engine::Color Maxed{1.0f, 0.84f, 0.35f, 1.0f};

    // Set by the scene.
    engine::Ref<engine::ui::CanvasGroup> panel;
    engine::Ref<engine::ui::Label> title, amount, balance;
    int styleVersion = 0;
    engine::Ref<engine::ui::Box> coin;

    // Built with the layout.
    engine::Ref<engine::ui::Label> titleShadow, multiplier;
    engine::Ref<DriftHudShape> capsule, titlePlate, linkTrack, linkTimer;
    engine::Ref<DriftHudRing> ringArc, ringGlow;
    engine::Ref<engine::ui::Box> ring;
    engine::Ref<engine::Object> check, walletInfo;

    /// The label of each multiplier from x1.0 to x3.0, by tenths above 10.
    static const std::array<std::string, 21>& MultiplierLabels();

    /// Shows or updates the running chain; `link` is the share of the pause allowance left.
    void ShowDrift(int coins, int multiplierTenths, float link);
    /// Shows the end of a chain, then fades out.
    void ShowBanked(int coins, std::int64_t currentBalance, bool interrupted);
    /// Stops everything and hides at once.
    void Hide();

    Mode CurrentMode() const { return mode; }

private:
    friend struct DriftRewardHudStyle;

    void OnEnable() override;
    void OnDisable() override;

    bool Prepare();
    bool Enter(Mode next, const char* key);
    void RefreshLabels();
    void SetAmount(int coins);
    void TintArc(engine::Color color, float seconds);
    void StartMotion();
    engine::Routine Animate();
    engine::Routine HideLater();
    bool Moving() const;
    void Pose();
    void Close();

    GroupedDigits<24> amountChars;
    GroupedDigits<32> balanceChars;
    Mode mode = Mode::Hidden;
    std::string titleKey;
    int shownCoins = -1;
    int shownMultiplier = 0;
    engine::Vec2 restPosition{0.0f};
    bool prepared = false;
    bool fading = false;
    engine::RoutineHandle motion, hider;
    engine::Subscriptions notices;

    float appear = 1.0f, fade = 0.0f;
    float panelPunch = 0.0f, amountPunch = 0.0f, ringPunch = 0.0f, ringStrength = 0.0f;
    float shake = 0.0f;
    float progressShown = 0.0f, progressTarget = 0.0f;
    float linkShown = 1.0f, linkTarget = 1.0f;
    float shownAlpha = -1.0f;
    double nextAmountPunch = 0.0;
};

}  // namespace Tarmavion::Drifting
