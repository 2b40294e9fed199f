#include "content/cars/roster.h"

#include "content/cars/plain_car.h"
#include "engine/core/sheet.h"

namespace Tarmavion::Content {

using namespace engine;

std::vector<TemplatePtr> RosterCars() {
    std::vector<TemplatePtr> cars;
    for (const Sheet& entry : Sheet::Load("cars/roster.json")["cars"].Items()) {
        const Sheet sheet = Sheet::Load(entry.As<std::string>());
        cars.push_back(MakeTemplate(sheet.Require<std::string>("name"),
                                    [](Object& root) { BuildPlainCar(root); }));
    }
    return cars;
}

}  // namespace Tarmavion::Content
