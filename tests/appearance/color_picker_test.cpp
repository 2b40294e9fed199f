/*
 * Checks how a picker turns drags, typed hex text and saved lines into one current colour, and how
 * that colour reaches listeners, storage and the bound car. MakePicker wires a picker while it is
 * asleep and records what it announces in `announced`. The tests then change the colour through
 * the picker and read it back from the picker, the saved file or the car's material. Frames
 * separates some steps, because typing is ignored in a frame where the colour was already set
 * another way.
 */
#include "appearance/paint_fixture.h"
#include "appearance/picker/color_picker_preview_example.h"
#include "appearance/picker/color_picker_sprite_inspector.h"
#include "appearance/picker/vehicle_color_persistence.h"
#include "appearance/picker/vehicle_color_picker.h"
#include "engine/core/files.h"
#include "engine/scene/resources.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Picker = VehicleColorPicker;
using Type = Picker::DrivePickerType;

// The default tolerance of 0.0001 is far below one 8-bit step, 1/255 or about 0.0039, so a channel
// that is one step off still fails.
void ExpectColor(const Color& actual, const Color& expected, float within = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, within);
    EXPECT_NEAR(actual.g, expected.g, within);
    EXPECT_NEAR(actual.b, expected.b, within);
    EXPECT_NEAR(actual.a, expected.a, within);
}

/// A picker with no pictures, shown, in a World with a player document.
class ColorPicker : public PaintTest {
protected:
    ColorPicker() {
        Resources::Add<Traxvel_Settings>(Traxvel_Settings::ResourcePath,
                                         [] { return std::make_shared<Traxvel_Settings>(); });
    }

    Picker& MakePicker(const std::string& name = "Picker", Color start = Colors::White) {
        Object& object = Object::Create(name);
        // The object sleeps while it is wired. Waking announces the colour, so the start colour
        // and the listener must both be in place first.
        object.SetActive(false);
        Picker& picker = object.Add<Picker>();
        picker.paletteStartingColor = start;
        picker.paletteOnColorChange.Connect([this](Color color) { announced.push_back(color); });
        object.SetActive(true);
        return picker;
    }

    std::vector<Color> announced;
};

TEST_F(ColorPicker, HueAndValueConvertBothWays) {
    float h = 0, s = 0, v = 0;
    Picker::RGBToHSV(1.0f, 0.0f, 0.5f, h, s, v);
    // Hue runs from 0 to 6. Red is the largest channel here and the spread is 1, so (0 - 0.5) / 1
    // gives -0.5, and adding 6 brings it to 5.5.
    EXPECT_FLOAT_EQ(h, 5.5f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    ExpectColor(Picker::HSVToRGB(5.5f, 1.0f, 1.0f), {1.0f, 0.0f, 0.5f, 1.0f});
    // Hue -1 gives opaque black even at full saturation and value.
    ExpectColor(Picker::HSVToRGB(-1.0f, 1.0f, 1.0f), {0.0f, 0.0f, 0.0f, 1.0f});
    for (const Color c :
         {Color{0.2f, 0.4f, 0.8f}, Color{0.9f, 0.9f, 0.1f}, Color{0.3f, 0.7f, 0.5f}}) {
        Picker::RGBToHSV(c.r, c.g, c.b, h, s, v);
        ExpectColor(Picker::HSVToRGB(h, s, v), c);
    }
}

TEST_F(ColorPicker, DraggingThroughBlackOrGreyKeepsTheHueAndSaturation) {
    // The channels run from 0.2 to 0.8, so the value is 0.8 and the saturation (0.8 - 0.2) / 0.8 =
    // 0.75. The drags below return to these numbers.
    Picker& picker = MakePicker("Picker", Color{0.2f, 0.4f, 0.8f});
    const float hue = picker.BufferedColor()->paletteBufferedHue;
    Picker::DriveBufferedColor color = *picker.BufferedColor();
    // Black has no hue or saturation of its own, so the way back to blue depends on the buffered
    // values that travel with the colour.
    color = picker.PickColor1D(picker.PickColor1D(color, Type::V, 0.0f), Type::V, 0.8f);
    ExpectColor(color.paletteColor, {0.2f, 0.4f, 0.8f, 1.0f});
    color = picker.PickColor1D(picker.PickColor1D(color, Type::S, 0.0f), Type::S, 0.75f);
    EXPECT_FLOAT_EQ(color.paletteBufferedHue, hue);
    ExpectColor(color.paletteColor, {0.2f, 0.4f, 0.8f, 1.0f});

    picker.paletteAdvancedSettings.paletteR.paletteRange = {0.2f, 0.8f};
    // 0.5 lies inside the range and comes through unchanged, while 3.0 stops at the upper end,
    // 0.8.
    EXPECT_FLOAT_EQ(picker.PickColor1D(color, Type::R, 0.5f).paletteColor.r, 0.5f);
    EXPECT_FLOAT_EQ(picker.PickColor1D(color, Type::R, 3.0f).paletteColor.r, 0.8f);
    EXPECT_THROW(picker.PickColor1D(color, Type::Main, 0.5f), std::runtime_error);
}

TEST_F(ColorPicker, TypedHexIsPaddedWhenEditingEndsAndAlwaysOpaque) {
    // Characters that are not hex digits are dropped, letters become capitals and at most six
    // digits stay. Only the full form is padded, with zeros on the left.
    for (const auto& [text, full, expected] : {std::tuple{"", false, "#"},
                                               {"ff8", false, "#FF8"},
                                               {"ff8", true, "#000FF8"},
                                               {"#12xz34567", false, "#123456"},
                                               {"abc", true, "#000ABC"}}) {
        EXPECT_EQ(Picker::GetSanitizedHex(text, full), expected) << text;
    }
    Picker& picker = MakePicker();
    for (const char* typed : {"f", "ff", "ff8"}) {
        Frames();
        picker.TypeHex(typed);
    }
    // The unfinished text already counts as 000FF8, whose pairs 00, 0F and F8 are 0, 15 and 248.
    ExpectColor(picker.GetColor(), {0.0f, 15 / 255.0f, 248 / 255.0f, 1.0f});
    picker.SetColor({1.0f, 0.0f, 0.0f, 0.3f});
    picker.TypeHex("00ff00");
    EXPECT_FLOAT_EQ(picker.GetColor().g, 0.0f) << "typing after a change in the same frame";
    Frames();
    picker.FinishTypeHex("00ff00");
    // The alpha was 0.3 after SetColor, and the typed colour brings it back to 1.
    ExpectColor(picker.GetColor(), {0.0f, 1.0f, 0.0f, 1.0f});
}

TEST_F(ColorPicker, ShowingItAgainAnnouncesTheColourShown) {
    Picker& picker = MakePicker();
    picker.SetColor(Colors::Red);
    picker.Owner().SetActive(false);
    announced.clear();
    picker.Owner().SetActive(true);
    ASSERT_EQ(announced.size(), 1u);
    // The wake announces the current red, not the white the picker started with.
    EXPECT_EQ(announced[0], Colors::Red);
}

TEST_F(ColorPicker, SavedColoursReadTheLastOfANameAndAreWrittenWhenChanged) {
    const auto file = folder.Path() / VehicleColorPersistence::FileName;
    // CR LF, LF and a lone CR each end a line here. A name may contain #, so the colour is what
    // follows the last one.
    WriteFile(file, "Body#FF0000FF\r\nBody#00FF00FF\nmy#name#0000FFFF\rbroken\nbad#XYZ",
              Readers::Owner);
    Object& object = Object::Create("Saved Picker");
    object.SetActive(false);
    Picker& picker = object.Add<Picker>();
    auto& persistence = object.Add<VehicleColorPersistence>();
    persistence.paletteSaveName = "Body";
    persistence.paletteSaveStrategy = VehicleColorPersistence::DriveSaveStrategy::File;
    object.SetActive(true);
    EXPECT_EQ(picker.GetColor(), Colors::Green);
    Color blue;
    persistence.paletteSaveName = "my#name";
    ASSERT_TRUE(persistence.LoadColor(blue));
    EXPECT_EQ(blue, Colors::Blue);

    // The name goes back before the colour changes, so that the new colour is saved under Body and
    // not over my#name.
    persistence.paletteSaveName = "Body";
    picker.SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
    object.Destroy();
    Frames();
    // 0.5 of 255 is 127.5 and is written as hex 80. Rewriting leaves one line per name, drops the
    // two unreadable lines and joins the rest with CR LF.
    EXPECT_EQ(*ReadFile(file), "Body#FF8000FF\r\nmy#name#0000FFFF");

    auto& prefs = Object::Create("Prefs").Add<VehicleColorPersistence>();
    prefs.paletteSaveStrategy = VehicleColorPersistence::DriveSaveStrategy::Prefs;
    prefs.SaveColor(Colors::Red);
    EXPECT_EQ(Prefs().GetString("ZMW_sc_DefaultColorSave"), "#FF0000FF");
}

TEST_F(ColorPicker, TheBodyAndWheelPickersGoByTheirNamesAndPaintTheBoundCar) {
    const Car car = MakeCar("vehicle_3");
    Picker& body = MakePicker(" Car ");
    auto& bodyRole = body.Owner().Add<ColorPickerPreviewExample>();
    bodyRole.paletteZmw = body;
    Picker& wheel = MakePicker("wheel");
    wheel.Owner().Add<ColorPickerPreviewExample>().paletteZmw = wheel;
    Frames();
    // The spaces around the name do not stop " Car " from being the body picker, whereas "wheel"
    // is not accepted as the wheel picker.
    EXPECT_TRUE(bodyRole.paletteIsBodyPicker);
    EXPECT_FALSE(wheel.Owner().Get<ColorPickerPreviewExample>()->paletteIsWheelPicker);
    EXPECT_EQ(ColorPickerPreviewExample::paletteActivePaintManager(), car.paint);

    body.SetColor(Colors::Blue);
    EXPECT_EQ(ColorOf(*car.body), Colors::Blue);
    EXPECT_TRUE(Service::GetOrCreateVehicleProfile("vehicle_3").cosmetics.hasPaintColor);
}

TEST_F(ColorPicker, ASpriteIsLaidOutAsAGridOfCells) {
    using Mesh = ColorPickerSpriteInspector::DriveMeshType;
    const auto centred = ColorPickerSpriteInspector::BuildGeometry(2, 1, Mesh::CenterPoint);
    // Two cells in a row have 3 x 2 corners, and each cell adds a centre after them. Vertex 7 is
    // the second centre, at 1.5 / 2 across and half way up.
    EXPECT_EQ(centred.vertices.size(), 6u + 2u);
    EXPECT_EQ(centred.vertices[7], Vec2(0.75f, 0.5f));
    EXPECT_EQ(centred.triangles.size(), 2u * 4u * 3u);
    const auto forward = ColorPickerSpriteInspector::BuildGeometry(1, 1, Mesh::forward);
    // The two triangles share the diagonal between corners 0 and 3.
    EXPECT_EQ(forward.triangles, (std::vector<std::uint16_t>{1, 0, 3, 2, 3, 0}));

    ColorPickerSpriteInspector inspector;
    EXPECT_EQ(inspector.SettingsHash(), 0);
    inspector.paletteSprite = std::make_shared<ui::Sprite>();
    inspector.paletteX = 4;
    // The hash stays 0 until the sprite and both cell counts are set.
    EXPECT_EQ(inspector.SettingsHash(), 0);
    inspector.paletteY = 4;
    EXPECT_NE(inspector.SettingsHash(), 0);
}

}  // namespace
}  // namespace Tarmavion
