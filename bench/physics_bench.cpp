#include <btBulletDynamicsCommon.h>

#include <deque>

#include "allocations.h"
#include "bench_world.h"
#include "circling.h"
#include "engine/physics/physics.h"

using namespace bench;
using namespace engine;

namespace {

void CarsOnOurWheels(benchmark::State& state) {
    bench::BenchWorld stage;
    Object::Create("Ground").Add<MeshCollider>(GroundMesh());
    std::vector<support::TestCar> cars;
    for (int i = 0; i < state.range(0); ++i)
        cars.emplace_back(Pose{StartOf(i)}).Steer(SteerDegrees);

    const auto step = [&] {
        for (support::TestCar& car : cars)
            car.Drive(Length(car.body.Velocity()) < CruisingSpeed ? 500 : 0);
        stage.Frames();
    };
    const int warmUp = state.range(1) ? LongRunSteps : WarmUpSteps;
    for (int i = 0; i < warmUp; ++i) step();
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) step();
}
// The second argument runs the cars for minutes first: a long run must cost no more per step.
BENCHMARK(CarsOnOurWheels)
    ->Args({16, 0})
    ->Args({128, 0})
    ->Args({128, 1})
    ->Unit(benchmark::kMicrosecond);

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

/// The same car from Bullet's own parts.
struct StockCar {
    StockCar(btDynamicsWorld& world, btVehicleRaycaster& rays, Vec3 start)
        : world(world),
          body(1500, nullptr, &box, {2570, 2820, 560}),
          vehicle(tuning, &body, &rays) {
        body.setCenterOfMassTransform(
            btTransform(btQuaternion::getIdentity(), ToBullet(start + Axis::Up)));
        body.setActivationState(DISABLE_DEACTIVATION);
        vehicle.setCoordinateSystem(0, 1, 2);
        tuning.m_suspensionStiffness = 30;
        tuning.m_suspensionCompression = tuning.m_suspensionDamping = 1.7;
        for (int i = 0; i < 4; ++i) {
            const btVector3 hub(i % 2 ? 0.78 : -0.78, -0.37, i < 2 ? 1.35 : -1.35);
            vehicle.addWheel(hub, {0, -1, 0}, {-1, 0, 0}, 0.2, 0.33, tuning, i < 2);
            vehicle.setSteeringValue(i < 2 ? SteerDegrees * DegToRad : 0, i);
        }
        world.addRigidBody(&body);
        world.addAction(&vehicle);
    }
    ~StockCar() {
        world.removeAction(&vehicle);
        world.removeRigidBody(&body);
    }

    btDynamicsWorld& world;
    btBoxShape box{{0.9, 0.55, 2.2}};
    btRigidBody body;
    btRaycastVehicle::btVehicleTuning tuning;
    btRaycastVehicle vehicle;
};

void CarsOnBulletsStockVehicle(benchmark::State& state) {
    const CollisionMeshPtr mesh = GroundMesh();
    btTriangleMesh triangles;
    const auto corner = [&](std::size_t i) {
        return ToBullet(mesh->Positions()[mesh->Indices()[i]]);
    };
    for (std::size_t i = 0; i < mesh->Indices().size(); i += 3) {
        triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
    }
    btBvhTriangleMeshShape groundShape(&triangles, true);
    btRigidBody ground(0, nullptr, &groundShape);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    btDefaultVehicleRaycaster rays(&world);
    world.setGravity(ToBullet(Physics::Gravity));
    world.addRigidBody(&ground);
    std::deque<StockCar> cars;
    for (int i = 0; i < state.range(0); ++i) cars.emplace_back(world, rays, StartOf(i));

    const auto step = [&] {
        for (StockCar& car : cars) {
            const btScalar force = car.body.getLinearVelocity().length() < CruisingSpeed ? 1500 : 0;
            for (int wheel : {2, 3}) car.vehicle.applyEngineForce(force, wheel);
        }
        world.stepSimulation(0.02, 0);
    };
    const int warmUp = state.range(1) ? LongRunSteps : WarmUpSteps;
    for (int i = 0; i < warmUp; ++i) step();
    for (auto _ : state) step();
}
BENCHMARK(CarsOnBulletsStockVehicle)
    ->Args({16, 0})
    ->Args({128, 0})
    ->Args({128, 1})
    ->Unit(benchmark::kMicrosecond);

void Props(benchmark::State& state, bool keepAwake) {
    bench::BenchWorld stage;
    Object::Create("Ground").Add<MeshCollider>(GroundMesh());
    std::vector<RigidBody*> props;
    for (int i = 0; i < state.range(0); ++i) {
        Object& prop = Object::Create("Prop");
        prop.SetPosition({i % 50 * 3.0f, 0.5f, i / 50 * 3.0f});
        prop.Add<BoxCollider>();
        props.push_back(&prop.Add<RigidBody>(20.0f));
    }
    stage.Frames(50);
    const auto step = [&] {
        if (keepAwake) std::ranges::for_each(props, &RigidBody::WakeUp);
        stage.Frames();
    };
    for (int i = 0; i < 10; ++i) step();
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) step();
}
BENCHMARK_CAPTURE(Props, Sleeping, false)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Props, Awake, true)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
