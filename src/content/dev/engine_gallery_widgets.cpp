/*
 * Builds a test page of interface controls: a panel down the right side, overlays on the rest of
 * the screen and a label standing in the world. The helpers take the node to build under, and the
 * order of their calls is the order of the panel's sections. Buttons, the name field, cards and
 * the joystick report through one status label in the header, so that label must exist before the
 * helpers that take it are called.
 */
#include <fmt/format.h>

#include "content/dev/engine_gallery.h"
#include "content/screens/widgets.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/text/world_label.h"
#include "localization/ui_localization.h"
#include "localization/untranslated_text.h"

namespace Tarmavion::Content {
namespace {

using namespace engine;
using Theme = TuningUiTheme;

// Goes into both the Buy caption and the card prices, so the two show the same sign.
constexpr const char* Coin = QRX::Localization::QrxUiLocalization::CurrencyIcon;

// The name does three jobs: it is the tab's object name, its caption and the key by which a click
// finds the tab to light. No two entries may share one.
struct Language {
    const char* name;
    const char* sample;
};
// The tabs' click handlers keep references to these entries, so the array must outlive the page; a
// local array would leave them dangling.
constexpr Language Languages[] = {
    {"English", "The quick brown fox jumps over the lazy dog, then parks in the garage."},
    {"Русский", "Съешь же ещё этих мягких французских булок да выпей чаю."},
    {"Türkçe", "Pijamalı hasta yağız şoföre çabucak güvendi. İĞÜŞÖÇ"},
    {"Azərbaycanca", "Zəfər, jaketini də, papağını da götür, bu axşam hava çox soyuq olacaq. Ə"},
};

void AddLanguageTabs(const Node& panel) {
    const auto tabs = panel.Row("Tabs", {.spacing = 10, .expand = true});
    const Ref<ui::Label> sample = panel.Paragraph("Sample", Languages[0].sample).Height(74);
    for (const Language& language : Languages) {
        // The address test is true for the first entry alone, which matches the sample text the
        // paragraph starts with.
        const auto tab = tabs.Tab(language.name, language.name, &language == Languages);
        tab.OnClick("Choose", [sample, &language, row = Ref(tabs.Object())] {
            sample->SetText(language.sample);
            // Goes over the whole row, since the tab lit before must be put out too: choosing
            // Türkçe passes true for that tab and false for the other three.
            for (const Object& other : row->Children()) {
                Theme::Select(other.Get<ui::Button>(), other.GetInChildren<ui::Label>(),
                              other.Name() == language.name);
            }
        });
    }
}

void AddButtons(const Node& panel, Ref<ui::Label> status) {
    const auto row = panel.Row("Buttons", {.spacing = 12});
    const auto buy = row.Button("Buy", fmt::format("BUY · 25,000 {}", Coin), Tone::Primary);
    const auto sold = row.Button("Sold", "Satıldı", Tone::Primary).Width(150);
    sold->interactable = false;
    // Sold is left out of the list, so it gets no handler. A braced list is evaluated from left to
    // right, so Garage, Delete and More are made in that order, after Buy and Sold.
    for (const auto& button :
         {buy.Grow(), row.Button("Garage", "Гараж", Tone::Secondary, Icon::Garage).Width(200),
          row.IconButton("Delete", Icon::Trash, Tone::Danger),
          row.IconButton("More", Icon::Menu, Tone::Bare)}) {
        button.OnClick("Report",
                       [status, name = button.Object().Name()] { status->SetText(name); });
    }
}

void AddFields(const Node& panel, Ref<ui::Label> status) {
    const auto row = panel.Row("Fields", {.spacing = 12, .expand = true});
    row.Input("Name", "Ваше имя", 40)->submitted.Connect([status](const std::string& text) {
        status->SetText(text);
    });
    const auto password = row.Input("Password", "Şifrə");
    password->masked = true;
    password->SetText("secret");
    row.DropDown("Quality", {"Düşük", "Orta", "Yüksek", "Ultra"})->SetValue(2);
}

void AddValues(const Node& panel) {
    const auto toggles = panel.Row("Toggles", {.spacing = 48, .expand = true});
    toggles.Toggle("Shadows", "Kölgələr", true);
    toggles.Toggle("Music", "Музыка");

    const auto row = panel.Row("Values", {.spacing = 20});
    const auto slider = row.Slider("Volume", 0, 1, 0.65f).Grow(2);
    // Bar and dial start from the slider's own value, so all three agree at 0.65 before the first
    // move. The slider runs from 0 to 1, so its value serves as a fill amount without conversion.
    const Ref<ui::Image> bar = row.ProgressBar("Progress", slider->Value(), Palette::Good).Grow();
    const auto dial = row.Image("Dial", Icon::Target, 52, Theme::Accent);
    dial->fill = ui::ImageFill::Radial;
    dial->fillAmount = slider->Value();
    slider->changed.Connect(
        [bar, dial = Ref(*dial)](float value) { bar->fillAmount = dial->fillAmount = value; });
}

void AddCards(const Node& panel, Ref<ui::Label> status) {
    const auto list = panel.List("Cards", ui::Orientation::Horizontal, {.spacing = 12}).Height(136);
    for (int i = 1; i <= 8; ++i) {
        const std::string name = fmt::format("Card {}", i);
        const auto card = list.Items().CardButton(name).Width(250);
        // The name is copied into the handler because the loop's string is gone by the time of a
        // click.
        card.OnClick("Report", [status, name] { status->SetText(name); });
        // Cards 1 and 2 show the car, 3 to 8 the lock. The icon starts 20 in and is 56 wide, so it
        // ends at 76, and the left inset of 92 on both texts leaves a gap of 16.
        card.Image("Icon", i > 2 ? Icon::Lock : Icon::Car, 56).At(Anchor::Left, {20, 0});
        card.Label("Name", "Şəhər maşını").Span({0, 0.5f}, {1, 1}, {92, 0, 12, 18}).PlayerText();
        card.Label("Price", fmt::format("<color=#F6B94B><b>{}</b> {}</color>", i * 1500, Coin),
                   TextRole::Caption)
            .Span({0, 0}, {1, 0.5f}, {92, 18, 12, 0});
    }
}

void AddIcons(const Node& panel) {
    const auto grid = panel.GridList("Icons", Vec2(40.0f), 14);
    // Relies on Icon's values running from 0 without gaps and on Count coming last; an icon added
    // before Count then appears here by itself.
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        grid.Items().Image("Icon", static_cast<Icon>(i));
    }
}

/// What lies over the scene as a driving HUD would.
void AddOverlays(const Node& screen, Ref<ui::Label> status) {
    const auto map = screen.Group("Round Mask").Size(180, 180).At(Anchor::TopLeft, {32, -32});
    map.Add<ui::Mask>().cornerRadius = ui::Mask::Round;
    const TexturePtr streets = Texture::Generate(128, 128, [](Vec2 uv) {
        // Repeat keeps the fraction, which gives five streets across and four down, each a fifth
        // of its cell wide. For example, uv.x = 0.62 gives 3.1, then 0.1, which is road; 0.7 gives
        // 3.5, then 0.5, which is a block unless uv.y makes it road.
        const bool road = Repeat(uv.x * 5, 1) < 0.2f || Repeat(uv.y * 4, 1) < 0.2f;
        return Color::Hex(road ? 0x8A919C : 0x2A3038);
    });
    // Larger than the mask so that no corner or side shows when it is turned: the sides stay 130
    // from the centre, while the circle reaches only 90. The player's arrow is a sibling, so it
    // does not turn with the streets.
    map.Image("Streets", ui::Sprite::FromTexture(streets), 260, Colors::White)
        .Object()
        .SetLocalRotation(Euler(0, 0, 25));
    map.Image("Player", Icon::Navigation, 34, Theme::Accent);

    screen.IconButton("Pause", Icon::Pause, Tone::Glass).At(Anchor::TopLeft, {232, -32});
    screen.Label("Speed", "128 <size=70%>км/ч</size>", TextRole::Hud)
        .FontSize(56)
        .At(Anchor::TopLeft, {332, -36});
    screen.Joystick("Stick", 200)
        .At(Anchor::BottomLeft, {40, 40})
        ->changed.Connect(
            [status](Vec2 v) { status->SetText(fmt::format("{:.2f}, {:.2f}", v.x, v.y)); });
}

void AddWorldText(Object& top) {
    // Hangs from the page's root and not from the canvas, so its position and its box of 6 by 0.5
    // are in the scene's units.
    auto& sign = top.AddChild("Sign", {0.0f, 0.3f, 0.69f}).Add<ui::WorldLabel>();
    sign.GetBox().SetSize({6.0f, 0.5f});
    sign.SetText("Paint · Краска · Boya");
    sign.fontSize = 3.0f;
    sign.bold = true;
    sign.align = Anchor::Center;
    sign.outlineWidth = 0.25f;
}

}  // namespace

void BuildGalleryWidgets(Object& top) {
    const auto canvas = MakeCanvas(top.AddChild("Widgets"));
    canvas.Add<QRX::Localization::UntranslatedText>();
    const auto screen = canvas.SafeArea();
    const auto panel =
        screen.Panel("Panel").AlongRight(910, 28).AsColumn({.spacing = 16, .padding = {32, 24}});

    const auto header = panel.Row("Header");
    header.Label("Title", "GALLERY", TextRole::Display).FontSize(56);
    header.Badge("Badge", "4");
    const auto status = header.Label("Status", "Try any control", TextRole::Caption);
    status.Grow().Align(Anchor::Right).PlayerText();
    panel.Divider();

    AddLanguageTabs(panel);
    AddButtons(panel, status);
    AddFields(panel, status);
    AddValues(panel);
    AddCards(panel, status);
    AddIcons(panel);
    AddOverlays(screen, status);
    AddWorldText(top);
}

}  // namespace Tarmavion::Content
