#include "content/dev/free_roam_howto_page.h"

#include <span>
#include <string>
#include <vector>

#include "content/screens/free_roam_hud_template.h"
#include "content/screens/free_roam_kinds.h"
#include "content/screens/widgets.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/rules/free_roam_kinds.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::ChallengeKind;
using FreeRoam::FreeRoamHud;
using QRX::Localization::QrxUiLocalization;

namespace {

/// Shows the kinds' rules in turn, each once the one before it is closed.
class HowToTour final : public Component {
public:
    Ref<FreeRoamHud> hud;
    Ref<ui::Label> status;

private:
    void OnStart() override {
        closed = hud->HowToClosed.Subscribe([this] { ShowNext(); });
        ShowNext();
    }
    void ShowNext() {
        const std::span<const ChallengeKind> kinds = FreeRoam::ChallengeKinds;
        if (next >= kinds.size()) {
            status->SetText(QrxUiLocalization::Text("freeroam.howto.title") + " ✓");
            return;
        }
        const ChallengeKind kind = kinds[next];
        const std::string name = FreeRoam::ChallengeKindName(kind);
        std::vector<std::string> rules;
        for (int line = 1; line <= 3; ++line)
            rules.push_back(
                QrxUiLocalization::Text("freeroam.howto." + name + "." + std::to_string(line)));
        const FreeRoam::FreeRoamKind look = FreeRoam::KindOf(kind);
        hud->ShowHowTo(FreeRoamKindIcon(look), FreeRoamKindColor(look),
                       QrxUiLocalization::Text("freeroam.kind." + name),
                       QrxUiLocalization::Text("freeroam.howto.title"), rules);
        ++next;
        status->SetText(std::to_string(next) + " / " + std::to_string(kinds.size()));
    }

    std::size_t next = 0;
    Subscription closed;
};

}  // namespace

void BuildFreeRoamHowToPage(Object& top) {
    Object& eye = top.AddChild("Camera");
    eye.SetTag("MainCamera");
    eye.Add<Camera>().background = TuningUiTheme::Card;
    const auto screen = MakeCanvas(top.AddChild("Screen"));
    const auto status = screen.Label("Status", "", TextRole::Heading)
                            .At(Anchor::Bottom, {0, 60})
                            .Size(600, 60)
                            .Align(Anchor::Center);
    FreeRoamHud& hud = BuildFreeRoamHud(top.AddChild("Free Roam HUD"));
    top.AddWith<HowToTour>([&](HowToTour& tour) {
        tour.hud = hud;
        tour.status = *status;
    });
}

}  // namespace Tarmavion::Content
