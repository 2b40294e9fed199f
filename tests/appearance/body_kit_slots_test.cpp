/*
 * Tests the slots that swap parts on a car, the siren kit that sits on such a slot, and the cache
 * of siren tones. The slot tests build their variants by hand, apply an index and compare the
 * active variants, the current index and the log. The siren tests let VehicleSgu::Ensure supply
 * the slot. The cache test needs no car and works through static functions.
 */
#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/siren/sgu_audio_cache.h"
#include "appearance/siren/vehicle_sgu.h"
#include "engine/scene/resources.h"
#include "support/world_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {
namespace {

using namespace engine;
using support::Logged;

/// A car with one slot, built asleep and woken as a template would be.
class BodyKitSlots : public support::WorldTest {
protected:
    BodyKitSlots() {
        Resources::Add<Traxvel_Settings>(Traxvel_Settings::ResourcePath,
                                         [] { return std::make_shared<Traxvel_Settings>(); });
    }

    TuningAnchor& AddSlot(Object& car, bool hasDefault, int variantCount) {
        Object& slot = car.AddChild("Slot");
        auto& anchor = slot.Add<TuningAnchor>();
        anchor.partName = "Spoiler";
        anchor.hasDefaultPart = hasDefault;
        for (int i = 0; i < variantCount; ++i) {
            anchor.variants.emplace_back(car.AddChild("Variant " + std::to_string(i)));
        }
        return anchor;
    }
    static std::vector<bool> Shown(const TuningAnchor& slot) {
        std::vector<bool> shown;
        // An empty variant counts as not shown, so the result has one entry per variant and its
        // positions match the indexes of the list.
        for (const auto& variant : slot.variants) shown.push_back(variant && variant->ActiveSelf());
        return shown;
    }
    /// A car that never wakes: enough for its slots.
    Object& Car() {
        Object& car = Object::Create("Car");
        // The car is made inactive before the controller is added, so that the controller starts
        // out on an inactive object.
        car.SetActive(false);
        car.Add<Traxvel_CarControllerV3>();
        return car;
    }
};

TEST_F(BodyKitSlots, VariantIndexesCountFromTheStockPartOrFromNone) {
    Object& car = Object::Create("Car");
    TuningAnchor& stock = AddSlot(car, true, 3);
    TuningAnchor& bare = AddSlot(car, false, 2);
    std::vector<int> heard;
    const Subscription listen = bare.VariantChanged.Subscribe([&](int i) { heard.push_back(i); });

    // With a stock part, index i is variants[i], so three variants allow 0 to 2. Without one, 0
    // means no part and i is variants[i - 1], so two variants also allow 0 to 2, and 2 shows the
    // second.
    stock.ApplyVariant(2, &car);
    EXPECT_EQ(Shown(stock), (std::vector{false, false, true}));
    stock.ApplyVariant(3, &car);
    EXPECT_TRUE(Logged("TuningAnchor(Spoiler): index 3 is out of range"));
    EXPECT_EQ(stock.CurrentVariantIndex(), 2);

    bare.ApplyVariant(2, &car);
    EXPECT_EQ(Shown(bare), (std::vector{false, true}));
    bare.ApplyVariant(0, &car);
    EXPECT_EQ(Shown(bare), (std::vector{false, false}));
    bare.ApplyVariant(3, &car);
    EXPECT_EQ(heard, (std::vector{2, 0}));  // the refused one raises nothing
}

TEST_F(BodyKitSlots, AVariantFromOutsideTheCarIsRefusedAndTheOthersKeepTheirState) {
    Object& car = Object::Create("Car");
    TuningAnchor& slot = AddSlot(car, true, 2);
    slot.ApplyVariant(1, &car);
    // The stranger replaces the variant that was hidden, and is itself active. Two trues below
    // therefore mean that the refused call neither hid the stranger nor the variant applied
    // before.
    slot.variants[0] = Object::Create("Stranger");
    slot.ApplyVariant(0, &car);
    EXPECT_TRUE(Logged("variant 'Stranger' is not inside this car's template"));
    EXPECT_EQ(Shown(slot), (std::vector{true, true}));
    EXPECT_EQ(slot.CurrentVariantIndex(), 1);
}

TEST_F(BodyKitSlots, EveryCarWithABodyKitGetsOneSirenSlotOfAllPresetNumbers) {
    Object& car = Car();
    auto& anchors = car.Add<CarTuningAnchors>();
    VehicleSgu* kit = VehicleSgu::Ensure(&anchors);
    ASSERT_NE(kit, nullptr);
    // A second call must find the first kit; the single anchor checked next shows that no second
    // slot was added either.
    EXPECT_EQ(VehicleSgu::Ensure(&anchors), kit);
    ASSERT_EQ(anchors.GetAnchors().size(), 1u);
    const TuningAnchor& slot = *kit->Anchor();
    EXPECT_EQ(slot.partName, "SGU");
    ASSERT_EQ(slot.variants.size(), 49u);
    std::vector<std::string> named;
    // The siren slot counts from none, hence index - 1. Kit names do not follow the preset
    // numbers: 46 is the tenth number in this list and is named 10.
    for (int index : {1, 2, 3, 8, 14, 18, 21, 22, 40, 46}) {
        named.push_back(slot.variants[index - 1]->Name());
    }
    EXPECT_EQ(named.front(), "Комплект 1");
    EXPECT_EQ(named.back(), "Комплект 10");
    EXPECT_FALSE(slot.variants[3]);  // preset 4 is an empty slot
}

TEST_F(BodyKitSlots, AnUnknownPresetOnTheSirenSlotInstallsNoKit) {
    Object& car = Car();
    VehicleSgu& kit = *VehicleSgu::Ensure(&car.Add<CarTuningAnchors>());
    int changes = 0;
    const Subscription listen = kit.Changed.Subscribe([&] { ++changes; });
    kit.Anchor()->ApplyVariant(8, &car);
    EXPECT_EQ(kit.Preset(), 8);
    const int afterFirst = changes;
    kit.Anchor()->ApplyVariant(8, &car);
    EXPECT_EQ(changes, afterFirst);  // the same preset again raises nothing
    // 4 is within the 49 variants but has no object behind it. Unlike an index out of range, which
    // keeps the current part, it takes both the slot and the kit from 8 back to 0.
    kit.Anchor()->ApplyVariant(4, &car);
    EXPECT_EQ(kit.Anchor()->CurrentVariantIndex(), 0);
    EXPECT_EQ(kit.Preset(), 0);
}

TEST_F(BodyKitSlots, TheToneCacheKeepsEightUnusedClipsAndLetsTheOldestGo) {
    // Each clip is released before the next is acquired, so none is in use when the cache has to
    // choose. Of ten clips at most eight stay; the checks look at the oldest and the newest.
    for (int i = 0; i < 10; ++i) {
        const std::string path = "Tone " + std::to_string(i);
        SguAudioCache::Acquire(path);
        SguAudioCache::Release(path);
    }
    const auto& entries = SguAudioCache::Entries();
    EXPECT_EQ(entries.size(), 8u);
    EXPECT_FALSE(entries.contains("Tone 0"));
    EXPECT_TRUE(entries.contains("Tone 9"));
}

}  // namespace
}  // namespace Tarmavion
