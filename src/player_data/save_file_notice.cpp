#include "player_data/save_file_notice.h"

#include "engine/core/preferences.h"
#include "engine/scene/per_run.h"
#include "engine/scene/world.h"
#include "localization/ui_localization.h"
#include "player_data/progression/screens/toast.h"

namespace QRX::UserData {

using namespace engine;
using Localization::QrxUiLocalization;
using Tarmavion::Progression::ProgressionToast;

namespace {

struct NoticeState {
    bool told = false;
    Subscription follower;
};

void Tell() {
    NoticeState& state = PerRun<NoticeState>();
    ProgressionToast* toast = ProgressionToast::Instance();
    if (state.told || !toast) return;
    state.told = true;
    state.follower.Reset();
    toast->Enqueue(QrxUiLocalization::Text("saves.set_aside.title"),
                   QrxUiLocalization::Text("saves.set_aside.text"), SaveFileNotice::Seconds,
                   ProgressionToast::Look::Warning);
}

}  // namespace

void SaveFileNotice::Install() {
    if (Prefs().FilesSetAside() > 0) return Tell();
    PerRun<NoticeState>().follower = Prefs().setAside.Subscribe(Tell);
}

}  // namespace QRX::UserData
