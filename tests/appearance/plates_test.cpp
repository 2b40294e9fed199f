/*
 * Checks two kinds of plate: decorative ones, which a manager spawns in zones and saves per car,
 * and registration plates, whose texts a view rewrites for each country. For the first kind
 * SetCurrentCarByZones has to come first, since spawning, moving and deleting act on the car it
 * selects. For the second, Bind finds or makes the car's view, Apply writes a record to the
 * plates, and Texts and Shown read the result back from the plates themselves.
 */
#include "appearance/plates/plate_manager.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "engine/scene/world.h"
#include "engine/ui/text/world_label.h"
#include "player_data/user_data_service.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;
using QRX::UserData::UserDataService;
using Type = PlateManager::PlateType;
using Country = VehicleRegistrationCountry;

class DecorativePlates : public support::WorldTest {
protected:
    void SetUp() override {
        Object& car = Object::Create("Car");
        zones = &car.Add<PlateZones>();
        zones->frontZone = car.AddChild("Front Zone", {0, 0.4f, 2.1f});
        zones->rearZone = car.AddChild("Rear Zone", {0, 0.5f, -2.1f}, Euler(0, 180, 0));
        manager = &Object::Create("Plates").Add<PlateManager>();
        // Four templates make styles 0 to 3 valid, which is why style 9 below is out of range.
        for (int style = 0; style < 4; ++style) {
            manager->plateTemplates.push_back(MakeTemplate("Style", [](Object&) {}));
        }
    }
    static std::optional<QRX::UserData::UserDataPlateData> Saved(std::string_view key) {
        return UserDataService::TryGetPlate("Car_01", key);
    }

    PlateZones* zones = nullptr;
    PlateManager* manager = nullptr;
};

TEST_F(DecorativePlates, AMoveShiftsBothPlatesAndKeepsEachPlatesOwnStyle) {
    // With no older plate stored, selecting the car alone saves nothing, so each plate is spawned
    // explicitly.
    manager->SetCurrentCarByZones(zones, 0);
    manager->SpawnPlate(Type::Front, 1);
    EXPECT_EQ(manager->ShownPlate(Type::Front)->Name(), "Plate_Car_01_Front");
    manager->SpawnPlate(Type::Rear, 3);
    for (int i = 0; i < 3; ++i) manager->MovePlate({0, 0.01f, 0});
    // Three moves of 0.01 lift the front from its zone's 0.4 and the rear from 0.5. Both move,
    // although the rear was spawned last.
    EXPECT_NEAR(Saved("Front")->localPosition.y, 0.43f, 1e-5f);
    EXPECT_NEAR(Saved("Rear")->localPosition.y, 0.53f, 1e-5f);
    // The manager was attached with style 0; the plates keep theirs.
    EXPECT_EQ(Saved("Front")->styleIndex, 1);
    EXPECT_EQ(Saved("Rear")->styleIndex, 3);
}

TEST_F(DecorativePlates, AnOlderPlateIsTakenOverOnceAndAnUnreadablePoseFallsBackToTheZone) {
    // These keys are the older form of a saved plate, and selecting the car turns them into a
    // record. Only the position text is broken, so the style still carries over.
    Prefs().SetInt("Car_01_Front_style", 2);
    Prefs().SetString("Car_01_Front_pos", "{broken");
    manager->SetCurrentCarByZones(zones, 0);
    ASSERT_TRUE(Saved("Front"));
    EXPECT_EQ(Saved("Front")->styleIndex, 2);
    EXPECT_EQ(manager->ShownPlate(Type::Front)->LocalPosition(), Vec3(0, 0.4f, 2.1f));
}

TEST_F(DecorativePlates, APeersPoseThatIsNotANumberKeepsTheZones) {
    manager->SetCurrentCarByZones(zones, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    manager->ApplyPlateFromProfile(Type::Front, 0, {nan, 1.0f, 2.0f}, {0, nan, 0}, false);
    // Each coordinate is judged alone: x falls back to the zone's 0, while the valid 1 and 2 are
    // kept.
    EXPECT_EQ(manager->ShownPlate(Type::Front)->LocalPosition(), Vec3(0, 1.0f, 2.0f));
    manager->ApplyPlateFromProfile(Type::Rear, 9, {}, {}, false);
    EXPECT_EQ(manager->ShownPlate(Type::Rear), nullptr);
    // The last argument was false, so the plate is shown without being saved.
    EXPECT_FALSE(Saved("Front"));
}

TEST_F(DecorativePlates, DeletingAPlateWithoutARecordChangesNothing) {
    manager->SetCurrentCarByZones(zones, 0);
    // The revision is read after the car is selected, so that only the deletion could change it.
    const auto revision = UserDataService::Current().meta.saveRevision;
    manager->DeletePlate(Type::Rear);
    EXPECT_EQ(UserDataService::Current().meta.saveRevision, revision);
}

/// A car with a front and a rear plate, made in the Russian style.
class RegistrationPlates : public support::WorldTest {
protected:
    void SetUp() override {
        car = &Object::Create("Car");
        // Both holders have the same name, so front and rear differ only in position, turn and
        // order.
        for (const float way : {1.0f, -1.0f}) {
            Object& holder =
                car->AddChild("Plate", {0, 0.4f, 2 * way}, Euler(0, way > 0 ? 0 : 180, 0));
            auto& plate = holder.Add<VehicleRegistrationPlate>();
            auto& number = holder.AddChild("Number").Add<ui::WorldLabel>();
            auto& region = holder.AddChild("Region").Add<ui::WorldLabel>();
            // These letters are Cyrillic, as in the texts expected below, and would not equal
            // their Latin lookalikes.
            number.SetText("А001АА");
            region.SetText("77");
            plate.number = number;
            plate.region = region;
            plate.surfaces = {number.GetRenderer(), region.GetRenderer()};
        }
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        // Binding again returns the view already on the car, so reading does not disturb what was
        // applied.
        for (const auto& plate : VehicleRegistrationView::Bind(*car).Plates()) {
            texts.push_back(plate->number->Text() + "|" + plate->region->Text());
        }
        return texts;
    }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (const auto& plate : VehicleRegistrationView::Bind(*car).Plates()) {
            shown.push_back(!plate->surfaces.front()->forcedOff);
        }
        return shown;
    }

    Object* car = nullptr;
};

TEST_F(RegistrationPlates, EachCountryWritesItsNumberItsOwnWay) {
    VehicleRegistrationView& view = VehicleRegistrationView::Bind(*car);
    struct Case {
        QRX::UserData::UserDataRegistration record;
        const char* shown;
    };
    // Azerbaijan writes the region inside the number and leaves the region label empty, hence the
    // trailing bar. Russia turns typed Latin letters into Cyrillic ones. The invalid record comes
    // last, after А123ВС was shown, which proves that it restores the stock text and does not just
    // leave the previous one.
    const Case cases[] = {
        {{"ab123", "10", Country::Azerbaijan}, "10 AB 123|"},
        {{"123abc", "01", Country::Kazakhstan}, "123 <size=74%>ABC</size>|01"},
        {{"a123bc", "77", Country::Russia}, "А123ВС|77"},
        {{"A12", "77", Country::Kazakhstan}, "А001АА|77"},  // invalid: the stock number
    };
    for (const Case& c : cases) {
        view.Apply(c.record);
        EXPECT_EQ(Texts().front(), c.shown);
    }
}

TEST_F(RegistrationPlates, TheFlagsHideTheFrontOrTheRearAndNoneRestoresBoth) {
    VehicleRegistrationView& view = VehicleRegistrationView::Bind(*car);
    ASSERT_TRUE(view.HasPlates());
    // The rear flag keeps its default, which is to show.
    view.Apply(QRX::UserData::UserDataRegistration{.showFront = false});
    EXPECT_EQ(Shown(), (std::vector{false, true}));
    // Having no record undoes both the hiding and any written number.
    view.Apply(std::nullopt);
    EXPECT_EQ(Shown(), (std::vector{true, true}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"А001АА|77", "А001АА|77"}));
}

TEST_F(RegistrationPlates, ASecondBindKeepsTheStockTextsOfTheFirst) {
    VehicleRegistrationView::Bind(*car).Apply(
        QRX::UserData::UserDataRegistration{"AB123", "10", Country::Armenia});
    // The labels now carry the Armenian number. Had this call read them again, that number would
    // have become the stock one.
    VehicleRegistrationView& again = VehicleRegistrationView::Bind(*car);
    EXPECT_EQ(again.StockNumber(), "А001АА");
    EXPECT_EQ(car->Get<VehicleRegistrationView>(), &again);
}

}  // namespace
}  // namespace Tarmavion
