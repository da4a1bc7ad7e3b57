#pragma once
// A particle emitter: bursts and a rate over time, particles born in a cone, a sphere or a box with a
// random lifetime, speed, size and colour from authored ranges, bent by gravity, their colour and size
// scaled over their life. Particles live in the emitter's space (they move with it), in the world, or
// in the space of a reference transform (blood on the moving road travels with the road). The engine
// simulates every live system once per frame in game time, with its seeded random source, so headless
// runs stay deterministic; a backend draws them as camera-facing quads. Particle memory is taken once
// per system (maxParticles), never per frame.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace platform {

class Transform;

enum class ParticleSimulationSpace { Local, World, Custom };
enum class ParticleShape { Cone, Sphere, Box };
enum class ParticleBlend { Alpha, Additive };

template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::array<std::string_view, 3> names{"Local", "World", "Custom"};
};
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array<std::string_view, 3> names{"Cone", "Sphere", "Box"};
};
template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::array<std::string_view, 2> names{"Alpha", "Additive"};
};

// `count` particles at `time` seconds into each cycle of the emitter.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
    }
};

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;  // at birth
    Color color;        // at birth
};

class ParticleSystem : public Behaviour {
public:
    // Emission: one cycle lasts `duration`; a looping emitter starts the next one at once.
    float duration = 1.0f;
    bool looping = false;
    bool playOnEnable = true;
    float rateOverTime = 0.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;

    // Each particle at birth: uniform in [x, y] of each range; the colour between the two.
    Vector2 startLifetime{1.0f, 1.0f};
    Vector2 startSpeed{5.0f, 5.0f};
    Vector2 startSize{0.2f, 0.2f};
    Color startColor = Color::White();
    Color startColor2 = Color::White();
    // Multiplies the world's gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    // Over the life: the birth colour and size times these, from the first to the second.
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;

    // Where particles are born, in the emitter's space: a cone along +z (base radius and half-angle),
    // a sphere (radius, flying outwards) or a box (size, flying along +z).
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees
    float shapeRadius = 0.1f;
    Vector3 shapeBoxSize{1.0f, 1.0f, 1.0f};

    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // The reference frame of the custom space.
    ObjRef<Transform> customSimulationSpace;
    ParticleBlend blend = ParticleBlend::Alpha;

    void Play();
    // No new particles; the live ones play out. With `clear`, they go too.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles at once (within the cap).
    void Emit(int count);
    // Switches to the custom space with `frame` as its reference; live particles keep their world places.
    void SetCustomSimulationSpace(Transform* frame);
    // Advances emission and every particle by `deltaTime` seconds (the engine calls it after LateUpdate's
    // movers, with the frame's game time).
    void Simulate(float deltaTime);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    std::size_t particleCount() const { return _particles.size(); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Matrix from the simulation space to the world, as the emitter and its reference are placed now.
    Matrix4x4 SimulationToWorld() const;
    // A particle's colour and size at its age.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    std::string TypeName() const override { return "ParticleSystem"; }

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("looping", looping);
        v("playOnEnable", playOnEnable);
        v("rateOverTime", rateOverTime);
        v("bursts", bursts);
        v("maxParticles", maxParticles);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("startColor2", startColor2);
        v("gravityModifier", gravityModifier);
        v("colorOverLifetimeStart", colorOverLifetimeStart);
        v("colorOverLifetimeEnd", colorOverLifetimeEnd);
        v("sizeOverLifetimeStart", sizeOverLifetimeStart);
        v("sizeOverLifetimeEnd", sizeOverLifetimeEnd);
        v("shape", shape);
        v("shapeAngle", shapeAngle);
        v("shapeRadius", shapeRadius);
        v("shapeBoxSize", shapeBoxSize);
        v("simulationSpace", simulationSpace);
        v("customSimulationSpace", customSimulationSpace);
        v("blend", blend);
    }

private:
    void Reserve();
    // Ages, bends and moves the live particles.
    void Advance(float deltaTime);
    // The bursts inside this step of the cycle and the rate's particles.
    void EmitOverTime(float deltaTime);
    void EmitOne(const Matrix4x4& emitterToSimulation);
    Matrix4x4 EmitterToSimulation() const;

    std::vector<Particle> _particles;
    float _cycleTime = 0.0f;
    float _rateDebt = 0.0f;  // fractions of a particle owed by the rate
    bool _playing = false;
    bool _emitting = false;
    bool _startBurstsPending = false;
};

}  // namespace platform
