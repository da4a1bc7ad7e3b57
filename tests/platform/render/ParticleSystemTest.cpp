/*
 * Steps a particle system through real engine frames and checks its particle counts, positions,
 * colours and sizes, without drawing. The fixture holds the emitter inactive while a test sets its
 * fields; Start then activates it and Frames advances time in steps of 1/8 s. The time scale and
 * the random generator are global, so tests that depend on them set them explicitly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        // Inactive before the component is added, so that playback does not begin until the test
        // has set its bursts, rate and shape.
        emitterObject.SetActive(false);
        ParticleSystem& p = emitterObject.AddComponent<ParticleSystem>();
        // Ten seconds outlasts the frames a test runs, so counts change only through emission
        // unless a test shortens the lifetime.
        p.startLifetime = {10, 10};
        p.startSpeed = {0, 0};
        p.duration = 1.0f;
        particles = &p;
    }
    // One test changes the global time scale; without this reset a pause left by a failed
    // assertion would freeze the tests after it.
    ~ParticleSystemTest() override { Time::SetTimeScale(1.0f); }
    // The default step of 1/8 s is exact in binary, so eight frames add up to exactly 1 s and
    // burst times are hit without rounding.
    void Frames(int count, float frameTime = 0.125f) {
        for (int i = 0; i < count; ++i)
            engine.Frame(frameTime);
    }
    void Start() { emitterObject.SetActive(true); }
    // Particle positions are stored in the simulation space. The w of 1 makes the matrix's
    // translation apply, and at() throws if no such particle is alive.
    Vector3 WorldPosition(std::size_t i) const {
        return Vector3(particles->SimulationToWorld() *
                       glm::vec4(particles->particles().at(i).position, 1.0f));
    }

    // Must stay declared before emitterObject, whose initialiser creates the object in this
    // engine's scene.
    Engine engine;
    GameObject& emitterObject = engine.scene().CreateObject("Sparks");
    ParticleSystem* particles = nullptr;
};

TEST_F(ParticleSystemTest, BurstsAndTheRateEmitInGameTimeUpToTheCap) {
    particles->bursts = {{0.0f, 5}, {0.5f, 3}};
    particles->rateOverTime = 8.0f;
    particles->maxParticles = 14;
    Start();
    Frames(1);
    EXPECT_EQ(particles->particleCount(), 5u + 1u) << "the start burst and 1/8 s of the rate";
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(particles->particleCount(), 6u) << "nothing while paused";
    Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_EQ(particles->particleCount(), 5u + 3u + 4u) << "the burst at 0.5 s";
    // These frames run to 1.5 s, past the cycle's end at 1 s. Uncapped, the cycle would emit 8
    // from the bursts and 8 from the rate, 16 in all, so the cap of 14 is what stops it.
    Frames(8);
    EXPECT_EQ(particles->particleCount(), 14u) << "capped";
    EXPECT_FALSE(particles->isEmitting()) << "one cycle of 1 s, not looping";
}

TEST_F(ParticleSystemTest, ParticlesAgeOutAndTheSystemStopsWhenTheLastOneIsGone) {
    particles->bursts = {{0.0f, 4}};
    particles->startLifetime = {0.5f, 0.5f};
    particles->colorOverLifetimeEnd = {1, 1, 1, 0};
    particles->sizeOverLifetimeStart = 2.0f;
    particles->sizeOverLifetimeEnd = 0.0f;
    particles->startSize = {1, 1};
    Start();
    Frames(1);  // born
    Frames(2);  // 0.25 s old
    ASSERT_EQ(particles->particleCount(), 4u);
    // Halfway through the 0.5 s life, the end alpha of 0 gives 0.5, and the size factor between 2
    // and 0 is 1, times a start size of 1.
    const Particle& p = particles->particles().front();
    EXPECT_FLOAT_EQ(particles->ColorOf(p).a, 0.5f);
    EXPECT_FLOAT_EQ(particles->SizeOf(p), 1.0f);
    // The age reaches the full 0.5 s here, which already removes the particles. The system itself
    // plays on until its 1 s cycle is over, hence the further frames below.
    Frames(2);
    EXPECT_EQ(particles->particleCount(), 0u);
    Frames(8);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesTheLiveParticles) {
    particles->rateOverTime = 16.0f;
    particles->looping = true;
    Start();
    Frames(4);
    const std::size_t live = particles->particleCount();
    particles->Stop();
    // Half a second at 16 per second would add 8 more if emission had not ended.
    Frames(4);
    EXPECT_EQ(particles->particleCount(), live);
    particles->Stop(true);
    EXPECT_EQ(particles->particleCount(), 0u);
    EXPECT_FALSE(particles->isPlaying());
    // Playing again starts from an empty system: two frames at 16 per second give 2 particles
    // each.
    particles->Play();
    Frames(2);
    EXPECT_EQ(particles->particleCount(), 4u);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlight) {
    particles->bursts = {{0.0f, 1}};
    particles->startSpeed = {4, 4};
    // Zero angle and radius remove the random spread, so the particle leaves the emitter's
    // position straight along z at speed 4.
    particles->shapeAngle = 0.0f;
    particles->shapeRadius = 0.0f;
    particles->gravityModifier = 1.0f;
    particles->simulationSpace = ParticleSimulationSpace::World;
    Start();
    // The frame that emits the particle does not age it, so flight time is counted from the next
    // one: 0.5 s at speed 4 gives z = 2.
    Frames(1);
    Frames(4);  // 0.5 s of flight
    const Particle& p = particles->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(p.velocity.z, 4.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, EachSimulationSpaceCarriesItsParticlesWithItsFrame) {
    struct Case {
        ParticleSimulationSpace space;
        Vector3 afterEmitterMoves;
        Vector3 afterRoadMoves;
    };
    GameObject& road = engine.scene().CreateObject("Road");
    for (const Case c : {Case{ParticleSimulationSpace::Local, {3, 0, 0}, {3, 0, 0}},
                         Case{ParticleSimulationSpace::World, {0, 0, 0}, {0, 0, 0}},
                         Case{ParticleSimulationSpace::Custom, {0, 0, 0}, {0, 0, -5}}}) {
        // The settings change while the emitter is off, and both objects return to the origin so
        // that the new particle is born there.
        emitterObject.SetActive(false);
        emitterObject.transform().SetPosition({0, 0, 0});
        road.transform().SetPosition({0, 0, 0});
        particles->bursts = {{0.0f, 1}};
        particles->shapeRadius = 0.0f;
        particles->simulationSpace = c.space;
        particles->customSimulationSpace = &road.transform();
        Start();
        Frames(1);
        // No frame runs between a move and its check, so the result comes from SimulationToWorld
        // reading the current transforms. Local follows the emitter by 3, Custom follows the road
        // by -5, and World follows neither.
        emitterObject.transform().SetPosition({3, 0, 0});
        EXPECT_EQ(WorldPosition(0), c.afterEmitterMoves) << static_cast<int>(c.space);
        road.transform().SetPosition({0, 0, -5});
        EXPECT_EQ(WorldPosition(0), c.afterRoadMoves) << static_cast<int>(c.space);
    }
}

TEST_F(ParticleSystemTest, SwitchingToACustomSpaceKeepsTheLiveParticlesWhereTheyAre) {
    GameObject& road = engine.scene().CreateObject("Road");
    road.transform().SetPosition({0, 0, 7});
    particles->bursts = {{0.0f, 1}};
    particles->shapeRadius = 0.0f;
    emitterObject.transform().SetPosition({1, 2, 3});
    Start();
    Frames(1);
    // Switching through the setter re-expresses live positions in the new frame: world z = 3 under
    // a road at z = 7 becomes -4. Moving the road back to 0 then shows that stored value as the
    // world position.
    particles->SetCustomSimulationSpace(&road.transform());
    EXPECT_EQ(WorldPosition(0), Vector3(1, 2, 3));
    road.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(WorldPosition(0), Vector3(1, 2, -4));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndMemoryIsTakenOnce) {
    particles->rateOverTime = 40.0f;
    particles->looping = true;
    particles->startLifetime = {0.2f, 0.6f};
    particles->startSpeed = {1, 5};
    particles->shape = ParticleShape::Sphere;
    particles->shapeRadius = 1.0f;
    particles->maxParticles = 32;
    // Reseeding and clearing before each play gives both runs the same starting state. The 3 s run
    // far exceeds the longest life of 0.6 s, so particles die and are replaced along the way.
    const auto run = [&] {
        Random::InitState(7);
        particles->Stop(true);
        particles->Play();
        Frames(24);
        std::vector<Vector3> positions;
        for (const Particle& p : particles->particles())
            positions.push_back(p.position);
        return positions;
    };
    Start();
    // Taken after Start and compared once both runs are over; a reallocation in between would move
    // the data and change this address.
    const Particle* storage = particles->particles().data();
    const std::vector<Vector3> first = run();
    EXPECT_EQ(run(), first);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(particles->particles().data(), storage) << "the buffer reserved for the cap is kept";
    // The farthest a particle can get is the sphere's radius plus top speed times longest life: 1
    // + 5 * 0.6 = 4.
    for (const Vector3& p : first)
        EXPECT_LE(glm::length(p), 1.0f + 5.0f * 0.6f + 1e-3f);
}

}  // namespace
}  // namespace platform
