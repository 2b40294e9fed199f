#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "modes/drift/grouped_digits.h"

namespace Tarmavion::Drifting {

/// The running total of coins drifting has paid since the city was entered. Each bank flies up to
/// eight coins from the drift capsule to the counter, which counts up as they land.
class DriftSessionEarningsHud final : public engine::Component,
                                      public QRX::Localization::IQrxLocalizationOwner {
public:
    static constexpr int MostFlightCoins = 8;

    engine::Ref<engine::ui::Label> caption, amount;
    engine::Ref<engine::ui::Box> destination;  ///< where the coins land
    engine::Ref<engine::ui::Box> flightLayer;  ///< the box the coins fly in
    std::vector<engine::Ref<engine::ui::Box>> flightCoins;
    /// Shown once anything has been earned; may be absent.
    engine::Ref<engine::Object> panel;

    std::int64_t DisplayedTotal() const { return displayedTotal; }

    void SetTotal(std::int64_t total);
    /// Finishes any flight at once and shows the total.
    void Settle();
    /// `coins` were banked, bringing the total to `total`; they fly from `source` when animated.
    void Credit(int coins, std::int64_t total, const engine::ui::Box* source, bool animate);

private:
    struct Flight {
        engine::Vec2 from{0.0f}, to{0.0f};
        std::int64_t before = 0, after = 0;
        int count = 0, arrived = 0;
        float elapsed = 0.0f;
    };

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Fly();
    void PoseCoin(int k, float t);
    void PoseCounter();
    void Write(std::int64_t value);
    engine::Vec2 InLayer(const engine::ui::Box& box) const;

    GroupedDigits<32> digits;
    engine::RoutineHandle motion;
    engine::Subscriptions notices;
    Flight flight;
    std::int64_t targetTotal = 0, displayedTotal = 0;
    float punch = 0.0f;
    bool hasAmount = false;
};

}  // namespace Tarmavion::Drifting
