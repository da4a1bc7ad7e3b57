/*
 * Emits, moves and ages one system's particles. Play arms the emitter, then LateUpdate drives
 * Simulate, which first advances the live particles, then releases the start bursts, then emits
 * for the elapsed time, so a newborn is neither aged nor moved in the step that creates it. Every
 * birth goes through EmitOne, which enforces the cap and stores the particle in the simulation
 * space. Two flags share the state: one says new particles are due, the other that stepping is
 * needed, and the second outlasts the first until the last particle dies.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color MultiplyColors(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float Draw(const Vector2& range) {
    return Random::Range(range.x, range.y);
}

Vector3 TransformPoint(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m * glm::vec4(p, 1.0f));
}

// The zero w drops the translation, and normalising drops the scale, so an enlarged emitter
// doesn't throw its particles faster.
Vector3 TransformDirection(const Matrix4x4& m, const Vector3& d) {
    return math::Normalize(Vector3(m * glm::vec4(d, 0.0f)));
}

}  // namespace

void ParticleSystem::Awake() {
    Reserve();
}

// A negative cap counts as 0; cast directly to an unsigned size it would become an enormous
// request.
void ParticleSystem::Reserve() {
    _particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

// Restarts the cycle but leaves live particles in flight. Storage is reserved again because the
// cap may have been raised since Awake.
void ParticleSystem::Play() {
    Reserve();
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0f;
    _rateDebt = 0.0f;
    _startBurstsPending = true;
}

// While particles remain the system keeps playing, so LateUpdate goes on ageing them; Simulate
// ends it when the last is gone.
void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) Clear();
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

// Works on a stopped system too: stepping is switched on for the new particles, while the emitter
// itself stays off.
void ParticleSystem::Emit(int count) {
    const Matrix4x4 toSimulation = EmitterToSimulation();
    for (int i = 0; i < count; ++i)
        EmitOne(toSimulation);
    if (!_particles.empty()) _playing = true;
}

void ParticleSystem::EmitOne(const Matrix4x4& emitterToSimulation) {
    // At the cap the particle is dropped, not postponed, and no random number is drawn for it.
    if (_particles.size() >= static_cast<std::size_t>(std::max(maxParticles, 0))) return;
    Vector3 position{0.0f};
    Vector3 direction = math::kForward;
    switch (shape) {
        case ParticleShape::Cone: {
            const Vector2 disc = Random::insideUnitCircle();
            position = Vector3(disc.x * shapeRadius, disc.y * shapeRadius, 0.0f);
            // The same disc point sets birthplace and tilt, so particles fan out: the centre flies
            // straight and the rim at the full angle. At 45 degrees the spread is 1, and disc
            // point (1, 0) gives direction (1, 0, 1) before normalising. The clamp stays short of
            // 90, where the tangent has no finite value.
            const float spread = std::tan(math::kDeg2Rad * std::clamp(shapeAngle, 0.0f, 89.0f));
            direction = math::Normalize(Vector3(disc.x * spread, disc.y * spread, 1.0f));
            break;
        }
        case ParticleShape::Sphere: {
            // Braces: their elements are worked out in order, so every compiler draws x first.
            const Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
            direction = math::Normalize(p);
            // A draw at the very centre has no direction of its own, so it goes up instead of
            // standing still.
            if (direction == math::kZero) direction = math::kUp;
            position = direction * (shapeRadius * Random::value());
            break;
        }
        case ParticleShape::Box:
            position = Vector3{Random::Range(-0.5f, 0.5f) * shapeBoxSize.x, Random::Range(-0.5f, 0.5f) * shapeBoxSize.y,
                               Random::Range(-0.5f, 0.5f) * shapeBoxSize.z};
            break;
    }
    Particle particle;
    particle.position = TransformPoint(emitterToSimulation, position);
    particle.velocity = TransformDirection(emitterToSimulation, direction) * Draw(startSpeed);
    // The floor keeps the lifetime above zero, since ColorOf and SizeOf divide by it.
    particle.lifetime = std::max(Draw(startLifetime), 1e-4f);
    particle.size = Draw(startSize);
    particle.color = LerpColor(startColor, startColor2, Random::value());
    _particles.push_back(particle);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime > 0.0f) Advance(deltaTime);
    // The bursts at the start come with the first step, so an emitter placed right after being switched
    // on (a pooled effect) emits where it was put.
    if (_startBurstsPending && _emitting) {
        _startBurstsPending = false;
        for (const ParticleBurst& burst : bursts) {
            if (burst.time <= 0.0f) Emit(burst.count);
        }
    }
    if (_emitting && deltaTime > 0.0f) EmitOverTime(deltaTime);
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Advance(float deltaTime) {
    // Gravity is a world direction; the particles may live in a turned frame.
    const Matrix4x4 toWorld = SimulationToWorld();
    // The inverse also undoes the frame's scale: in a frame scaled by 2, -9.81 becomes -4.905
    // local units, which is still 9.81 in the world.
    const Vector3 gravity = Vector3(glm::inverse(toWorld) * glm::vec4(kGravity * gravityModifier, 0.0f));
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and the index stays put, so the moved one is still
            // aged in this step. Removal is cheap, but the particles' order isn't kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity changes before position: from rest, a 0.1 s step under full gravity gives
        // -0.981 and moves the particle by -0.0981.
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        ++i;
    }
}

void ParticleSystem::EmitOverTime(float deltaTime) {
    const float from = _cycleTime;
    const float to = from + deltaTime;
    for (const ParticleBurst& burst : bursts) {
        // Open at the start and closed at the end, so a burst on the border of two steps fires
        // once. A burst at 0 never matches here; Simulate or the wrap below releases it.
        if (burst.time > from && burst.time <= to) Emit(burst.count);
    }
    _rateDebt += rateOverTime * deltaTime;
    // Whole particles are emitted and the fraction carried over: at 10 per second and 0.016 s
    // steps, the seventh step reaches 1.12, emits one and keeps 0.12.
    const int owed = static_cast<int>(_rateDebt);
    _rateDebt -= static_cast<float>(owed);
    Emit(owed);
    _cycleTime = to;
    if (_cycleTime >= duration) {
        if (looping && duration > 0.0f) {
            // The overshoot is kept, so cycles don't drift. With a duration of 1, a step from 0.9
            // to 1.1 resumes at 0.1, and bursts from 0 to 0.1 fire now because the next step
            // starts after them.
            _cycleTime = std::fmod(_cycleTime, duration);
            for (const ParticleBurst& burst : bursts) {
                if (burst.time <= _cycleTime) Emit(burst.count);
            }
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::LateUpdate() {
    if (_playing) Simulate(Time::deltaTime());
}

void ParticleSystem::SetCustomSimulationSpace(Transform* frame) {
    // Must be read before the mode and frame change below, as it describes where the stored
    // particles are now.
    const Matrix4x4 oldToWorld = SimulationToWorld();
    simulationSpace = ParticleSimulationSpace::Custom;
    customSimulationSpace = frame;
    const Matrix4x4 worldToNew = glm::inverse(SimulationToWorld());
    const Matrix4x4 change = worldToNew * oldToWorld;
    for (Particle& p : _particles) {
        p.position = TransformPoint(change, p.position);
        // Not normalised, unlike a birth direction, so the world velocity keeps its length as well
        // as its heading.
        p.velocity = Vector3(change * glm::vec4(p.velocity, 0.0f));
    }
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    switch (simulationSpace) {
        case ParticleSimulationSpace::Local:
            return transform().localToWorldMatrix();
        case ParticleSimulationSpace::World:
            return Matrix4x4(1.0f);
        case ParticleSimulationSpace::Custom:
            // With no frame to follow, the particles are treated as living in the world.
            if (const Transform* frame = customSimulationSpace.get()) return frame->localToWorldMatrix();
            return Matrix4x4(1.0f);
    }
    return Matrix4x4(1.0f);
}

// Goes from the emitter through the world into the simulation space; in local space the two
// coincide, so no inverse is needed.
Matrix4x4 ParticleSystem::EmitterToSimulation() const {
    if (simulationSpace == ParticleSimulationSpace::Local) return Matrix4x4(1.0f);
    return glm::inverse(SimulationToWorld()) * transform().localToWorldMatrix();
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return MultiplyColors(particle.color, LerpColor(colorOverLifetimeStart, colorOverLifetimeEnd, t));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    // At age 0.5 of a lifetime of 2, t is 0.25; a birth size of 0.2 shrinking from 1 to 0 is then
    // 0.15.
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.size * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

}  // namespace platform
