/*
 * Lays out one loading picture and hands its changing parts to two different drivers.
 * AddLoadingView builds the canvas and returns handles to the status box, both labels and the bar.
 * BuildLoadingScreen stores the labels and the bar in a TarmavionSceneTransition and hangs two
 * buttons below the status box, while BuildLoaderScene gives just the labels to an
 * InitialGameLoader. Both add a blank camera, so a camera and a listener exist while no other
 * scene supplies them.
 */
#include "content/screens/loading_screen.h"

#include "content/screens/title_art.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "shell/scenes/initial_game_loader.h"
#include "shell/scenes/scene_transition.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr int LoadingSortOrder = 31000;  ///< over everything, open drop-downs included
// Bottom inset of the skyline art. The status box, which reaches from 150 to 226 above the bottom
// edge, fits inside this strip.
constexpr float RoadHeight = 300.0f;

/// The parts of the picture that change.
struct LoadingView {
    Widget<ui::Box> status;
    Widget<ui::Label> title, percentage;
    Widget<ui::Image> bar;
};

LoadingView AddLoadingView(Object& screen, int sortOrder) {
    const auto canvas = MakeCanvas(screen, sortOrder);
    canvas.TouchArea("Cover").Colored(Color::Hex(0x0C0D11));
    AddDuskSkyline(canvas.Group("Art").Fill({0, RoadHeight, 0, 0}), 1.0f);
    AddLogo(canvas, 168).At(Anchor::Center, {0, 250});

    // The title and the percentage share the top 48 units and the bar takes the bottom 12, which
    // leaves a gap of 16 in the height of 76.
    const auto status = canvas.Group("Status").At(Anchor::Bottom, {0, 150}).Size(1000, 76);
    return {status, status.Label("Loading Title", "", TextRole::Heading).AlongTop(48),
            status.Label("Percentage", "", TextRole::Heading)
                .AlongTop(48)
                .Align(Anchor::Right)
                .Colored(TuningUiTheme::Accent),
            status.ProgressBar("Bar").AlongBottom(12)};
}

/// Draws nothing but black, beneath any camera that the scene has.
Object& AddBlankCamera(Object& parent) {
    Object& object = parent.AddChild("Loading Camera");
    Camera& camera = object.Add<Camera>();
    camera.clearMode = ClearMode::SolidColor;
    // An empty mask draws no object, so the solid clear is all that this camera adds. The low
    // depth makes it render before cameras of a higher depth, which then paint over it.
    camera.cullingMask = 0;
    camera.depth = -100.0f;
    camera.allowMultisampling = camera.allowShadows = false;
    object.Add<AudioListener>();
    return object;
}

}  // namespace

void BuildLoadingScreen(Object& root) {
    auto& transition = root.Add<TarmavionSceneTransition>();
    transition.loadingCamera = AddBlankCamera(root);
    transition.loadingListener = transition.loadingCamera->Get<AudioListener>();
    transition.screen = root.AddChild("Loading Screen");

    const LoadingView view = AddLoadingView(*transition.screen, LoadingSortOrder);
    transition.title = view.title;
    transition.percentage = view.percentage;
    transition.progressFill = view.bar;

    // The offset counts from the top of the status box, which is 76 high, so the row starts 32
    // below it. Two buttons of 490 and the spacing of 20 match the box's width of 1000.
    const auto ways = view.status.Row("Ways Out", {.spacing = 20}).At(Anchor::Top, {0, -108});
    const auto retry = ways.Button("Retry", "", Tone::Primary, Icon::Refresh).Size(490, 80);
    const auto menu = ways.Button("Menu", "", Tone::Secondary, Icon::Home).Size(490, 80);
    transition.retryButton = retry;
    transition.retryLabel = retry.Caption();
    transition.menuButton = menu;
    transition.menuLabel = menu.Caption();
}

void BuildLoaderScene(Object& top) {
    AddBlankCamera(top);
    const LoadingView view = AddLoadingView(top.AddChild("Title Screen"), 0);
    auto& loader = top.AddChild("Loader").Add<InitialGameLoader>();
    loader.firstLevelName = SceneNames::MainMenu;
    loader.loadingText = view.title;
    loader.statusText = view.percentage;
}

}  // namespace Tarmavion::Content
