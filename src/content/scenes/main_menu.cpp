/*
 * Puts together the main menu: the garage room with its orbit camera, the drive session, the sound
 * sources, and a canvas of windows and buttons over them. Buttons are wired straight to the
 * components they act on, such as the garage panel, the side menu and the session. The order of
 * building therefore matters: a panel has to exist before the button that opens it, and the back
 * key searches the finished screen at the end.
 */
#include "content/scenes/main_menu.h"

#include "content/cars/plate_fittings.h"
#include "content/scenes/garage_room.h"
#include "content/screens/crush_menu_button.h"
#include "content/screens/dialog.h"
#include "content/screens/garage_screen.h"
#include "content/screens/menu_popups.h"
#include "content/screens/nickname_screens.h"
#include "content/screens/online_menu.h"
#include "content/screens/parking_levels_screen.h"
#include "content/screens/progression_screens.h"
#include "content/screens/settings_screen.h"
#include "content/screens/title_art.h"
#include "content/screens/tuning_hub.h"
#include "procedural/sounds/sounds.h"
#include "shell/garage/coin_label.h"
#include "shell/garage/garage_panel.h"
#include "shell/garage/orbit_camera.h"
#include "shell/menus/audio_manager.h"
#include "shell/menus/back_key.h"
#include "shell/menus/side_menu.h"
#include "shell/scenes/scene_names.h"
#include "shell/scenes/scene_navigator.h"
#include "shell/settings/settings_panel.h"
#include "shell/vehicles/drive_session_controller.h"
#include "shell/vehicles/menu_car_freezer.h"
#include "tuning/hub/tuning_menu.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr float Margin = 40.0f;

/// Plays the music for as long as the menu is there, and ties two switches to the run's sources.
class MenuSounds final : public Component {
public:
    Ref<ui::Toggle> music, sounds;

private:
    void OnStart() override {
        // The manager is fetched at the start and used at once, so AddAudioManager must have put
        // one in the scene by then.
        audio = AudioManager::Instance();
        audio->musicSource->Play();
        // The switches take their state from the sources silently and before anyone subscribes, so
        // showing that state doesn't toggle the sound. A switch is on when its source isn't muted.
        music->SetOnSilently(!audio->musicSource->mute);
        sounds->SetOnSilently(!audio->soundSource->mute);
        // The handlers capture this component, so their subscriptions are kept in a member and
        // tied to its life.
        switches += music->changed.Subscribe([this](bool on) { audio->ToggleMusic(on); });
        switches += sounds->changed.Subscribe([this](bool on) { audio->ToggleSound(on); });
    }
    void OnDisable() override {
        // The manager is still empty if the start hasn't run, and it or its source may already be
        // gone while the scene is taken down.
        if (audio && audio->musicSource) audio->musicSource->Stop();
    }

    Ref<AudioManager> audio;
    Subscriptions switches;
};

void AddAudioManager(Object& top) {
    Object& host = top.AddChild("AudioManager");
    auto& audio = host.Add<AudioManager>();
    audio.musicSource = host.Add<AudioSource>();
    audio.musicSource->clip = Sounds::MenuMusic();
    audio.musicSource->loop = true;
    audio.musicSource->SetVolume(0.5f);
    audio.soundSource = host.Add<AudioSource>();
    // Sounds from this source are still heard while the listener is paused; the music source keeps
    // the default.
    audio.soundSource->ignoreListenerPause = true;
}

SmartOrbitCamera& AddOrbitCamera(Object& top) {
    constexpr float distance = 6.8f;
    Object& target = top.AddChild("Camera Target", Axis::Up * 0.7f);
    auto& orbit = AddGarageCamera(top, target, distance).Add<SmartOrbitCamera>();
    orbit.target = target;
    // The same distance placed the camera, so the orbit starts where the camera already stands and
    // the first picture doesn't jump.
    orbit.distance = distance;
    orbit.minDistance = 4.0f;
    // Stays short of the walls, which are 10 from the middle of the room.
    orbit.maxDistance = 8.5f;
    orbit.yMinLimit = 0.0f;
    orbit.yMaxLimit = 45.0f;
    return orbit;
}

/// Gives its column, to which more buttons may be added.
Node AddSideMenu(Node screen, Node menu, Widget<ui::Button> opener) {
    constexpr float width = 460.0f;
    auto& side = screen.Add<SideMenu>();
    const auto panel = menu.Panel("Side Menu").At(Anchor::TopRight).Width(width);
    panel.FitHeight().AsColumn({.padding = 28});
    side.sideMenuPanel = panel.Box();
    // The 148 is made up of the 40 margin, the 84 of the corner buttons and a gap of 24.
    side.openPosition = {-Margin, -148.0f};
    // The panel is 460 wide and hangs by its right edge, so at 760 its left edge is 300 outside
    // the menu's area.
    side.closedPosition = {width + 300.0f, -148.0f};  // also beyond a notch
    opener.OnClick("ToggleMenu", side, &SideMenu::ToggleMenu);

    // Sits on the screen and not on the panel, so the music doesn't depend on the side menu being
    // open.
    auto& sounds = screen.Add<MenuSounds>();
    sounds.music = panel.Toggle("Music", "").Phrase("menu.music").Height(72);
    sounds.sounds = panel.Toggle("Sounds", "").Phrase("menu.sounds").Height(72);
    return panel;
}

/// On a plate, since the ring on the floor is the colour of its letters.
void AddCornerLogo(Node menu) {
    const auto plate =
        menu.Panel("Logo Plate").At(Anchor::BottomLeft, {Margin, Margin}).Size(540, 120);
    AddLogo(plate, 76).At(Anchor::Center);
}

void AddMainButtons(Node menu, Garage::GaragePanel& panel) {
    Object& garage = panel.Owner();
    // The tuning button's position repeats the sizes in this row. Its right edge is at 40 + 440 +
    // 20 = 500, where the garage button ends, and its foot at 40 + 120 + 16 = 176. A change to the
    // drive button's size or to the spacing has to be made there too.
    const auto row =
        menu.Row("Main Buttons", {.spacing = 20}).At(Anchor::BottomRight, {-Margin, Margin});
    row.Button("Garage", "", Tone::Secondary, Icon::Garage)
        .Phrase("garage.title")
        .FontSize(36)
        .Size(340, 120)
        .OnClick("Open", [&garage] { garage.SetActive(true); });
    auto& navigator = menu.Add<TarmavionSceneNavigator>();
    row.Button("Drive", "", Tone::Primary, Icon::SteeringWheel)
        .Phrase("map.drive")
        .FontSize(44)
        .Size(440, 120)
        .OnClick("LoadLevel", [&navigator] { navigator.LoadLevel(SceneNames::City); });
    // Over the garage's button, since a square screen has no room beside it.
    menu.Button("Tuning", "", Tone::Secondary, Icon::Wrench)
        .Phrase("menu.tuning")
        .FontSize(30)
        .Size(340, 88)
        .At(Anchor::BottomRight, {-Margin - 440 - 20, Margin + 120 + 16})
        .OnClick("OpenTuningFromMainMenu", panel, &Garage::GaragePanel::OpenTuningFromMainMenu);
}

/// The windows of a first launch come over the rest, in the order in which they wait for each
/// other, and the side menu closes last.
void AddBackKey(Node screen, SideMenu& side) {
    auto& back = screen.Add<MenuBackKey>();
    back.sideMenu = side;
    // Each entry is a path of object names below the screen. One that isn't found is skipped
    // without a message, so renaming an object on the way takes its button out of the back key's
    // list.
    for (const char* closer :
         {"ProfileMenu_Nickname/MidPanel/Heading/Close", "Welcome/Window/OK",
          "Release Notes/Window/OK", "No Internet/Window/OK", "Channel Question/Window/Answers/No",
          "News Panel/Window/OK", "QuestPanel/Window/Heading/Close", "Settings Panel/Window/Close",
          "Garage Screen/Header/Back", "QRX Online Menu UI/Overlay/Image/BACK"}) {
        // The links' windows are left out when their addresses are empty.
        if (const Object* found = screen.Object().Find(closer))
            back.closeButtons.emplace_back(found->Get<ui::Button>());
    }
    // The tuning screen never shows beside the others, and only one of its parts at a time.
    if (const auto* tuning = screen.Object().GetInChildren<Garage::TuningMenu>(Inactive::Include)) {
        // The category menu goes first and the pages follow. A part that is empty or has no
        // Header/Back is passed over.
        std::vector<Ref<Object>> parts{tuning->categoryMenu};
        for (const auto& category : tuning->categories) parts.push_back(category.page);
        for (const Ref<Object>& part : parts) {
            if (const Object* found = part ? part->Find("Header/Back") : nullptr)
                back.closeButtons.emplace_back(found->Get<ui::Button>());
        }
    }
}

}  // namespace

void BuildMainMenu(Object& top) {
    AddGarageRoom(top);
    AddAudioManager(top);
    Object& host = top.AddChild("Session");
    // One session serves the vehicle bootstrap, the garage panel and the exit button.
    auto& session = host.Add<TarmavionDriveSessionController>();
    host.Add<MainMenuVehicleBootstrap>().driveSession = session;
    host.Add<MenuCarFreezer>();
    AddScenePlateManager(top);

    const auto screen = MakeCanvas(top.AddChild("Screen"));
    // The menu's own tiles and buttons stay inside the safe area, while the windows are hung on
    // the whole screen.
    const auto menu = screen.SafeArea("Menu");
    // The tuning screen and the main buttons both take this panel, so it is built before them.
    Garage::GaragePanel& garage = AddGarageScreen(screen);
    AddTuningScreen(screen, garage);
    garage.driveSession = session;
    garage.previewCamera = AddOrbitCamera(top);
    garage.mainMenu = menu;

    AddProfileButton(menu).At(Anchor::TopLeft, {Margin, -Margin});
    AddLevelTile(menu, AddQuestPanel(screen)).At(Anchor::TopLeft, {Margin + 420, -Margin});
    AddCornerLogo(menu);
    AddMainButtons(menu, garage);
    // Parking and crush use the same level grid, which both buttons need when they are made.
    ParkingMissionSelection& levels = AddParkingLevelGrid(screen);
    AddParkingSchoolButton(menu, levels);
    AddCrushLevelsButton(menu, levels);

    const auto corner = menu.Row("Corner").At(Anchor::TopRight, {-Margin, -Margin});
    AddCoinPlate(corner).Add<Garage::CoinLabel>();
    // AddSettings runs while the button is being wired and gives the click its target, so the
    // settings panel is built at this point.
    corner.IconButton("Settings", Icon::Gear, Tone::Glass, 84)
        .OnClick("OpenSettings", AddSettings(screen, menu), &SettingsPanelHost::OpenSettings);
    const Node side =
        AddSideMenu(screen, menu, corner.IconButton("More", Icon::Menu, Tone::Glass, 84));
    AddOutsideLinks(screen, side);
    // The click also closes the side menu. AddSideMenu has already put that component on the
    // screen, so the lookup finds it; moving this above that call would dereference null.
    AddOnlineMenu(
        screen, side.Button("Multiplayer", "", Tone::Secondary, Icon::Globe)
                    .Phrase("menu.multiplayer")
                    .Height(84)
                    .OnClick("CloseMenu", *screen.Object().Get<SideMenu>(), &SideMenu::CloseMenu));
    side.Button("Exit", "", Tone::Secondary, Icon::Exit)
        .Phrase("Exit")
        .Height(84)
        .OnClick("Quit", session, &TarmavionDriveSessionController::Quit);

    AddNicknamePanel(screen);
    AddLaunchPopups(screen);
    AddClickSounds(screen);
    // Has to stay last: windows are found by path, and one built later would be missing from the
    // list.
    AddBackKey(screen, *screen.Object().Get<SideMenu>());
}

}  // namespace Tarmavion::Content
