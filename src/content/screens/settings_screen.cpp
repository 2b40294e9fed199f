/*
 * Builds the settings window and the pause menu of a driving scene. The settings window has two
 * tabbed pages, and their rows pair plain controls with the component that handles the setting, so
 * this code creates widgets and fills in references but reads and stores no setting itself. Small
 * templates take the component type, which makes a new setting about one more line in a page
 * builder. The pause menu makes its own dialog first, then adds the settings beside it and names
 * that dialog as the content to hide while they are open.
 */
#include "content/screens/settings_screen.h"

#include "content/screens/dialog.h"
#include "engine/scene/scenes.h"
#include "shell/menus/pause.h"
#include "shell/preferences/driving_preferences.h"
#include "shell/preferences/game_volume_controller.h"
#include "shell/preferences/graphics_quality.h"
#include "shell/preferences/render_scale_preference.h"
#include "shell/scenes/scene_names.h"
#include "shell/settings/settings_panel.h"
#include "shell/settings/settings_rows.h"
#include "shell/settings/settings_switches.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// Also the height of the row of tabs above the pages.
constexpr float LineHeight = 76.0f;
constexpr float LineSpacing = 12.0f;

/// A line with a caption. Gives the row beside it, for its controls.
Node AddLine(Node page, std::string name, std::string_view phrase) {
    // The fixed caption width of 340 makes the controls of all lines start at the same place,
    // however long a caption is in the chosen language. The inner row takes the rest of the width.
    const auto line = page.Row(std::move(name), {.spacing = 24}).Height(LineHeight);
    line.Label("Caption").Phrase(phrase).Width(340);
    return line.Row("Choices", {.spacing = 12, .expand = true}).Grow();
}

/// White, since its component paints it by its tints.
Widget<ui::Button> AddChoice(Node parent, std::string name) {
    const auto button = parent.Button(std::move(name), "").FontSize(26);
    button.Object().Get<ui::Image>()->color = Colors::White;
    return button;
}

// Row must offer the lists `buttons` and `labels`. Both are filled in the same pass, so entry i of
// each belongs to choice i. The captions are left empty for the component to write.
template <class Row>
Row& AddChoices(Node choices, int count) {
    Row& row = choices.Add<Row>();
    for (int i = 0; i < count; ++i) {
        const auto button = AddChoice(choices, "Choice " + std::to_string(i));
        row.buttons.push_back(button);
        row.labels.emplace_back(button.Caption());
    }
    return row;
}

// The preference works on a drop-down that the player never sees, while the row of buttons is its
// visible face and takes the list as its source. The list floats, so it takes up no place among
// the buttons in the row.
template <class Preference>
void AddListedChoices(Node choices, int count) {
    const auto list = choices.DropDown("List").Floating();
    auto& unseen = list.template Add<ui::CanvasGroup>();
    unseen.alpha = 0.0f;
    // Being transparent does not by itself stop a widget from taking taps, so the pointer is
    // switched off separately. Otherwise the unseen list could catch presses meant for the
    // buttons.
    unseen.blocksPointer = false;
    list.template Add<Preference>();
    AddChoices<SettingsChoiceButtons>(choices, count).source = list;
}

template <class Switch>
void AddSwitch(Node page, std::string name, std::string_view phrase) {
    const auto toggle = page.Toggle(std::move(name), "").Phrase(phrase).Height(LineHeight);
    // Switch must have a stateLabel. The right side of an assignment is evaluated first, so the
    // label already exists when the component is added.
    toggle.template Add<Switch>().stateLabel =
        toggle.Label("State").AlongRight(200, {0, 0, 130, 0}).Align(Anchor::Right);
}

void AddQuality(Node choices) {
    auto& quality = choices.Add<GraphicsQualityButtons>();
    quality.selectedColor = {1.0f, 0.68f, 0.06f};
    quality.defaultColor = {0.22f, 0.23f, 0.26f};
    // Makes one level button and appends its caption to qualityLabels. The phrase also serves as
    // the node's name.
    const auto level = [&](const char* phrase) {
        // In a cell of its own, which goes when the device does not offer the level.
        // One size for all five, small enough for the longest name in any language.
        const auto button =
            AddChoice(choices.Group("Level"), phrase).Fill().Phrase(phrase).FontSize(22);
        quality.qualityLabels.emplace_back(button.Caption());
        return button;
    };
    // The calls run from lowest to highest, and this order becomes both the order of qualityLabels
    // and the order of the cells in the row.
    quality.lowButton = level("Low");
    quality.mediumButton = level("Medium");
    quality.highButton = level("High");
    quality.ultraButton = level("Ultra");
    quality.extremeButton = level("Extreme");
}

// The percentage has a fixed width of 100 while the slider grows, so the slider keeps its length
// when the number goes from one digit to three.
void AddVolume(Node choices) {
    const auto row = choices.Row("Volume Row", {.spacing = 24});
    auto& volume = row.Add<GameVolumeController>();
    volume.volumeSlider = row.Slider("Volume Slider").Grow();
    volume.volumePercentText = row.Label("Percent").Width(100).Align(Anchor::Right);
}

void BuildGeneralPage(Node page) {
    AddQuality(AddLine(page, "Quality", "settings.quality"));
    // The number of buttons comes from the preference class, so a scale added there gets its
    // button without a change here. The language row works the same way.
    AddChoices<RenderScaleButtons>(AddLine(page, "Render Scale", "settings.render_scale"),
                                   RenderScalePreference::Count);
    AddSwitch<PostEffectsToggle>(page, "Post Effects", "settings.post_effects");
    AddSwitch<VehicleScratchesToggle>(page, "Paint Scratches", "settings.vehicle_scratches");
    page.Divider();
    AddVolume(AddLine(page, "Sound", "Volume"));
    AddChoices<LanguageButtons>(AddLine(page, "Language", "settings.language"),
                                LanguageButtons::Count);
}

// The two listed rows take their counts from the size of the preference's own array of phrase
// keys, so there is one button for each key.
void BuildControlsPage(Node page) {
    AddListedChoices<DrivingModePreference>(AddLine(page, "Driving Style", "settings.driving"),
                                            DrivingModePreference::BehaviorPhraseKeys.size());
    AddListedChoices<MobileControllerPreference>(
        AddLine(page, "Control Type", "settings.controller_type"),
        MobileControllerPreference::ControllerPhraseKeys.size());
    page.Divider();
    AddSwitch<GradualPedalsToggle>(page, "Gradual Pedals", "settings.gradual_pedals");
    AddSwitch<DriverBodyVisibilityToggle>(page, "Driver Visible", "settings.driver_visible");
}

}  // namespace

SettingsPanelHost& AddSettings(Node screen, Node covered) {
    const Dialog dialog = AddDialog(screen, "Settings Panel", 1480);
    dialog.title.Phrase("Settings");
    auto& panel = dialog.backdrop.Hidden().Add<ReusableSettingsPanel>();
    // Floating takes the button out of the window's column, so it can be pinned to the corner
    // without pushing the tabs down.
    panel.closeButton = dialog.window.IconButton("Close", Icon::Close)
                            .Floating()
                            .At(Anchor::TopRight, {-44, -38})
                            .OnClick("RequestClose", panel, &ReusableSettingsPanel::RequestClose);

    auto& window = dialog.window.Add<SettingsControlsWindow>();
    const auto tabs = dialog.window.Row("Tabs", {.expand = true}).Height(LineHeight);
    window.mainTab = AddChoice(tabs, "General").Phrase("settings.general");
    window.controlsTab = AddChoice(tabs, "Controls").Phrase("settings.controls");
    // Both pages share one group of fixed height, so changing tabs does not resize the window.
    // Neither page is hidden here; the window component receives both tabs and both pages.
    const auto pages = dialog.window.Group("Pages").Height(540);
    const auto general = pages.Column("General Page", {.spacing = LineSpacing, .padding = {0, 12}});
    const auto controls =
        pages.Column("Controls Page", {.spacing = LineSpacing, .padding = {0, 12}});
    BuildGeneralPage(general);
    BuildControlsPage(controls);
    window.mainPage = general;
    window.controlsPage = controls;

    // The host goes on `screen`, not on the dialog, because the dialog starts hidden and the host
    // has to be reachable from outside to open it. Its reference is what callers attach their
    // buttons to.
    auto& host = screen.Add<SettingsPanelHost>();
    host.settingsPanel = panel;
    host.contentToHide = covered.Object();
    return host;
}

void AddPauseMenu(Object& top) {
    const auto canvas = MakeCanvas(top.AddChild("Pause Screen"), /*sortOrder=*/50);
    auto& controller = canvas.Add<TwoButtonPauseController>();
    auto& menu = canvas.Add<PauseMenu>();
    controller.pauseButton = canvas.SafeArea()
                                 .IconButton("Pause", Icon::Pause, Tone::Glass, 88)
                                 .At(Anchor::TopLeft, {32, -32});

    // One hidden group holds both the pause dialog and the settings, so hiding it closes whichever
    // of the two is up.
    const auto panel = canvas.Group("Paused").Hidden();
    const Dialog dialog = AddDialog(panel, "Pause Panel", 620);
    dialog.title.Phrase("Pause").Align(Anchor::Center);
    menu.panel = panel;
    // The settings host lands on `panel`, the parent of both dialogs, so hiding the pause backdrop
    // does not hide the host as well.
    menu.settings = AddSettings(panel, dialog.backdrop);

    const auto choice = [&](const char* phrase, Icon icon, Tone tone = Tone::Secondary) {
        return dialog.window.Button(phrase, "", tone, icon).Phrase(phrase).Height(92);
    };
    controller.resumeButton = choice("Resume", Icon::Play, Tone::Primary);
    // Dereferences menu.settings at once, so the settings must have been added before this button.
    choice("Settings", Icon::Gear)
        .OnClick("OpenSettings", *menu.settings, &SettingsPanelHost::OpenSettings);
    // The active scene's name is read at the click, not while the menu is being built. `menu` is
    // itself a reference, so the capture refers to the component and stays valid after this
    // function has returned.
    choice("Restart", Icon::Refresh).OnClick("Restart", [&menu] {
        menu.Leave(Scenes::Active().Name());
    });
    choice("Menu", Icon::Home).OnClick("Menu", [&menu] { menu.Leave(SceneNames::MainMenu); });
    // Stands after the last button, those of the settings included, so the canvas it receives is
    // complete.
    AddClickSounds(canvas);
}

}  // namespace Tarmavion::Content
