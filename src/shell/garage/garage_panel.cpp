/*
 * Runs the garage screen's actions: previewing, selecting, buying, watching an ad, paging the
 * cards and moving to and from tuning. A preview moves previewIndex and tells the drive session;
 * committing an owned car takes a separate press. OnCreate wires the buttons once, while OnEnable
 * and OnDisable hold the save and language notices and the camera framing for as long as the
 * screen is open. rewardPending blocks the main actions while an ad runs, and two more flags
 * remember where a visit to tuning came from.
 */
#include "shell/garage/garage_panel.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/text/label.h"
#include "localization/localized_text.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"
#include "shell/ads/ads_manager.h"
#include "shell/garage/orbit_camera.h"
#include "shell/garage/vehicle_access.h"
#include "shell/vehicles/drive_session_controller.h"
#include "shell/vehicles/vehicle_roster.h"

using namespace engine;
using QRX::Localization::LocalizedText;
using QRX::UserData::UserDataService;

namespace Tarmavion::Garage {
namespace {

GarageVehicleAccess::PrivateData& Belongings() {
    return UserDataService::Current().privateData;
}

int SavedIndex() {
    return UserDataService::GetSelectedVehicleIndex();
}

}  // namespace

void GaragePanel::OnCreate() {
    // The panel writes these two itself; the tuning button keeps its caption in any language.
    for (const Ref<ui::Label>& label : {selectLabel, rewardLabel}) {
        if (auto* binder = label ? label->Owner().Get<LocalizedText>() : nullptr)
            binder->SetEnabled(false);
    }
    if (auto* binder = tuningButton
                           ? tuningButton->Owner().GetInChildren<LocalizedText>(Inactive::Include)
                           : nullptr)
        binder->SetPhraseName("menu.tuning");
    // Has to come before the first preview, because RefreshTexts returns early while stock is
    // empty.
    ReadStock();
    const auto bind = [this](const Ref<ui::Button>& button, std::function<void()> action) {
        if (button) clicks += button->clicked.Subscribe(std::move(action));
    };
    for (const Entry& entry : entries)
        bind(entry.button, [this, index = entry.index] { Preview(index); });
    bind(selectButton, [this] { SelectOrBuy(); });
    bind(tuningButton, [this] { OpenTuning(); });
    bind(rewardButton, [this] { WatchReward(); });
}

void GaragePanel::OnEnable() {
    if (mainMenu) mainMenu->SetActive(false);
    if (GarageVehicleAccess::PreserveExistingSelection(Belongings(), SavedIndex()))
        UserDataService::SavePrivateProgress();
    notices += UserDataService::Changed.Subscribe([this](auto&) { RefreshState(); });
    notices +=
        QRX::Localization::QrxUiLocalization::LanguageChanged.Subscribe([this] { RefreshTexts(); });
    // Coming back from tuning reopens the car that was previewed; any other opening starts at the
    // saved one. The exchange uses the flag up, so it counts for one opening.
    Preview(std::exchange(resumePreview, false) && previewIndex >= 0 ? previewIndex : SavedIndex());
    // After the preview, because framing measures the car that is on show.
    if (previewCamera && previewRegion) previewCamera->SetPresentationRegion(*previewRegion);
}

void GaragePanel::OnDisable() {
    // clicks stays subscribed: it is filled once in OnCreate and would not be filled again.
    notices.Clear();
    if (previewCamera) previewCamera->ClearPresentationRegion();
}

// Elsewhere the pointer is dereferenced only after OwnsPreviewed has returned false.
const GarageVehicleCatalog::Offer* GaragePanel::PreviewedOffer() const {
    return GarageVehicleCatalog::Instance().Find(previewIndex);
}

bool GaragePanel::OwnsPreviewed() const {
    return GarageVehicleAccess::IsOwned(Belongings(), PreviewedOffer());
}

// The key is kept rather than its text, so a change of language can translate the message again.
// An empty key hides the message.
void GaragePanel::Tell(std::string key) {
    messageKey = std::move(key);
    RefreshState();
}

void GaragePanel::Preview(int index) {
    if (!driveSession || !TarmavionVehicleRoster::TryGet(index)) return;
    messageKey.clear();
    // Previewing the same car again still reaches the drive session, but leaves the camera and the
    // stats where the player moved them.
    const bool another = std::exchange(previewIndex, index) != index;
    driveSession->PreviewVehicle(index);
    if (another && previewCamera) previewCamera->RefreshPresentationVehicle();
    if (another && statsScroll) {
        statsScroll->StopMotion();
        statsScroll->SetVerticalPosition(1.0f);
    }
    RefreshTexts();
}

void GaragePanel::SelectOrBuy() {
    if (rewardPending || previewIndex < 0) return;
    if (OwnsPreviewed()) {
        if (previewIndex == SavedIndex()) return;
        driveSession->CommitPreviewSelection();
        AdsManager::TryShowInterstitialAd();
        RefreshState();
    } else if (GarageVehicleAccess::Purchase(Belongings(), PreviewedOffer())) {
        messageKey.clear();
        UserDataService::SavePrivateProgress();
    } else {
        Tell(PreviewedOffer()->rewardedAds > 0 ? "garage.insufficient_ads" : "garage.insufficient");
    }
}

void GaragePanel::WatchReward() {
    if (rewardPending || previewIndex < 0 || OwnsPreviewed() || PreviewedOffer()->rewardedAds <= 0)
        return;
    // A copy, so that the reward goes to this car whatever is previewed by then.
    const auto completed = [offer = *PreviewedOffer()] {
        if (GarageVehicleAccess::CompleteReward(Belongings(), &offer))
            UserDataService::SavePrivateProgress();
    };
    // The panel may be gone when the ad closes, hence the Ref and its test. A hidden panel only
    // drops the flag, since OnEnable refreshes when it opens again.
    const auto closed = [self = Ref(*this)] {
        if (!self) return;
        self->rewardPending = false;
        if (self->ActiveAndEnabled()) self->RefreshState();
    };

    // Set before the ad is requested, so that a closed handler called from within the request is
    // not overruled afterwards. Tell then redraws the buttons as waiting.
    rewardPending = true;
    Tell("");
    if (AdsManager::TryShowRewardedAd(completed, closed)) return;
    rewardPending = false;
    Tell("garage.ad_unavailable");
}

void GaragePanel::Close() {
    if (driveSession) driveSession->PreviewVehicle(SavedIndex());
    resumePreview = false;
    Owner().SetActive(false);
    if (mainMenu) mainMenu->SetActive(true);
}

void GaragePanel::Page(float direction) {
    const float range = carScroll ? carScroll->Range().x : 0.0f;
    if (range <= 0.0f) return;
    carScroll->StopMotion();
    // Position runs from 0 to 1 over the range, so the step is 0.8 of the visible width divided by
    // the range. With a width of 1000 and a range of 2000 a press moves 0.4, and from 0.8 it stops
    // at 1.
    carScroll->SetHorizontalPosition(Clamp01(
        carScroll->Position().x + carScroll->Viewport().Width() * direction * 0.8f / range));
}

void GaragePanel::OnLateFrame() {
    // An arrow that could not move the cards is dimmed, so none is pressed for nothing: at either
    // end, and on a screen wide enough for all of them.
    constexpr float end = 0.001f;
    const bool scrolls = carScroll && carScroll->Range().x > 0.5f;
    const float at = scrolls ? carScroll->Position().x : 0.0f;
    if (previousButton) previousButton->interactable = scrolls && at > end;
    if (nextButton) nextButton->interactable = scrolls && at < 1.0f - end;
}

void GaragePanel::OpenTuning() {
    if (rewardPending || previewIndex < 0 || !OwnsPreviewed() || !tuningMenu) return;
    returnToMainMenu = false;
    resumePreview = true;
    Owner().SetActive(false);
    tuningMenu->SetActive(true);
}

void GaragePanel::OpenTuningFromMainMenu() {
    if (!driveSession || !tuningMenu || !mainMenu) return;
    // Close puts the saved car on show, so that is the one tuned. It also shows the main menu, so
    // hiding the menu has to come after it.
    Close();
    returnToMainMenu = true;
    mainMenu->SetActive(false);
    tuningMenu->SetActive(true);
}

// The flag is used up here, and it is set only after mainMenu has been tested. Without it the
// garage itself is activated, and its OnEnable resumes the preview.
void GaragePanel::ReturnFromTuning() {
    if (tuningMenu) tuningMenu->SetActive(false);
    (std::exchange(returnToMainMenu, false) ? *mainMenu : Owner()).SetActive(true);
}

}  // namespace Tarmavion::Garage
