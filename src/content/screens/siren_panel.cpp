/*
 * Builds the siren controls of the driving screen: a toggle button and, below it, a clipped drawer
 * with one button for each entry of VehicleSguPanel::ButtonTones. The panel component is created
 * first, since both helpers store their widgets in it and the drawer's buttons call back into it.
 * Boxes are pinned by their top left corner, so a position is a distance to the right and, with a
 * negative y, downwards.
 */
#include "content/screens/siren_panel.h"

#include "appearance/siren/vehicle_sgu_panel.h"
#include "content/screens/widgets.h"
#include "engine/ui/canvas.h"
#include "tuning/icons/sgu_beacon_icon.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr Vec2 ButtonSize{160.0f, 64.0f};
// 16 + 176 + 160 + 16 = 368: a margin on either side, a step of 176 to a second column, and the
// width of the button there. The step leaves 16 between two buttons.
constexpr float DrawerWidth = 16.0f + 176.0f + ButtonSize.x + 16.0f;
/// Beside the minimap and clear of its north badge, level with its top, and so below the career's
/// panel and the garage shortcut; the drawer opens under it.
constexpr Vec2 TogglePlace{288.0f, -372.0f};
constexpr Vec2 ToggleSize{176.0f, 72.0f};
constexpr float DrawerGap = 12.0f;

/// Placed by its top left corner, as the panel lays its buttons out.
void PinTopLeft(ui::Box& box, Vec2 size) {
    // With anchor and pivot both at (0, 1), the position is that of the corner itself: {288, -372}
    // means 288 from the left and 372 down. The position is not set here.
    box.SetAnchor({0.0f, 1.0f});
    box.SetPivot({0.0f, 1.0f});
    box.SetSize(size);
}

void AddToggle(Node controls, VehicleSguPanel& panel) {
    const auto toggle = controls.Button("Siren Toggle", "", Tone::Secondary);
    ui::Box& box = toggle.Box();
    PinTopLeft(box, ToggleSize);
    box.SetAnchoredPosition(TogglePlace);
    toggle.Rounded(18.0f);
    auto& icon = toggle.Object().AddChild("Icon").Add<SguBeaconIcon>();
    PinTopLeft(icon.GetBox(), {40.0f, 40.0f});
    // The toggle is 72 high and the icon 40, so 16 down centres it.
    icon.GetBox().SetAnchoredPosition({18.0f, -16.0f});
    ui::Label& caption = toggle.Caption();
    // Stretched over the whole button, then inset: the icon ends at 18 + 40 = 58 and the text
    // begins at 66.
    caption.GetBox().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    caption.GetBox().SetOffsets({66.0f, 0.0f}, {-12.0f, 0.0f});
    caption.font = ui::FontFace::Bold;
    caption.align = Anchor::Left;
    panel.toggleButton = toggle;
    panel.toggleLabel = caption;
    panel.toggleIcon = icon;
}

void AddDrawer(Node controls, VehicleSguPanel& panel) {
    const auto viewport = controls.Group("Drawer");
    ui::Box& area = viewport.Box();
    PinTopLeft(area, {DrawerWidth + 24.0f, 248.0f});
    // Follows the toggle: y is -372 - 72 - 12 = -456. The viewport starts 24 further left than the
    // toggle and is 24 wider than the drawer, which leaves spare room at the side.
    area.SetAnchoredPosition({TogglePlace.x - 24.0f, TogglePlace.y - ToggleSize.y - DrawerGap});
    // Cuts off whatever lies outside the viewport, so the drawer can slide out of sight.
    viewport.Add<ui::Mask>();
    panel.drawerViewport = viewport.Box();
    panel.drawerGroup = viewport.Add<ui::CanvasGroup>();

    const auto drawer = viewport.Glass("Buttons");
    PinTopLeft(drawer.Box(), {DrawerWidth, 248.0f});
    drawer.Rounded(22.0f);
    panel.panel = drawer.Box();
    for (int i = 0; i < std::ssize(VehicleSguPanel::ButtonTones); ++i) {
        const int tone = VehicleSguPanel::ButtonTones[i];
        const auto button =
            drawer.Button(tone == 0 ? "Stop" : "Tone " + std::to_string(i + 1), "").FontSize(30);
        PinTopLeft(button.Box(), ButtonSize);
        button.Rounded(16.0f);
        button.Caption().font = ui::FontFace::Bold;
        // These four lists grow together, once for each tone, so the same index means the same
        // button in all of them.
        panel.buttons.emplace_back(*button);
        panel.buttonRects.emplace_back(button.Box());
        panel.backgrounds.emplace_back(*button.Object().Get<ui::Image>());
        panel.labels.emplace_back(button.Caption());
        // Tone 0 marks the stop button. It answers to a plain click and gets no hold component.
        if (tone == 0) {
            button.OnClick("StopAll", panel, &VehicleSguPanel::StopAll);
            continue;
        }
        auto& hold = button.Add<VehicleSguHoldButton>();
        hold.panel = panel;
        hold.tone = tone;
        hold.toggleOnTap = true;
        // Skips the stop button, so an index in holdButtons need not match one in the four lists
        // above.
        panel.holdButtons.emplace_back(hold);
    }
}

}  // namespace

void BuildSirenPanel(Object& root) {
    const auto canvas = MakeCanvas(root, 12);
    auto& panel = canvas.Add<VehicleSguPanel>();
    const auto controls = canvas.SafeArea().Group("Controls");
    panel.controls = controls;
    AddToggle(controls, panel);
    AddDrawer(controls, panel);
}

}  // namespace Tarmavion::Content
