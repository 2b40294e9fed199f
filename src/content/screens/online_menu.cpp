/*
 * Builds the main menu's online panel and the rows of its room list, and registers the online
 * screens under their resource names. AddOnlineMenu puts the menu component on a new child of the
 * screen, fills its fields from a form on the left and a room browser on the right, and only then
 * binds the opener to it. AddOnlineScreenResources has to run before anything loads one of those
 * templates by name. It also gives the session code two functions that look for the menu and the
 * overlay in a scene.
 */
#include "content/screens/online_menu.h"

#include "content/screens/online_chat.h"
#include "content/screens/online_hud.h"
#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "online/screens/hud_view.h"
#include "online/screens/room_row.h"
#include "online/screens/runtime_menu.h"

namespace Tarmavion::Content {

using namespace engine;
using QRX::Multiplayer::QrxMultiplayerRoomRow;
using QRX::Multiplayer::QrxMultiplayerRuntimeMenu;

namespace {

constexpr Vec2 WindowSize{1480.0f, 900.0f};
// The band at the window's top that holds the title. The form keeps it free by its top padding,
// the browser by its height.
constexpr float Header = 104.0f;
// Includes the form's padding, so the fields inside are 560 - 2 * 36 = 488 wide.
constexpr float FormWidth = 560.0f;
constexpr float Pad = 36.0f;

/// A caption over an input, as "RoomName/Text" and "RoomName/Input".
Widget<ui::InputField> AddField(Node form, std::string name) {
    // Fitted to its content: caption 28, gap 6 and input 72 make 106.
    const auto field = form.Column(std::move(name), {.spacing = 6}).FitHeight();
    field.Label("Text", "", TextRole::Caption).Height(28);
    return field.Input("Input").Height(72);
}

void AddForm(Node window, QrxMultiplayerRuntimeMenu& menu) {
    const auto form =
        window.Column("LeftPanel", {.spacing = 14, .padding = {Pad, Pad, Pad, Header}})
            .Span({0, 0}, {0, 1})
            .Width(FormWidth);
    // Both anchors lie on the window's left edge, so the pivot has to be there too for the width
    // to extend to the right. A centred pivot would place half of the form outside the window.
    form.Box().SetPivot({0, 0.5f});
    menu.roomInput = AddField(form, "RoomName");
    const auto password = AddField(form, "Password");
    password->masked = true;
    menu.passwordInput = password;
    menu.privateToggle = form.Toggle("Private Toggle", "").Height(60);
    menu.playersLabel = form.Label("Players", "", TextRole::Body).Height(30);
    // Runs from 2 to 15 players and starts at 8.
    menu.playersSlider = form.Slider("Players Slider", 2, 15, 8).Height(48);
    // The capitals are the object's name. The caption is the second argument and starts empty, as
    // on the other buttons here.
    form.Button("CREATE ROOM", "", Tone::Secondary, Icon::Plus)
        .Height(76)
        .OnClick("CreateRoom", menu, &QrxMultiplayerRuntimeMenu::CreateRoom);
    form.Button("JOIN BY CODE", "", Tone::Secondary, Icon::ArrowRight)
        .Height(76)
        .OnClick("JoinRoom", menu, &QrxMultiplayerRuntimeMenu::JoinRoom);
    // The form's right edge.
    window.Shape("Split", Palette::Hairline)
        .Span({0, 0}, {0, 1}, {Pad, 0, Pad, 0})
        .Width(2)
        .At(Anchor::Left, {FormWidth, 0});
}

void AddBrowser(Node window, QrxMultiplayerRuntimeMenu& menu) {
    // 1480 - 560 - 72 = 848. One Pad is the margin on the right, the other the gap after the form,
    // so the browser starts at 596.
    const float width = WindowSize.x - FormWidth - 2 * Pad;
    // 900 - 104 - 36 = 760, from the bottom margin up to the header.
    const float height = WindowSize.y - Header - Pad;
    const auto browser =
        window.Group("RightPanel").Size(width, height).At(Anchor::BottomRight, {-Pad, Pad});
    browser.Button("QUICK PLAY", "", Tone::Primary, Icon::Play)
        .FontSize(40)
        .Size(width, 104)
        .At(Anchor::Top)
        .OnClick("QuickPlay", menu, &QrxMultiplayerRuntimeMenu::QuickPlay);
    // 128 below the top is the 104 of the button above and a gap of 24.
    browser.Button("REFRESH", "", Tone::Secondary, Icon::Refresh)
        .Size(300, 68)
        .At(Anchor::TopRight, {0, -128})
        .OnClick("RefreshRooms", menu, &QrxMultiplayerRuntimeMenu::RefreshRooms);
    // Shares the line with Refresh: 848 - 320 = 528, which leaves a gap of 20 before that button's
    // 300.
    menu.statusText = browser.Label("Status", "", TextRole::Body)
                          .Size(width - 320, 68)
                          .At(Anchor::TopLeft, {0, -128})
                          .Colored(TuningUiTheme::Muted);

    // Takes what the two lines above leave: they end at 128 + 68 = 196, and with a gap of 20 the
    // card starts at 216 and is 544 high.
    const auto well = browser.Card("Rooms").Size(width, height - 216).At(Anchor::Bottom);
    const auto list =
        well.List("Room List", ui::Orientation::Vertical, {.spacing = 10, .padding = 16}).Fill();
    // Rows belong under the list's item holder, where the spacing and padding apply, not under the
    // list itself.
    menu.roomSpawnParent = list.Items();
    // A sibling of the list and not one of its items, so clearing the rows leaves it in place.
    menu.emptyRoomsText =
        well.Label("Empty", "", TextRole::Body).Align(Anchor::Center).Colored(TuningUiTheme::Muted);
}

}  // namespace

void AddOnlineMenu(Node screen, Widget<ui::Button> opener) {
    auto& menu =
        screen.Object()
            .AddChild("QRX Online Menu UI")
            .AddWith<QrxMultiplayerRuntimeMenu>([&](QrxMultiplayerRuntimeMenu& built) {
                Node host(built.Owner());
                Widget<ui::Box>(host.Box()).Fill();
                const auto overlay = host.Backdrop("Overlay");
                // The component sits on the host and the overlay is a child of it, so switching
                // the overlay off does not switch off the menu itself.
                built.overlay = overlay.Object();
                const auto window =
                    overlay.Panel("Image").Size(WindowSize.x, WindowSize.y).At(Anchor::Center);
                AddForm(window, built);
                AddBrowser(window, built);
                // Placed on the window, outside the form's column, but with the form's padding and
                // inner width of 488, so it lines up with the fields.
                window.Button("BACK", "", Tone::Secondary, Icon::ArrowLeft)
                    .Size(FormWidth - 2 * Pad, 72)
                    .At(Anchor::BottomLeft, {Pad, Pad})
                    .OnClick("CloseMenu", built, &QrxMultiplayerRuntimeMenu::CloseMenu);
                // Over the window's top, which the panels leave free.
                overlay.Label("Text", "", TextRole::Title)
                    .Size(WindowSize.x - 2 * Pad, 72)
                    .At(Anchor::Center, {0, WindowSize.y / 2 - Header / 2 - 4});
                // Ends one Pad from the window's right edge: 740 - 36 - 22 = 682 is the centre of
                // an icon 44 wide. Its height, 450 - 52 - 4 = 394 above the middle, is the
                // title's.
                overlay.Image("Globe", Icon::Globe, 44, TuningUiTheme::Accent)
                    .At(Anchor::Center,
                        {WindowSize.x / 2 - Pad - 22, WindowSize.y / 2 - Header / 2 - 4});
            });
    opener.OnClick("OpenMenu", menu, &QrxMultiplayerRuntimeMenu::OpenMenu);
}

void BuildOnlineRoomRow(Object& root) {
    const Node row(root);
    root.SetName("Room Row");
    Widget<ui::Box>(row.Box()).Height(88);
    // The whole row is the button. It comes before the view, whose fields are filled with labels
    // placed on it, and its click is bound afterwards, when there is a view to call.
    const auto card = row.CardButton("Button").Fill();
    auto& view = root.AddWith<QrxMultiplayerRoomRow>([&](QrxMultiplayerRoomRow& built) {
        // The right inset of 300 leaves room for the count, which reaches 120 + 120 = 240 inwards,
        // and for the lock beside the edge.
        built.roomNameText = card.Label("Code", "", TextRole::Heading).Fill({28, 0, 300, 0});
        built.playerCountText =
            card.Label("Count", "", TextRole::Body).Size(120, 88).At(Anchor::Right, {-120, 0});
        built.playerCountText->align = Anchor::Right;
        built.lockedIcon = card.Image("Lock", Icon::Lock, 36, TuningUiTheme::Accent)
                               .At(Anchor::Right, {-40, 0})
                               .Object();
    });
    card.OnClick("SelectRoom", view, &QrxMultiplayerRoomRow::SelectRoom);
}

void AddOnlineScreenResources() {
    using namespace QRX::Multiplayer;
    Resources::AddTemplate(std::string(QrxMultiplayerRuntimeMenu::RowResource), BuildOnlineRoomRow);
    Resources::AddTemplate(std::string(QrxMultiplayerHudView::Resource), BuildOnlineHud);
    Resources::AddTemplate(OwnBubbleResource, BuildOwnChatBubble);
    Resources::AddTemplate(OtherBubbleResource, BuildOtherChatBubble);
    Resources::AddTemplate(PlayerRowResource, BuildChatPlayerRow);
    QrxMultiplayerBootstrap::SetSceneProbes({
        .hasOnlineMenu =
            [](const Scene& scene) {
                // Hidden objects count as well. Without that, a scene whose menu is switched off
                // would be reported as having none.
                return scene.Top().GetInChildren<QrxMultiplayerRuntimeMenu>(Inactive::Include) !=
                       nullptr;
            },
        .hasOnlineHud =
            [](const Scene& scene) {
                return scene.Top().GetInChildren<QrxMultiplayerHudView>(Inactive::Include) !=
                       nullptr;
            },
    });
}

}  // namespace Tarmavion::Content
