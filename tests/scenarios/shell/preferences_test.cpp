/*
 * Checks that player preferences are saved, applied, announced and drawn correctly. BuildControls
 * makes a small scene with the real preference controls, which tests tap; other preferences are
 * set through their static methods. Because a second Start runs on the same save, tests can
 * compare one run with the next. The drawing tests watch the cameras' PreCull event to learn the
 * size and target used for rendering.
 */
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "content/screens/widgets.h"
#include "engine/input/device.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/post_layer.h"
#include "engine/render/quality.h"
#include "engine/render/render_texture.h"
#include "player_data/nickname/player_profile_service.h"
#include "player_data/progression/player_progression.h"
#include "scenarios/shell/shell_test.h"
#include "shell/preferences/driving_preferences.h"
#include "shell/preferences/game_volume_controller.h"
#include "shell/preferences/graphics_quality.h"
#include "shell/preferences/render_scale_preference.h"
#include "shell/preferences/switch_preferences.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/touch/mobile_buttons.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;
using Scheme = Traxvel_Settings::MobileController;

void BuildControls(Object& top) {
    const auto canvas = Content::MakeCanvas(top.AddChild("Controls"));
    const auto column = canvas.Column("Column").Width(600).At(ui::Anchor::Center);
    column.DropDown("Handling").Add<DrivingModePreference>();
    column.DropDown("Scheme").Add<MobileControllerPreference>();
    auto& volume = canvas.Add<GameVolumeController>();
    // The controllers do not look for their widgets; the references are filled in by hand here,
    // and likewise for the quality buttons.
    volume.volumeSlider = column.Slider("Volume");
    volume.volumePercentText = column.Label("Percent");
    auto& quality = canvas.Add<GraphicsQualityButtons>();
    quality.lowButton = column.Group("Low Row").Height(76).Button("Low", "0").Fill();
    quality.ultraButton = column.Group("Ultra Row").Height(76).Button("Ultra", "3").Fill();
}

class SavedChoices : public ShellTest {
protected:
    void StartWithControls(std::function<void()> prepare = [] {}) {
        // The scene is registered first and `prepare` runs after it, still before the controls
        // exist, so they find the stored values a test puts there.
        Start("Controls", [prepare] {
            Scenes::AddSimple("Controls", BuildControls);
            prepare();
        });
    }

    static Camera& AddCamera() { return Object::Create("Camera").Add<Camera>(); }
};

using SavedChoicesDrawing = SavedChoices;

TEST_F(SavedChoices, EachSurvivesACrashAndIsInForceWithoutItsControl) {
    StartWithControls();
    EXPECT_EQ(game.Read("Percent"), "70%");
    // With two presets, 0 and 1, subtracting from 1 picks the one not in force, whichever the
    // default is.
    const int otherPreset = 1 - Traxvel_Settings::Instance().behaviorSelectedIndex;
    // A tap lands in the middle of the slider, which is why the volume is expected near 0.5.
    game.Tap("Volume");
    game.Tap("Handling");
    game.Tap(otherPreset == 0 ? "DRIFT" : "RACING");
    game.Tap("Scheme");
    game.Tap("Joystick");
    game.Tap("Low");
    GradualPedalsPreference::Set(true);
    DriverBodyVisibility::Toggle();
    PaintScratchesPreference::Set(false);
    PostEffectsPreference::Set(false);
    RenderScalePreference::Set(1);

    // The first pass checks the values in the running game. The second checks them after a kill,
    // in a scene without these controls, so they must have been saved when chosen and applied by
    // something other than the control.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted);
        EXPECT_EQ(Traxvel_Settings::Instance().behaviorSelectedIndex, otherPreset);
        EXPECT_EQ(Traxvel_Settings::Instance().txMobileController, Scheme::Joystick);
        EXPECT_NEAR(AudioListener::MasterVolume(), 0.5f, 0.02f);
        EXPECT_EQ(Quality::Level(), 0);
        EXPECT_TRUE(Traxvel_MobileButtons::PositionPedals());
        EXPECT_FALSE(DriverBodyVisibility::Visible() || PaintScratchesPreference::Enabled() ||
                     PostEffectsPreference::Enabled());
        EXPECT_EQ(RenderScalePreference::Scale(), 0.7f);
        game.Kill();
        Start("Yard");
    }
}

TEST_F(SavedChoices, WhoListenedInAnEarlierRunHearsNothingOfTheNext) {
    // Flipping the current value guarantees a real change, whatever an earlier entry left in the
    // save.
    const auto toggle = [](bool (*get)(), void (*set)(bool)) { return [=] { set(!get()); }; };
    const auto nextScale = [] {
        // The remainder wraps the last option round to the first, so the index changes and stays
        // in range.
        RenderScalePreference::Set((RenderScalePreference::Index() + 1) %
                                   RenderScalePreference::Count);
    };
    const struct {
        const char* notice;
        // The counter is taken by reference and kept by the subscription, so it has to outlive it.
        std::function<Subscription(int& heard)> listen;
        std::function<void()> change;
    } notices[] = {
        {"gradual pedals",
         [](int& heard) {
             return GradualPedalsPreference::Changed().Subscribe([&](bool) { ++heard; });
         },
         toggle(GradualPedalsPreference::Enabled, GradualPedalsPreference::Set)},
        {"pedal placement",
         [](int& heard) {
             // Pedal placement has no setter of its own here; changing the gradual pedals must
             // announce it too.
             return Traxvel_MobileButtons::PositionPedalsChanged().Subscribe([&] { ++heard; });
         },
         toggle(GradualPedalsPreference::Enabled, GradualPedalsPreference::Set)},
        {"paint scratches",
         [](int& heard) {
             return VehiclePaintScratches::PreferenceChanged().Subscribe([&](bool) { ++heard; });
         },
         toggle(PaintScratchesPreference::Enabled, PaintScratchesPreference::Set)},
        {"post effects",
         [](int& heard) {
             return PostEffectsPreference::Changed().Subscribe([&](bool) { ++heard; });
         },
         toggle(PostEffectsPreference::Enabled, PostEffectsPreference::Set)},
        {"render scale",
         [](int& heard) {
             return RenderScalePreference::Changed().Subscribe([&](int) { ++heard; });
         },
         nextScale},
        {"progression",
         [](int& heard) {
             return Progression::PlayerProgression::Changed().Subscribe([&] { ++heard; });
         },
         [] { Progression::PlayerProgression::AddXp(10); }},
        {"nickname",
         [](int& heard) {
             return QRX::UserData::PlayerProfileService::NicknameChanged().Subscribe(
                 [&](const std::string&) { ++heard; });
         },
         [] { QRX::UserData::PlayerProfileService::TrySetNickname("Ace_7"); }},
    };
    constexpr std::size_t count = std::size(notices);
    // Declared before the subscriptions, and therefore destroyed after them, so no listener is
    // left with a dead counter.
    std::array<int, count> heardEarlier{}, heardNow{};
    std::array<Subscription, count> earlier, now;

    Start("Yard");
    for (std::size_t i = 0; i < count; ++i) earlier[i] = notices[i].listen(heardEarlier[i]);
    // The old subscriptions are deliberately kept alive across the restart, since dropping them
    // would silence the listeners and prove nothing.
    Start("Yard");  // the next run, on the same save
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(notices[i].notice);
        now[i] = notices[i].listen(heardNow[i]);
        notices[i].change();
        EXPECT_EQ(heardEarlier[i], 0);
        // One change may be announced more than once, so only silence counts as a failure.
        EXPECT_GE(heardNow[i], 1);
    }
}

TEST_F(SavedChoices, StoredNonsenseIsBroughtIntoRangeAndAPhoneStopsAtHigh) {
    StartWithControls([] {
        Device::Current().isMobile = true;
        // Each stored number is outside what this device may use. Behaviour 5 falls back to DRIFT,
        // which is preset 0, and a volume of 1.4 is cut to 100%.
        Prefs().SetInt("TraxvelDrivingBehavior", 5);
        Prefs().SetInt("MobileController", 9);
        Prefs().SetFloat("GameVolume", 1.4f);
        Prefs().SetInt("GraphicsQuality", 4);
        // 60 is not one of the offered scales, and the result is full scale, not the nearest
        // option.
        Prefs().SetInt("RenderScalePercent", 60);
    });
    EXPECT_EQ(game.Read("Handling"), "DRIFT");
    EXPECT_EQ(Traxvel_Settings::Instance().txMobileController, Scheme::Joystick);
    EXPECT_EQ(game.Read("Percent"), "100%");
    // The stored 4 is held to 2 on a phone, and the button for the higher level is hidden.
    EXPECT_EQ(Quality::Level(), 2);
    EXPECT_FALSE(Scenes::FindObject("Ultra Row")->ActiveSelf());
    EXPECT_EQ(RenderScalePreference::Scale(), 1.0f);
}

TEST_F(SavedChoices, AQualityForThisRunHoldsUntilThePlayerPicksOne) {
    StartWithControls([] { Prefs().SetInt("GraphicsQuality", 3); });
    const auto reopenControls = [&] {
        // Reopening the scene builds the controls anew, which is when a saved quality could
        // overwrite the one in force.
        Scenes::Load("Controls");
        game.Frames(5);
    };
    // If this did not hold, reopening would bring back the saved 3.
    GraphicsQualityButtons::UseForThisRun(1);
    reopenControls();
    EXPECT_EQ(Quality::Level(), 1);

    game.Tap("Low");
    reopenControls();
    EXPECT_EQ(Quality::Level(), 0);
}

TEST_F(SavedChoices, PostEffectsSwitchOnlyTheLayersThatTheirSceneLeftOn) {
    Start("Lobby");
    PostEffectsPreference::Set(false);
    const PostLayer& wanted = AddCamera().Owner().Add<PostLayer>();
    PostLayer& unwanted = AddCamera().Owner().Add<PostLayer>();
    // Switched off by its scene, not by the preference, so switching the effects on again must not
    // touch it.
    unwanted.SetEnabled(false);
    // The layers were made after the preference changed, so they missed that change; rendering
    // their cameras is what has to apply it.
    for (Camera* camera : Scenes::FindAll<Camera>()) camera->Render();
    EXPECT_FALSE(wanted.Enabled());

    PostEffectsPreference::Set(true);
    EXPECT_TRUE(wanted.Enabled());
    EXPECT_FALSE(unwanted.Enabled());
}

TEST_F(SavedChoicesDrawing, AtHalfScaleAFullHdWindowRendersAt960By540AndIsStillFilled) {
    Start("Lobby");
    game.Resize(1920, 1080);
    Camera& main = AddCamera();
    // No objects are drawn, so the picture shows nothing but the green background.
    main.cullingMask = 0;
    main.clearMode = ClearMode::SolidColor;
    main.background = {0.0f, 1.0f, 0.0f};
    Camera& inset = AddCamera();
    // A quarter of 1920 by 1080 is 480 by 270, the size expected below. The inset therefore stays
    // at full scale while the main camera is halved.
    inset.viewport = {0.0f, 0.0f, 0.25f, 0.25f};
    inset.depth = 1.0f;

    std::vector<std::pair<int, int>> drawn;
    // Sizes are read during rendering, because the camera reports its full size again afterwards.
    const Subscription watching = Camera::PreCull().Subscribe(
        [&](Camera& camera) { drawn.emplace_back(camera.PixelWidth(), camera.PixelHeight()); });
    RenderScalePreference::Set(0);
    const TexturePtr picture = game.StartDrawing().ReadScreen();
    EXPECT_THAT(drawn, ElementsAre(Pair(960, 540), Pair(480, 270)));
    // This pixel lies outside both the 960 by 540 area and the inset, so it is green only if the
    // small picture was stretched over the window.
    EXPECT_GT(picture->GetPixel(1910, 1070).g, 0.5f);
    EXPECT_EQ(main.PixelWidth(), 1920);

    drawn.clear();
    RenderScalePreference::Set(RenderScalePreference::DefaultIndex);
    game.Frames();
    EXPECT_THAT(drawn, Contains(Pair(1920, 1080)));
}

TEST_F(SavedChoicesDrawing, AScaledTargetIsRoundedEvenlyReusedAndFreedAtFullScale) {
    Start("Lobby");
    Camera& main = AddCamera();
    main.cullingMask = 0;
    main.clearMode = ClearMode::SolidColor;
    std::pair<int, int> drawn;
    // A weak pointer lets the test watch the target without keeping it alive.
    std::weak_ptr<RenderTexture> into;
    const Subscription watching = Camera::PreCull().Subscribe([&](Camera& camera) {
        drawn = {camera.PixelWidth(), camera.PixelHeight()};
        into = camera.target;
    });
    game.StartDrawing();

    // Half of 1081 is 540.5 and half of 719 is 359.5; halves go to the even neighbour, giving 540
    // and 360. Option 2 scales by 0.85, so 1280 by 720 becomes 1088 by 612. Half of a single pixel
    // would round to 0, so the size is kept at 1 or more.
    const struct {
        int width, height, option;
        std::pair<int, int> drawn;
    } cases[] = {
        {1081, 719, 0, {540, 360}},
        {1280, 720, 2, {1088, 612}},
        {1, 1, 0, {1, 1}},
    };
    for (const auto& [width, height, option, scaled] : cases) {
        game.Resize(width, height);
        RenderScalePreference::Set(option);
        game.Frames();
        EXPECT_EQ(drawn, scaled) << width << " x " << height;
    }

    game.Resize(640, 360);
    RenderScalePreference::Set(1);
    game.Frames();
    const RenderTexture* first = into.lock().get();
    ASSERT_NE(first, nullptr);
    game.Frames(3);
    // The same address after three more frames means that the target is reused and not made afresh
    // for each frame.
    EXPECT_EQ(into.lock().get(), first);
    // Emptying `into` lets the last check tell whether the next frame used a target at all.
    const std::weak_ptr<RenderTexture> target = std::exchange(into, {});
    RenderScalePreference::Set(RenderScalePreference::DefaultIndex);
    // Checked before another frame runs, so the target must be freed by the change of preference
    // itself.
    EXPECT_TRUE(target.expired());
    game.Frames();
    EXPECT_EQ(drawn, std::pair(640, 360));
    // At full scale the camera has no target of its own while drawing, so the watcher stores an
    // empty pointer.
    EXPECT_TRUE(into.expired());
}

}  // namespace
}  // namespace Tarmavion
