#pragma once

#include <vector>

#include "engine/scene/ref.h"

namespace engine {
class Object;
class ParticleSystem;
class Template;
struct Collision;
}  // namespace engine

namespace Tarmavion {

/// The sparks of one car's hits and scrapes, from two pools that are filled when first needed.
class CarSparks {
public:
    void Attach(engine::Object& car);

    void Burst(const engine::Collision& collision, int poolSize);
    void Scrape(const engine::Collision& collision, int poolSize);
    /// Lets the scrapes' live sparks finish.
    void StopScraping();

private:
    using Pool = std::vector<engine::Ref<engine::ParticleSystem>>;

    void Fill(Pool& pool, const engine::Template* effect, int size);

    engine::Ref<engine::Object> everyContactParticles;
    Pool contactSparkeSet;
    Pool scratchSparkeSet;
};

}  // namespace Tarmavion
