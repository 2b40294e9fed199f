/*
 * Builds the overlay a player sees while in a room. BuildOnlineHud makes the canvas, adds the view
 * component and passes it through the helpers, which create the widgets and store the ones that
 * change later in the view's fields. Text that depends on the room or the language starts empty
 * and is left to whoever holds the view. Clicks go straight to the view's methods, so no state is
 * kept here.
 */
#include "content/screens/online_hud.h"

#include "content/screens/online_chat.h"
#include "content/screens/widgets.h"
#include "online/screens/hud_view.h"

namespace Tarmavion::Content {

using namespace engine;
using QRX::Multiplayer::QrxMultiplayerHudView;

namespace {

constexpr float Margin = 40.0f;
constexpr float StripWidth = 460.0f;

/// The room and the player count, with Leave and Admin below, in the top right corner.
void AddRoomStrip(Node area, QrxMultiplayerHudView& hud) {
    // Offsets count from the anchored corner with y pointing up, so a top right corner needs
    // negative ones to move inwards. The height follows the content: plate 96, gap 12 and buttons
    // 64 make 172.
    const auto strip = area.Column("Room Strip", {.spacing = 12})
                           .At(Anchor::TopRight, {-Margin, -Margin})
                           .Width(StripWidth)
                           .FitHeight();
    const auto plate = strip.Glass("Room Plate").Height(96);
    plate.Image("Room Icon", Icon::Globe, 36, TuningUiTheme::Accent).At(Anchor::Left, {24, 0});
    // The insets keep the name clear of its neighbours. The icon on the left ends at 24 + 36 = 60,
    // the people icon on the right reaches 100 + 32 = 132 inwards, and 460 - 76 - 150 leaves 234
    // for the name.
    hud.lobbyNameText = plate.Label("Room", "", TextRole::Body).Fill({76, 8, 150, 8});
    hud.lobbyNameText->wrap = true;
    hud.lobbyNameText->align = Anchor::Left;
    hud.lobbyNameText->bold = true;
    // A room name is shown literally, so markup typed into it does not format the label.
    hud.lobbyNameText->richText = false;
    hud.lobbyNameText->overflow = ui::TextOverflow::Ellipsis;
    plate.Image("Players Icon", Icon::People, 32, TuningUiTheme::Muted)
        .At(Anchor::Right, {-100, 0});
    hud.playerCountText =
        plate.Label("Players", "", TextRole::Heading).Size(84, 96).At(Anchor::Right, {-12, 0});
    hud.playerCountText->align = Anchor::Center;
    // Digits of equal width keep the count from shifting as it changes.
    hud.playerCountText->tabularDigits = true;

    const auto buttons = strip.Row("Buttons", {.spacing = 12, .expand = true}).Height(64);
    const auto admin = buttons.Button("Admin", "", Tone::Glass, Icon::Map).FontSize(24);
    admin.OnClick("OpenAdmin", hud, &QrxMultiplayerHudView::OpenAdmin);
    hud.adminButtonLabel = admin.Caption();
    hud.adminButton = admin.Object();
    const auto leave = buttons.Button("Leave", "", Tone::Danger, Icon::Exit).FontSize(24);
    leave.OnClick("LeaveSession", hud, &QrxMultiplayerHudView::LeaveSession);
    hud.leaveLabel = leave.Caption();

    // A child of the area and not of the strip, so it takes no part in the strip's column or its
    // fitted height.
    const auto diagnostics = area.Glass("Diagnostics").Size(520, 300).At(Anchor::Left).Hidden();
    hud.diagnosticsPanel = diagnostics.Object();
    hud.diagnosticsText = diagnostics.Paragraph("Text", "", TextRole::Caption).Fill({16});
}

/// The creator's window: a map picked between two arrows, then switched to.
void AddAdminPanel(Node area, QrxMultiplayerHudView& hud) {
    const auto panel = area.Panel("Admin Panel").At(Anchor::Center).Width(760).FitHeight();
    // The column gives FitHeight its result: rows of 64, 30, 96 and 80, three gaps of 24 and
    // padding of 40 at both ends make 422.
    panel.AsColumn({.spacing = 24, .padding = 40});
    hud.adminPanel = panel.Object();
    const auto heading = panel.Row("Heading").Height(64);
    hud.adminTitle = heading.Label("Title", "", TextRole::Title).Grow();
    heading.IconButton("Close", Icon::Close)
        .OnClick("CloseAdmin", hud, &QrxMultiplayerHudView::CloseAdmin);
    hud.mapLabel = panel.Label("Map", "", TextRole::Caption).Height(30);
    const auto picker = panel.Card("Map Picker").Height(96);
    picker.IconButton("Previous", Icon::ChevronLeft, Tone::Bare)
        .At(Anchor::Left, {12, 0})
        .OnClick("SelectPreviousMap", hud, &QrxMultiplayerHudView::SelectPreviousMap);
    // Equal insets of 96 keep the map's name centred between the two arrows.
    hud.mapValueText =
        picker.Label("Value", "", TextRole::Heading).Fill({96, 0}).Align(Anchor::Center);
    picker.IconButton("Next", Icon::ChevronRight, Tone::Bare)
        .At(Anchor::Right, {-12, 0})
        .OnClick("SelectNextMap", hud, &QrxMultiplayerHudView::SelectNextMap);
    const auto row = panel.Row("Buttons", {.spacing = 16, .expand = true}).Height(80);
    // Closes through the same method as the cross in the heading, so both ways out behave alike.
    hud.closeAdminLabel = row.Button("Close Button", "", Tone::Secondary)
                              .OnClick("CloseAdmin", hud, &QrxMultiplayerHudView::CloseAdmin)
                              .Caption();
    hud.switchMapLabel = row.Button("Switch", "", Tone::Primary)
                             .OnClick("SwitchMap", hud, &QrxMultiplayerHudView::SwitchMap)
                             .Caption();
}

/// Over everything once play in the room has ended: why, and the way back to the menu.
void AddRoomNotice(Node area, QrxMultiplayerHudView& hud) {
    const auto panel = area.Panel("Room Notice").At(Anchor::Center).Width(760).FitHeight();
    panel.AsColumn({.spacing = 32, .padding = 48});
    hud.noticePanel = panel.Object();
    // The message has a fixed height, so a longer text does not enlarge the panel.
    hud.noticeText = panel.Paragraph("Message", "", TextRole::Heading).Height(96);
    hud.noticeText->align = Anchor::Center;
    // Leaves through the same method as the strip's Leave button.
    hud.noticeButtonLabel = panel.Button("To Menu", "", Tone::Primary, Icon::Exit)
                                .Height(80)
                                .OnClick("LeaveSession", hud, &QrxMultiplayerHudView::LeaveSession)
                                .Caption();
}

}  // namespace

void BuildOnlineHud(Object& root) {
    // The sort order comes from the view's own constant, so the builder holds no second copy of
    // it.
    const auto canvas = MakeCanvas(root, QrxMultiplayerHudView::MinimumSortOrder);
    root.AddWith<QrxMultiplayerHudView>([&](QrxMultiplayerHudView& hud) {
        const auto area = canvas.SafeArea();
        AddRoomStrip(area, hud);
        AddAdminPanel(area, hud);
        // Added last, after the strip and the admin panel it has to cover.
        AddRoomNotice(area, hud);
    });
    // The chat takes the root and not the safe area, because it brings its own canvas.
    AddOnlineChat(root);
}

}  // namespace Tarmavion::Content
