/*
 * Builds the two places where the menu deals with the player's nickname: a card button that
 * displays it and a hidden panel that edits it. The panel is assembled first, then the word filter
 * is installed, and last comes the controller, to which the close button is bound.
 */
#include "content/screens/nickname_screens.h"

#include "player_data/nickname/nickname_menu.h"
#include "player_data/nickname/nickname_text.h"
#include "player_data/nickname/profanity_filter.h"

namespace Tarmavion::Content {

using namespace engine;
using QRX::Menu::NicknameProfileMenuController;
using QRX::Tools::Censorship::CensorCollectionSO;
using QRX::UserData::NicknameProfanityFilterInstaller;

// The avatar's inset of 18 equals the space above and below it, (104 - 68) / 2. It ends at 86, and
// the nickname starts at 104 after another 18. On the right, 64 covers the pencil's inset of 24,
// its width of 28 and a gap of 12.
Widget<ui::Button> AddProfileButton(Node menu) {
    const auto button = menu.CardButton("Profile").At(Anchor::Center).Size(400, 104);
    button.Shape("Avatar", TuningUiTheme::Accent, ui::Image::Round)
        .At(Anchor::Left, {18, 0})
        .Size(68, 68)
        .Image("Icon", Icon::Person, 42, TuningUiTheme::OnAccent)
        .At(Anchor::Center);
    button.Label("Nickname", "", TextRole::Heading)
        .Fill({104, 0, 64, 0})
        .PlayerText()
        .Add<QRX::Menu::NicknameText>();
    button.Image("Edit", Icon::Edit, 28, TuningUiTheme::Muted).At(Anchor::Right, {-24, 0});
    return button;
}

void AddNicknamePanel(Node screen) {
    // AddLaunchPopups finds the panel by this name, so a rename must be made there too, and this
    // function must run before it.
    const auto backdrop = screen.Backdrop("ProfileMenu_Nickname").Hidden();
    // Above the middle, so that a phone's keyboard leaves the field in sight.
    const auto window = backdrop.Panel("MidPanel").At(Anchor::Center, {0, 90}).Width(920);
    window.FitHeight().AsColumn({.spacing = 24, .padding = 48});

    const auto heading = window.Row("Heading").Height(76);
    heading.Label("Title", "", TextRole::Title).Phrase("play.enter_nickname").Grow();
    const auto close = heading.IconButton("Close", Icon::Close);
    window.Label("Purpose").Phrase("play.nickname_hint").Height(40).Colored(TuningUiTheme::Muted);

    const auto field = window.Column("NicknamePanel_Field", {.spacing = 12});
    const auto input = field.Input("InputField_Name").Height(88);
    Widget(*input->placeholder).Phrase("play.nickname");
    field
        .Label("NicknamePanel_Helper", NicknameProfileMenuController::DefaultHint,
               TextRole::Caption)
        .Height(34);
    window.Button("NicknamePanel_ConfirmButton", "", Tone::Primary)
        .Phrase("play.confirm")
        .Height(88);

    screen.Object().AddWith<NicknameProfanityFilterInstaller>([](auto& installer) {
        installer.collection = CensorCollectionSO::Load(CensorCollectionSO::NicknameAsset);
    });
    // The controller is added only now, when the field, the helper line and the confirm button
    // exist. None of them is passed to it here, so take care when renaming those objects.
    close.OnClick("CloseMenu", screen.Add<NicknameProfileMenuController>(),
                  &NicknameProfileMenuController::CloseMenu);
}

}  // namespace Tarmavion::Content
