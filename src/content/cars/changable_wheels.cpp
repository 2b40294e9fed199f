#include "content/cars/changable_wheels.h"

#include "appearance/wheels/wheel_set.h"
#include "engine/scene/resources.h"
#include "tuning/customization/kit/traxvel_changable_wheels.h"

namespace Tarmavion::Content {

using namespace engine;

void AddChangableWheels() {
    Resources::Add<Traxvel_ChangableWheels>(Traxvel_ChangableWheels::ResourcePath, [] {
        // Read when first asked for, once the library stands; until then there is no catalogue.
        const WheelLibrary* library = WheelLibrary::I();
        if (!library) return std::shared_ptr<Traxvel_ChangableWheels>();
        auto catalogue = std::make_shared<Traxvel_ChangableWheels>();
        for (const WheelSetPtr& set : library->allSets) {
            catalogue->wheels.push_back({set ? set->leftModel : nullptr});
        }
        return catalogue;
    });
}

}  // namespace Tarmavion::Content
