/*
 * Writes the stand car's state to the preferences as typed arrays and single values, then reads
 * the arrays back as a line of counts. The Keep button takes wheels, kit grades, driving aids and
 * spoiler names from the live car; Read Back looks only at what is stored, so its counts stay
 * those of the last Keep whatever has happened to the car since. The key names in Keys are the
 * only link between the two sides, and both must use the same type for a key.
 */
#include <fmt/format.h>

#include "content/dev/workshop/workshop.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/text/label.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/kit/traxvel_customization_manager.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "tuning/prefs/traxvel_prefs_x.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion::Content {

using namespace engine;
using X = Traxvel_PrefsX;

namespace {

/// Every key that the bench keeps, apart from the car's own kept stats.
struct Keys {
    static constexpr const char* Places = "Workshop_WheelPlaces";
    static constexpr const char* Turns = "Workshop_WheelTurns";
    static constexpr const char* Sizes = "Workshop_WheelSizes";
    static constexpr const char* Springs = "Workshop_Springs";
    static constexpr const char* Grades = "Workshop_Grades";
    static constexpr const char* Aids = "Workshop_Aids";
    static constexpr const char* Palette = "Workshop_Palette";
    static constexpr const char* Parts = "Workshop_KitParts";
    static constexpr const char* Pose = "Workshop_BodyPlace";
    static constexpr const char* Turn = "Workshop_BodyTurn";
    static constexpr const char* Footprint = "Workshop_Footprint";
    static constexpr const char* Kept = "Workshop_Kept";
    // Only the eight array keys belong here, because ReadBack asks for the array type of each. The
    // body's place and turn, the footprint and the counter are single values and stay out.
    static constexpr const char* All[] = {Places, Turns, Sizes,   Springs,
                                          Grades, Aids,  Palette, Parts};
};

/// The stand car's wheels, its kit's grades and parts, its aids and the kit's colours, each in a
/// typed array of its own.
void Keep(const Traxvel_CarControllerV3& car, const Traxvel_CustomizationApplier& kit,
          Vec2 footprint) {
    std::vector<Vec3> places;
    std::vector<Quat> turns;
    std::vector<Vec2> sizes;
    std::vector<float> springs;
    for (const Ref<Traxvel_WheelCollider>& wheel : car.AllWheelColliders()) {
        const WheelCollider* physics = wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
        // A wheel without a physics collider is left out of all four lists at once, so one index
        // means the same wheel in each. With one such wheel among four, every list has three
        // entries.
        if (!physics) continue;
        places.push_back(wheel->Owner().LocalPosition());
        turns.push_back(wheel->Owner().LocalRotation());
        // Radius goes in x and suspension travel in y; anything that reads the pair must keep that
        // order.
        sizes.push_back({physics->radius, physics->suspensionDistance});
        springs.push_back(physics->suspensionSpring.spring);
    }
    X::AssignVector3Array(Keys::Places, places);
    X::AssignQuaternionArray(Keys::Turns, turns);
    X::AssignVector2Array(Keys::Sizes, sizes);
    X::AssignFloatArray(Keys::Springs, springs);
    const Traxvel_CustomizationLoadout& picks = kit.loadout;
    // The position in the array is all that tells the grades apart: engine, brake, handling. The
    // aids below depend on their order in the same way.
    X::SetIntArray(Keys::Grades, {picks.engineLevel, picks.brakeLevel, picks.handlingLevel});
    X::AssignBoolArray(Keys::Aids,
                       {car.ABS, car.ESP, car.TCS, car.steeringHelper, car.useCounterSteering});
    std::vector<Color> palette;
    // Walks the enum by number from zero up to and including Pink, so a colour placed after Pink
    // would not be kept.
    for (int picked = 0; picked <= static_cast<int>(Traxvel_UI_Color::PickedColor::Pink); ++picked)
        palette.push_back(Traxvel_UI_Color::ColorOf(Traxvel_UI_Color::PickedColor(picked)));
    X::AssignColorArray(Keys::Palette, palette);
    std::vector<std::string> parts;
    // Inactive objects are searched too, so spoilers that are not fitted at the moment are listed
    // along with the one on show.
    for (const auto* spoilers :
         car.Owner().GetAllInChildren<Traxvel_VehicleUpgrade_SpoilerManager>(Inactive::Include)) {
        for (const auto& spoiler : spoilers->spoilers)
            if (spoiler) parts.push_back(spoiler->Owner().Name());
    }
    X::AssignStringArray(Keys::Parts, parts);
    // World position and rotation of the body, unlike the wheels above, which are kept relative to
    // their parents.
    X::AssignVector3(Keys::Pose, car.Owner().Position());
    X::AssignQuaternion(Keys::Turn, car.Owner().Rotation());
    X::AssignVector2(Keys::Footprint, footprint);
    // Counts presses of Keep by adding one to the stored number.
    X::AssignLong(Keys::Kept, X::GetLong(Keys::Kept) + 1);
}

/// What the arrays hold now, counted; each key's type goes to the log.
std::string ReadBack() {
    for (const char* key : Keys::All) X::RevealArrayType(key);
    const std::int64_t kept = X::GetLong(Keys::Kept);
    // The arguments must follow the order of the words in the text. After a Keep on a car with
    // four complete wheels it begins with 4 places, 4 turns, 4 sizes and 4 springs, then 3 grades
    // and 5 aids.
    return fmt::format(
        "{} places · {} turns · {} sizes · {} springs · {} grades · {} aids · {} colours · "
        "{} parts · kept {} times",
        X::FetchVector3Array(Keys::Places).size(), X::FetchQuaternionArray(Keys::Turns).size(),
        X::FetchVector2Array(Keys::Sizes).size(), X::FetchFloatArray(Keys::Springs).size(),
        X::GetIntArray(Keys::Grades).size(), X::FetchBoolArray(Keys::Aids).size(),
        X::FetchColorArray(Keys::Palette).size(), X::FetchStringArray(Keys::Parts).size(), kept);
}

}  // namespace

void AddPreferencesBench(Workshop& workshop) {
    Traxvel_CarControllerV3& car = *workshop.car.car;
    // Looked up once, while the panel is built, so a kit added to the car later is not noticed.
    auto* kit = car.Owner().Get<Traxvel_CustomizationApplier>();
    const auto panel = workshop.benches.Panel("Preferences Bench")
                           .AsColumn({.spacing = 14, .padding = 28})
                           .FitHeight();
    panel.Label("Title", "Typed preferences", TextRole::Heading);
    panel
        .Paragraph("About",
                   "The stand car's wheels, grades, aids, kit colours and parts, kept as typed "
                   "arrays in the preferences and read back.")
        .FontSize(22)
        .Colored(TuningUiTheme::Muted);
    const auto summary = panel.Paragraph("Summary", "Nothing read back yet.").FontSize(22);
    const auto row = panel.Row("Actions", {.spacing = 10, .expand = true}).Height(56);
    // The size is measured now and copied into the handler; a body part fitted later does not
    // change the footprint that Keep stores.
    const Vec3 size = workshop.car.bounds.Size();
    // Without a kit this stays an empty Ref, and the Keep button then stores nothing at all.
    const Ref<Traxvel_CustomizationApplier> picks =
        kit ? Ref(*kit) : Ref<Traxvel_CustomizationApplier>();
    row.Button("Keep", "Keep").OnClick("Keep", [&car, picks, size] {
        if (picks) Keep(car, *picks, {size.x, size.z});
    });
    row.Button("Read Back", "Read back").OnClick("ReadBack", [label = Ref<ui::Label>(summary)] {
        if (label) label->SetText(ReadBack());
    });
}

}  // namespace Tarmavion::Content
