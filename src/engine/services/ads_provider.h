#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// A strip of advertising at an edge of the screen.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void SetPlacement(std::string_view placement) = 0;
    /// A point of the screen in shares of its size, from the bottom left.
    virtual void SetPosition(Vec2 anchor) = 0;
    /// It is seen once it is both visible and loaded.
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsReady() const = 0;
    virtual void Load() = 0;
};

/// A source of ads. Its notices come on the main thread.
class AdsProvider {
public:
    /// The resource that the game takes its ads from.
    static constexpr const char* ResourcePath = "AdsProvider";

    /// Is told the error, or nothing when the provider is ready.
    using Listener = std::function<void(const std::optional<std::string>& error)>;

    virtual ~AdsProvider() = default;

    Signal<> rewardEarned;  ///< before that ad's `closed`
    Signal<AdFormat> closed;
    Signal<AdFormat, const std::string&> failedToShow;

    /// Calls `done` once, at once or later. May throw instead.
    virtual void Initialize(Listener done) = 0;
    virtual std::string Id() const = 0;
    /// Whether an ad of this format can be shown now.
    virtual bool IsReady(AdFormat format) const = 0;
    /// Shows an interstitial or a rewarded ad. Either throws, or later raises exactly one of
    /// `closed` and `failedToShow`.
    virtual void Show(AdFormat format, std::string_view placement) = 0;
    /// The size is in units of a 1920 x 1080 screen. The view lives as long as the provider.
    virtual BannerView& Banner(Vec2 size) = 0;
};

}  // namespace engine
