/*
 * Turns each sheet of the roster into a template that builds the car and then fits equipment,
 * plates and body kit to the finished model.
 */
#include "content/cars/roster.h"

#include "content/cars/body_kit_fittings.h"
#include "content/cars/car_builder.h"
#include "content/cars/car_equipment.h"
#include "content/cars/plate_fittings.h"
#include "engine/core/sheet.h"

namespace Tarmavion::Content {

using namespace engine;

std::vector<TemplatePtr> RosterCars() {
    std::vector<TemplatePtr> cars;
    for (const std::string& sheet : RosterSheets()) {
        // The place in the roster decides the car's stock number and plate id, so a sheet put in
        // before others changes theirs.
        const int index = static_cast<int>(cars.size());
        cars.push_back(MakeTemplate(Sheet::Load(sheet).Require<std::string>("name"),
                                    [sheet, index](Object& root) {
                                        const CarModel model = BuildCar(root, sheet);
                                        FitEquipment(model);
                                        FitPlates(model, index);
                                        FitBodyKit(model);
                                    }));
    }
    return cars;
}

}  // namespace Tarmavion::Content
