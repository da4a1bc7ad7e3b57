/*
 * Checks that a helper ties a blood effect's particles to the road, so that they move with it, and
 * leaves the effect alone when there is no road or no particle system.
 */
#include <gtest/gtest.h>

#include "Game/ParticleBloodPoolHelper.h"
#include "Game/Weapon/CombatTestKit.h"
#include "platform/render/ParticleSystem.h"

using namespace combat_test;

namespace {

class ParticleBloodPoolHelperTest : public CombatTest {};

TEST_F(ParticleBloodPoolHelperTest, BloodOnTheGroundTravelsWithTheRoad) {
    platform::GameObject& road = engine.scene().CreateObject("RoadParent");
    runtime->roadParent = &road.transform();
    platform::GameObject& blood = engine.scene().CreateObject("Blood");
    // Kept inactive while it is put together, so that the helper starts with the particle system
    // and the road already in place.
    blood.SetActive(false);
    auto& particles = blood.AddComponent<platform::ParticleSystem>();
    particles.simulationSpace = platform::ParticleSimulationSpace::World;
    particles.bursts = {{0.0f, 3}};
    // No speed of their own, so any movement measured below comes from the road.
    particles.startSpeed = {0, 0};
    blood.AddComponent<Game::ParticleBloodPoolHelper>();
    blood.SetActive(true);
    EXPECT_EQ(particles.simulationSpace, platform::ParticleSimulationSpace::Custom);
    EXPECT_EQ(particles.customSimulationSpace.get(), &road.transform());
    engine.Frame(0.125f);
    ASSERT_EQ(particles.particleCount(), 3u);
    for (int i = 0; i < 8; ++i) {  // the road scrolls towards the hero
        road.transform().SetPosition(road.transform().position() + Vector3(0, 0, -0.5f));
        engine.Frame(0.125f);
    }
    // Particle positions are relative to the road, so they are converted to world space first.
    // Eight steps of -0.5 carry them to z -4.
    const Vector3 world =
        Vector3(particles.SimulationToWorld() * glm::vec4(particles.particles()[0].position, 1));
    EXPECT_NEAR(world.z, -4.0f, 0.11f) << "within the cone's small base";
}

// Two lone cases in one: particles without a road keep the default local space, and a helper on an
// object without particles logs no error.
TEST_F(ParticleBloodPoolHelperTest, WithoutARoadOrParticlesNothingChanges) {
    platform::GameObject& blood = engine.scene().CreateObject("Blood");
    blood.SetActive(false);
    auto& particles = blood.AddComponent<platform::ParticleSystem>();
    blood.AddComponent<Game::ParticleBloodPoolHelper>();
    engine.scene().CreateObject("Bare").AddComponent<Game::ParticleBloodPoolHelper>();
    blood.SetActive(true);
    EXPECT_EQ(particles.simulationSpace, platform::ParticleSimulationSpace::Local);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
