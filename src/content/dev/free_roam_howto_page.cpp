/*
 * Sets up a camera, a status line and the free roam HUD, then a component that leads through the
 * how-to panels. The HUD's close event drives it: each closing calls ShowNext, which fills the
 * next panel or, past the last kind, writes the closing line.
 */
#include "content/dev/free_roam_howto_page.h"

#include <string>
#include <vector>

#include "content/screens/free_roam_hud_template.h"
#include "content/screens/free_roam_kinds.h"
#include "content/screens/widgets.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/rules/challenge_rules.h"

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
    std::vector<ui::SpritePtr> icons;
    std::vector<Color> colors;

private:
    void OnStart() override {
        // Subscribed before the first panel is shown, so that its closing is heard as well.
        closed = hud->HowToClosed.Subscribe([this] { ShowNext(); });
        ShowNext();
    }
    // The counter next is at once the kind, the index into icons and colors and, plus one, the
    // number in the status line. Both lists must therefore follow the order of ChallengeKind and
    // reach as far as Destruction. The 3 in the status line is fixed text and has to change along
    // with the kinds.
    void ShowNext() {
        if (next > static_cast<int>(ChallengeKind::Destruction)) {
            status->SetText(QrxUiLocalization::Text("freeroam.howto.title") + " ✓");
            return;
        }
        const std::string kind = FreeRoam::ChallengeKindName(static_cast<ChallengeKind>(next));
        std::vector<std::string> rules;
        for (int line = 1; line <= 3; ++line)
            rules.push_back(
                QrxUiLocalization::Text("freeroam.howto." + kind + "." + std::to_string(line)));
        hud->ShowHowTo(icons[next], colors[next], QrxUiLocalization::Text("freeroam.kind." + kind),
                       QrxUiLocalization::Text("freeroam.howto.title"), rules);
        status->SetText(std::to_string(next + 1) + " / 3");
        ++next;
    }

    int next = 0;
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
    // OnStart and ShowNext use these fields without checking them, so all four must be filled
    // before the component starts.
    top.AddWith<HowToTour>([&](HowToTour& tour) {
        tour.hud = hud;
        tour.status = *status;
        tour.icons = FreeRoamKindIcons();
        tour.colors = FreeRoamKindColors();
    });
}

}  // namespace Tarmavion::Content
