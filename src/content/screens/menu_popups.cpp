/*
 * Builds the dialogs of a menu screen and connects each to the component that drives it.
 * AddLaunchPopups makes three that may all be open at startup and puts them, behind the nickname
 * panel, in a PopupQueue that lets one show at a time. AddOutsideLinks makes the news and channel
 * windows, which are opened from buttons and stay out of the queue. Addresses come from the
 * MenuLinks resource, and most wording from localized phrases.
 */
#include "content/screens/menu_popups.h"

#include "content/screens/dialog.h"
#include "engine/scene/resources.h"
#include "localization/ui_localization.h"
#include "shell/menus/news.h"
#include "shell/menus/popups.h"

namespace Tarmavion::Content {

using namespace engine;
using QRX::Menu::ChannelLinkMenu;

namespace {

/// Of the windows that are open at once, shows only the earliest in the list.
class PopupQueue final : public Component {
public:
    // Earlier entries win. Each entry is dereferenced every late frame without a check, so the
    // windows must live as long as the queue.
    std::vector<Ref<ui::CanvasGroup>> windows;

private:
    // A window is styled before its own state counts, so the first active one stays visible and
    // those after it turn transparent and let the pointer through. With the nickname panel closed
    // and both the welcome and the notes open, the welcome gets alpha 1 and the notes 0. Once the
    // welcome closes, the next pass reveals the notes. The queue never opens or closes a window
    // itself.
    void OnLateFrame() override {
        bool taken = false;
        for (const Ref<ui::CanvasGroup>& window : windows) {
            window->alpha = taken ? 0.0f : 1.0f;
            window->blocksPointer = !taken;
            taken |= window->Owner().ActiveSelf();
        }
    }
};

const MenuLinks& Links() {
    return *Resources::Load<MenuLinks>(MenuLinks::ResourcePath);
}

// Returns the button because callers wire it in two ways: with OnClick, or by storing it in a
// component's closeBtn.
Widget<ui::Button> AddOk(const Dialog& dialog) {
    return dialog.window.Button("OK", "", Tone::Primary).Phrase("common.ok").Height(84);
}

void AddNews(Node screen, Node column) {
    auto& news = screen.Add<SimpleNewsOne>();
    news.jsonUrl = Links().newsFeed;
    const auto button = column.Button("News", "").Phrase("menu.news").Height(84);
    news.newsButton = button;
    news.buttonImage =
        button.Shape("Preview", Colors::Clear, 8).Floating().At(Anchor::Left, {12, 0}).Size(96, 60);

    const Dialog dialog = AddDialog(screen, "News Panel", 1000);
    dialog.title.Phrase("menu.news");
    // This dialog is not hidden here as the others are. The component receives a CanvasGroup on
    // the backdrop instead of the backdrop itself.
    news.panelGroup = dialog.backdrop.Add<ui::CanvasGroup>();
    const auto page = dialog.window.List("Page").Height(660).Items();
    news.bodyPic = page.Shape("Picture", Colors::White, 12).Height(420).Hidden();
    news.bodyText = page.Paragraph("Body");
    news.closeBtn = AddOk(dialog);
}

void AddChannel(Node screen, Node column) {
    // With no channel set, neither the button, the component nor the question is made.
    if (Links().channel.empty()) return;
    auto& link = screen.Add<ChannelLinkMenu>();
    link.ChannelUrl = Links().channel;
    column.Button("Channel", "", Tone::Secondary, Icon::Send)
        .Phrase("menu.channel")
        .Height(84)
        .OnClick("ShowConfirmation", link, &ChannelLinkMenu::ShowConfirmation);

    const Dialog dialog = AddDialog(screen, "Channel Question", 900);
    dialog.title.Phrase("menu.telegram_confirm").Align(Anchor::Center);
    // The question stays hidden until it is asked for. The button in the column calls
    // ShowConfirmation, and only "Yes" is bound to Confirm.
    link.confirmationWindow = dialog.backdrop.Hidden();
    const auto answers = dialog.window.Row("Answers", {.expand = true}).Height(84);
    answers.Button("No", "").Phrase("common.no").OnClick("Cancel", link, &ChannelLinkMenu::Cancel);
    answers.Button("Yes", "", Tone::Primary)
        .Phrase("common.yes")
        .OnClick("Confirm", link, &ChannelLinkMenu::Confirm);
}

}  // namespace

void AddLaunchPopups(Node screen) {
    auto& queue = screen.Add<PopupQueue>();
    // The nickname panel is looked up by name, so it must already be on the screen. Being first in
    // the list, it holds back all three popups below.
    queue.windows.emplace_back(screen.Child("ProfileMenu_Nickname").Add<ui::CanvasGroup>());
    // Creates a hidden dialog and appends it to the queue, so the order of the calls below is the
    // order of precedence: welcome, release notes, no internet.
    const auto popup = [&](const char* name) {
        const Dialog dialog = AddDialog(screen, name, 900);
        queue.windows.emplace_back(dialog.backdrop.Hidden().Add<ui::CanvasGroup>());
        return dialog;
    };

    const Dialog welcome = popup("Welcome");
    auto& first = screen.Add<FirstTimeLaunch>();
    first.firstTimePanel = welcome.backdrop;
    welcome.title.Phrase("menu.welcome");
    welcome.window.Paragraph("Body").Phrase("menu.welcome_text");
    AddOk(welcome).OnClick("OnClosePanel", first, &FirstTimeLaunch::OnClosePanel);

    const Dialog notes = popup("Release Notes");
    auto& update = screen.Add<UpdateNewsPanel>();
    update.panel = notes.backdrop;
    update.titleText = notes.title;
    update.bodyText = notes.window.Paragraph("Body");
    update.newsText = QRX::Localization::QrxUiLocalization::Text("menu.release_notes");
    update.closeBtn = AddOk(notes);

    const Dialog offline = popup("No Internet");
    auto& check = screen.Add<InternetCheckPopup>();
    check.testUrl = Links().connectivityProbe;
    check.noInternetPopup = offline.backdrop;
    // The dialog's title serves as the message, so this popup has no body paragraph.
    check.messageText = offline.title.Align(Anchor::Center);
    AddOk(offline).OnClick("ClosePopup", check, &InternetCheckPopup::ClosePopup);
}

void AddOutsideLinks(Node screen, Node column) {
    AddNews(screen, column);
    AddChannel(screen, column);
}

}  // namespace Tarmavion::Content
