#include "engine/services/ad_card.h"

#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"

namespace engine {
namespace {

/// A frame counts for no more than this, so that a suspended game does not watch ads.
constexpr float LongestFrame = 0.5f;

}  // namespace

void AdCard::Close() {
    if (!Owner().ActiveSelf()) return;
    Owner().SetActive(false);
    Owner().Destroy();
    closed.Raise();
}

void AdCard::OnStart() {
    Run(CountDown());
}

Routine AdCard::CountDown() {
    int shown = -1;
    for (float left = seconds; left > 0.0f; left -= std::min(Time::UnscaledDelta(), LongestFrame)) {
        const int whole = static_cast<int>(std::ceil(left));
        if (std::exchange(shown, whole) != whole) countdown->SetText(std::to_string(whole));
        progressFill->fillAmount = 1.0f - left / seconds;
        co_await NextFrame();
    }
    whileRunning->SetActive(false);
    whenFinished->SetActive(true);
    finished.Raise();
}

}  // namespace engine
