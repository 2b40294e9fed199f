#include "modes/training/kit/parking_courses.h"

namespace Tarmavion::Content {

namespace {

using P = CoursePiece;

CourseProp Car(float x, float z, float heading, int variant) {
    return {P::ParkedCar, {x, z, heading}, {}, variant};
}

CourseProp Wall(float x, float z, float heading, float length, float height = 1.1f) {
    return {P::Barrier, {x, z, heading}, {0.6f, height, length}};
}

CourseProp Pillar(float x, float z) {
    return {P::Pillar, {x, z, 0.0f}, {0.6f, 3.0f, 0.6f}};
}

CourseMover Walker(engine::Vec2 from, engine::Vec2 to, float wait, int look) {
    return {false, {from, to}, {wait, wait}, 1.3f, false, 0.0f, look};
}

CourseMover Traffic(std::vector<engine::Vec2> loop, float speed, int look) {
    return {true, std::move(loop), {}, speed, true, 0.0f, look};
}

std::vector<ParkingCoursePlan> Plans() {
    std::vector<ParkingCoursePlan> levels;
    // Down the forecourt beside the pumps, straight into the bay.
    levels.push_back({"petrol_station", {20.5f, 16, 180}, {20.5f, -10, 180}});
    // Across the office car park, between two cars.
    levels.push_back({"lot_downtown",
                      {-6, -15, 0},
                      {6, 9, 0},
                      false,
                      {{-9, -2}, {10, -2}},
                      {Car(2.6f, 9, 0, 0), Car(9.4f, 9, 0, 1)}});
    // A quarter turn into a bay across the yard, beside a neighbour's car.
    levels.push_back({"lot_old_town",
                      {-6, -16, 0},
                      {6, 12, 90},
                      false,
                      {{9.8f, 10}, {9.8f, 14}, {-9, 6}},
                      {Car(6, 16.5f, 90, 2)}});
    // Off the avenue and over the square to the cathedral's door.
    levels.push_back({"cathedral_steps",
                      {25.65f, -40, 0},
                      {-2, 0, 270},
                      false,
                      {{8, -7}, {8, 7}, {-8, -3}, {-8, 3}}});
    // Down the park's walk to the fountain, between the wedding cars.
    levels.push_back({"park",
                      {0, 92, 180},
                      {0, 20, 180},
                      false,
                      {{-2.6f, 45}, {2.6f, 45}, {-2.6f, 60}, {2.6f, 60}},
                      {Car(-4.2f, 20, 180, 3), Car(4.2f, 20, 180, 3)}});
    // The first bay with an arrow, just inside the park's east gate.
    levels.push_back({"park_walk_east",
                      {51.15f, -38, 0},
                      {11.5f, 0, 270},
                      true,
                      {{30, -3.5f}, {30, 3.5f}, {20, -3.5f}, {20, 3.5f}}});
    // A quarter of the way round the monument and out onto the cathedral's avenue.
    levels.push_back({"monument", {60, 3.8f, 270}, {5.65f, 72, 0}, true, {{4.0f, 78}, {7.3f, 78}}});
    // Between the stalls and past the fountain, while a shopper crosses.
    levels.push_back({"market",
                      {6.5f, -41, 0},
                      {0, 7, 0},
                      false,
                      {{-2.2f, 13}, {2.2f, 13}},
                      {},
                      {},
                      {Walker({-6, 1}, {8, 1}, 1.5f, 0)}});
    // Along the square behind the cathedral, among its planters.
    levels.push_back({"cathedral",
                      {-6, 41, 90},
                      {37, 37, 90},
                      true,
                      {{19, 45}, {19, 33}, {29, 44}, {29, 30}},
                      {{P::Planter, {43, 37, 90}}, {P::Planter, {10, 46, 90}}}});
    // Into the washing bay once its door has slid aside.
    levels.push_back({"lot_works",
                      {0, 14, 180},
                      {0, -7, 180},
                      false,
                      {{0, -13.5f}},
                      {Wall(-2.35f, -7, 0, 10, 2.4f), Wall(2.35f, -7, 0, 10, 2.4f)},
                      {{{-2.05f, -1.6f, 90}, false, 4.1f, 0.0f}}});
    // Down a lane with a hand's width to spare on each side.
    levels.push_back({"lot_east",
                      {0, -17, 0},
                      {0, 11, 0},
                      false,
                      {{-1.9f, 16.5f}, {1.9f, 16.5f}},
                      {Wall(-2.0f, -1, 0, 14), Wall(2.0f, -1, 0, 14)}});
    // Under a boom that rises and falls.
    levels.push_back({"lot_south",
                      {0, 16, 180},
                      {0, -9, 180},
                      false,
                      {{-2, -14}, {2, -14}},
                      {{P::Barrier, {-4.4f, 5, 0}, {0.5f, 1.2f, 0.5f}},
                       {P::Barrier, {4.5f, 5, 0}, {0.4f, 0.9f, 0.4f}}},
                      {{{-4, 5, 90}, true, 8.0f, 0.0f}}});
    // Nose first between a deck's pillars and the cars on either side.
    {
        ParkingCoursePlan deck{"drift_pad", {30, 4, 90}, {44, 17, 0}, true};
        for (float x : {34.0f, 38.0f, 42.0f, 46.0f, 50.0f}) {
            deck.props.push_back(Pillar(x, 14));
            deck.props.push_back(Pillar(x, 20));
        }
        deck.props.push_back(Car(40, 17, 0, 1));
        deck.props.push_back(Car(48, 17, 0, 4));
        levels.push_back(std::move(deck));
    }
    // Backwards off the quay, between two containers.
    levels.push_back(
        {"dock",
         {13, -22, 90},
         {-10, -22, 90},
         true,
         {},
         {{P::Container, {-10, -19.1f, 90}, {}, 0}, {P::Container, {-10, -24.9f, 90}, {}, 1}}});
    // A maze of barriers, turning back on itself twice.
    levels.push_back({"drift_pad",
                      {-28, -6, 0},
                      {-19, 25, 90},
                      false,
                      {{-14, 6}, {-40, 20}, {-14, 30}},
                      {Wall(-32, 4, 90, 20), Wall(-22, 18, 90, 20), Wall(-27, 32, 90, 30),
                       Wall(-42, 12, 0, 40), Wall(-12, 12, 0, 40)}});
    // Through a yard's sliding gate.
    levels.push_back(
        {"lot_west",
         {0, 14, 180},
         {0, -10, 180},
         false,
         {{-5.5f, -15.5f}, {5.5f, -15.5f}},
         {Wall(0, -17, 90, 14, 2.0f), Wall(-7, -10, 0, 14, 2.0f), Wall(7, -10, 0, 14, 2.0f),
          Wall(-4.55f, -3, 90, 4.9f, 2.0f), Wall(4.55f, -3, 90, 4.9f, 2.0f)},
         {{{-2.1f, -2.4f, 90}, false, 4.2f, 2.0f}}});
    // Behind the bus, with a passenger on the way to it.
    levels.push_back({"lot_seafront",
                      {0, -19, 0},
                      {0, 1, 0},
                      true,
                      {{-2.5f, 4.8f}, {2.5f, 4.8f}},
                      {{P::Bus, {0, 11, 0}}, {P::Shelter, {4.6f, 2, 270}}},
                      {},
                      {Walker({-7, -8}, {5, -8}, 2.0f, 1)}});
    // Over a crossroads where a car comes round and round.
    levels.push_back(
        {"market",
         {-97.5f, -56.8f, 90},
         {-35.5f, -59.8f, 90},
         true,
         {{-40, -59.8f}, {-31, -59.8f}},
         {},
         {},
         {Traffic({{-50.7f, -95}, {-50.7f, -15}, {-54.3f, -15}, {-54.3f, -95}}, 7.0f, 0)}});
    // Over a crossroads with cars both ways across it and someone on the far crossing.
    levels.push_back(
        {"market",
         {-50.7f, 5, 0},
         {-47.7f, 85, 0},
         true,
         {{-50, 90}, {-45.5f, 90}},
         {},
         {},
         {Traffic({{-102.5f, 53.2f}, {-2.5f, 53.2f}, {-2.5f, 56.8f}, {-102.5f, 56.8f}}, 7.0f, 1),
          Traffic({{-2.5f, 56.8f}, {-102.5f, 56.8f}, {-102.5f, 53.2f}, {-2.5f, 53.2f}}, 6.0f, 2),
          Walker({-60.5f, 70}, {-44.5f, 70}, 1.0f, 2)}});
    // Everything at once: a boom, a car going round, a walker and a tight bay.
    levels.push_back({"drift_pad",
                      {25, -52, 0},
                      {25, -8, 0},
                      true,
                      {{23, -3}, {27, -3}},
                      {Car(21.4f, -8, 0, 0),
                       Car(28.6f, -8, 0, 2),
                       {P::Barrier, {20.6f, -45, 0}, {0.5f, 1.2f, 0.5f}}},
                      {{{21, -45, 90}, true, 8.0f, 1.5f}},
                      {Traffic({{8, -33.8f}, {46, -33.8f}, {46, -30.2f}, {8, -30.2f}}, 5.0f, 3),
                       Walker({19, -20}, {31, -20}, 1.5f, 3)}});
    return levels;
}

}  // namespace

const std::vector<ParkingCoursePlan>& ParkingCoursePlans() {
    static const std::vector<ParkingCoursePlan> plans = Plans();
    return plans;
}

}  // namespace Tarmavion::Content
