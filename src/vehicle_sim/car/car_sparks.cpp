/*
 * Shows sparks where a car hits or scrapes something, with particle systems that are created once
 * and then reused. Attach must run first, since the copies are placed under the child it adds.
 * Burst uses one idle system for the first contact, while Scrape pairs contacts with systems by
 * index until StopScraping ends them.
 */
#include "vehicle_sim/car/car_sparks.h"

#include "engine/physics/collision.h"
#include "engine/render/particle_system.h"
#include "vehicle_sim/core/settings.h"

using namespace engine;

namespace Tarmavion {
namespace {

void Spark(ParticleSystem& sparks, const ContactPoint& contact, float rate) {
    sparks.Owner().SetPosition(contact.point);
    sparks.emissionRate = rate;
    sparks.emissionEnabled = true;
    sparks.Play();
}

}  // namespace

void CarSparks::Attach(Object& car) {
    everyContactParticles = car.AddChild("All Contact Particles");
}

void CarSparks::Fill(Pool& pool, const Template* effect, int size) {
    // A filled pool keeps its size, whatever later calls pass; without a template it stays empty
    // and no sparks appear.
    if (!effect || !pool.empty()) return;
    for (int i = 0; i < size; ++i) {
        Object& copy = effect->Instantiate(everyContactParticles.Get());
        pool.push_back(copy.Get<ParticleSystem>());
        pool.back()->emissionEnabled = false;
        pool.back()->Stop();
    }
}

void CarSparks::Burst(const Collision& collision, int poolSize) {
    Fill(contactSparkeSet, Traxvel_Settings::Instance().txContactParticles.get(), poolSize);
    const auto idle =
        std::ranges::find_if(contactSparkeSet, [](const auto& it) { return !it->IsPlaying(); });
    if (idle == contactSparkeSet.end()) return;
    // An impulse of 5000 gives an emission rate of 10.
    Spark(**idle, collision.contacts.front(), Length(collision.impulse) / 500.0f);
}

void CarSparks::Scrape(const Collision& collision, int poolSize) {
    Fill(scratchSparkeSet, Traxvel_Settings::Instance().txScratchParticles.get(), poolSize);
    // Contacts beyond the pool's size get no sparks, and a system that is still emitting keeps its
    // place and rate.
    const std::size_t count = std::min(collision.contacts.size(), scratchSparkeSet.size());
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem& sparks = *scratchSparkeSet[i];
        if (sparks.IsEmitting()) continue;
        Spark(sparks, collision.contacts[i], Length(collision.relativeVelocity));
    }
}

void CarSparks::StopScraping() {
    for (const Ref<ParticleSystem>& sparks : scratchSparkeSet) {
        sparks->emissionEnabled = false;
        sparks->Stop();
    }
}

}  // namespace Tarmavion
