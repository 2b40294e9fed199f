#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace engine {
class AudioSource;
}

namespace Tarmavion::FreeRoam {

/// The screen layer of free roam: the challenge prompt, how-to, run and result panels, the flash,
/// the big popup, the gain toast and the sounds. It decides nothing: the director fills it and
/// listens to its buttons. Its animations run on real time, so they play through a pause.
class FreeRoamHud final : public engine::Component,
                          public QRX::Localization::IQrxLocalizationOwner {
public:
    enum class Sound : int { Countdown, Go, Gate, Camera, Smash, Star, Reward, Fail };

    // Prompt.
    engine::Ref<engine::Object> prompt;
    engine::Ref<engine::ui::Image> promptIcon;
    engine::Ref<engine::ui::Label> promptKind, promptTitle, promptGoal, promptBest, promptReward;
    std::vector<engine::Ref<engine::ui::Image>> promptBestStars;
    std::vector<engine::Ref<engine::ui::Label>> promptThresholds;  ///< one per star
    engine::Ref<engine::ui::Button> startButton, promptClose, promptHelp;
    engine::Ref<engine::ui::Label> startLabel;
    // How to play.
    engine::Ref<engine::Object> howTo;
    engine::Ref<engine::ui::Image> howToIcon;
    engine::Ref<engine::ui::Label> howToKind, howToTitle, howToOkLabel;
    std::vector<engine::Ref<engine::ui::Label>> howToRules;
    engine::Ref<engine::ui::Button> howToOk;
    // Run.
    engine::Ref<engine::Object> run;
    engine::Ref<engine::ui::Image> runIcon;
    engine::Ref<engine::ui::Label> runTitle, runTimer, runProgress, runExtra, countdown;
    engine::Ref<engine::ui::Button> runCancel;
    // Feedback.
    engine::Ref<engine::ui::CanvasGroup> flash, bigPopup, gain;
    engine::Ref<engine::ui::Label> bigPopupValue, bigPopupCaption, gainLabel;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::AudioClipPtr> sounds;  ///< by `Sound`
    // Result.
    engine::Ref<engine::Object> result;
    engine::Ref<engine::ui::Label> resultHeadline, resultTitle, resultScore, resultReward;
    std::vector<engine::Ref<engine::ui::Image>> resultStars;
    engine::Ref<engine::ui::Button> retryButton, resultClose;
    engine::Ref<engine::ui::Label> retryLabel, resultCloseLabel;

    engine::Color starOn{1.0f, 0.68f, 0.06f, 1.0f};
    engine::Color starOff{1.0f, 1.0f, 1.0f, 0.18f};

    engine::Signal<> StartPressed, RetryPressed, ClosePressed, CancelPressed, HelpPressed,
        HowToClosed;

    /// "+", the coin and the coins in groups of three, then "+" and the XP; each part only when
    /// asked for.
    static std::string RewardText(int coins, int xp, bool showCoins, bool showXp);

    bool PromptVisible() const;
    bool ResultVisible() const;
    bool HowToVisible() const;

    void HideAll();
    void ShowPrompt(const engine::ui::SpritePtr& icon, engine::Color color, std::string_view kind,
                    std::string_view title, std::string_view goal, std::string_view best,
                    int bestStars, const std::vector<std::string>& thresholds,
                    std::string_view reward);
    void HidePrompt();
    void ShowHowTo(const engine::ui::SpritePtr& icon, engine::Color color, std::string_view kind,
                   std::string_view title, const std::vector<std::string>& rules);
    void HideHowTo();
    void ShowRun(const engine::ui::SpritePtr& icon, engine::Color color, std::string_view title);
    void HideRun();
    void UpdateRun(std::string_view timer, std::string_view progress, std::string_view extra);
    /// An empty text hides the countdown.
    void SetCountdown(std::string_view text);
    void Play(Sound sound, float volume);
    void Flash();
    void ShowBigPopup(std::string_view value, std::string_view caption, engine::Color color);
    /// Adds to the toast while it is held; a later gain extends the hold.
    void ShowGain(int xp, int coins, std::string_view caption);
    void ShowResult(std::string_view headline, std::string_view title, int stars,
                    std::string_view score, int coins, int xp, bool canRetry);
    void HideResult();

private:
    void OnCreate() override;
    engine::Routine FlashFade();
    engine::Routine PopupAnimation();
    engine::Routine GainAnimation();
    engine::Routine ResultAnimation(int stars, int coins, int xp);
    void SetGainText();

    engine::RoutineHandle flashing, popping, gaining, revealing;
    int gainXp = 0, gainCoins = 0;
    std::string gainCaption;
    double gainUntil = -1.0;
};

}  // namespace Tarmavion::FreeRoam
