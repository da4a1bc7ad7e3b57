// A whole frame at the scale of a wave: N objects, each a moving mesh with a collider (one in ten a
// trigger) and a behaviour, through the engine's frame (fixed step, physics, Update, LateUpdate,
// visibility, destruction bookkeeping) and the draw-list build a drawn frame makes (no GL). Run at
// 1,000, 3,000 and 10,000 objects, all in CPU time. The table at the end gives the cost per object,
// how 10,000 objects compare with 3,000, and the engine against a plain loop that does by hand what the
// frame does with the same transforms and renderers: call each behaviour, read each world matrix, test
// it against the camera's view and copy what is in view into a list per mesh. The physics step (placing
// the colliders, finding what touches) has no counterpart in that loop, so the engine's share is given
// without it and, beside it, the whole frame. Allocations per frame are counted.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "SummaryReporter.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/VisibilitySystem.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kAspect = 9.0f / 16.0f;

// This thread's CPU time in microseconds: the machine is shared, so wall time says little.
double CpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Walks towards the camera and back, as enemies and charges do.
class Walker : public Behaviour {
public:
    float speed = 1.0f;
    float length = 200.0f;
    void Update() override { Step(transform(), speed, length, Time::deltaTime()); }
    static void Step(Transform& t, float& speed, float length, float dt) {
        Vector3 p = t.localPosition();
        p.z -= speed * dt;
        if (p.z < 0.0f || p.z > length) speed = -speed;
        t.SetLocalPosition(p);
    }
};

// Brackets the physics step: a system before the physics world's and one after it (systems step in the
// order they were added), adding up the CPU time between the two.
struct StepClock {
    double started = 0.0;
    double total = 0.0;
};
class StepStart : public EngineSystem {
public:
    explicit StepStart(StepClock& clock) : _clock(clock) {}
    void FixedStep(float) override { _clock.started = CpuMicroseconds(); }

private:
    StepClock& _clock;
};
class StepEnd : public EngineSystem {
public:
    explicit StepEnd(StepClock& clock) : _clock(clock) {}
    void FixedStep(float) override { _clock.total += CpuMicroseconds() - _clock.started; }

private:
    StepClock& _clock;
};

struct WaveScene {
    Engine engine;
    StepClock physicsClock;
    std::vector<Walker*> walkers;
    std::vector<MeshRenderer*> renderers;
    SceneDrawList drawList;

    explicit WaveScene(int objects) {
        Log::SetConsoleEnabled(false);
        Input::Of(engine).SetScreenSize(540, 960);
        engine.AddSystem<StepStart>(physicsClock);
        Physics::World();
        engine.AddSystem<StepEnd>(physicsClock);
        VisibilitySystem::Of(engine);
        Scene& scene = engine.scene();
        GameObject& camera = scene.CreateObject("Camera");
        camera.AddComponent<Camera>();
        camera.transform().SetPosition({0, 8, -12});
        camera.transform().SetEulerAngles({20, 0, 0});
        scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
        // A road 10 wide, 15 objects to the metre at every size: a bigger wave is a longer one, so the
        // work per object stays the same and any growth beyond linear is the engine's. Ten lanes, a
        // row every 2/3 m, each object shaken a little off its place: the crowding is the same at every
        // size (a layout from multiples modulo the count made far more touching pairs at some
        // counts than at others).
        const float length = static_cast<float>(objects) / 15.0f;
        std::uint32_t seed = 10;
        const auto shake = [&seed] {  // -0.5 to 0.5
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
        };
        for (int i = 0; i < objects; ++i) {
            const float x = -4.5f + static_cast<float>(i % 10) + 0.6f * shake();
            const float z = (static_cast<float>(i / 10) + 0.5f + 0.6f * shake()) / 1.5f;
            GameObject& object = scene.CreateObject("Thing");
            object.transform().SetPosition({x, 0.5f, z});
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = i % 3 == 0 ? MeshKind::Sphere : MeshKind::Box;
            auto& collider = object.AddComponent<SphereCollider>();
            collider.SetRadius(0.4f);
            collider.SetIsTrigger(i % 10 == 0);
            auto& walker = object.AddComponent<Walker>();
            walker.speed = 0.5f + static_cast<float>(i % 5);
            walker.length = length;
            walkers.push_back(&walker);
            renderers.push_back(&renderer);
        }
        for (int i = 0; i < 30; ++i)
            Frame();  // warm: Starts, buffers grown
    }
    void Frame() {
        engine.Frame(kFrame);
        drawList.Rebuild(engine.scene(), RenderSettings::Of(engine), kAspect);
    }
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(state.iterations());
}

void EngineFrame(benchmark::State& state) {
    WaveScene scene(static_cast<int>(state.range(0)));
    const std::uint64_t before = AllocationCounter::count();
    double engineTime = 0.0, drawListTime = 0.0;
    scene.physicsClock.total = 0.0;
    for (auto _ : state) {
        const double start = CpuMicroseconds();
        scene.engine.Frame(kFrame);
        const double middle = CpuMicroseconds();
        scene.drawList.Rebuild(scene.engine.scene(), RenderSettings::Of(scene.engine), kAspect);
        const double end = CpuMicroseconds();
        engineTime += middle - start;
        drawListTime += end - middle;
        benchmark::DoNotOptimize(scene.drawList.rendererCount);
    }
    ReportAllocations(state, before);
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineTime / frames;
    state.counters["physics_us"] = scene.physicsClock.total / frames;
    state.counters["drawlist_us"] = drawListTime / frames;
    state.counters["drawn"] = scene.drawList.rendererCount;
    state.counters["colliders"] = static_cast<double>(Physics::World().colliderCount());
    state.counters["touching"] = static_cast<double>(Physics::World().contactCount());
}

// The same work by hand: call each behaviour, read each world matrix, test it against the view and
// copy what is in view (matrix, colour and the material's two shader values) into a list per mesh.
void PlainLoop(benchmark::State& state) {
    static const int kDamage = Material::PropertyToID("_Damage");
    static const int kDeadValue = Material::PropertyToID("_DeadValue");
    WaveScene scene(static_cast<int>(state.range(0)));
    const Frustum frustum(scene.drawList.projection * scene.drawList.view);  // the camera never moves
    std::array<std::vector<MeshInstance>, kMeshKindCount> instances;
    for (auto& list : instances)
        list.reserve(scene.renderers.size());
    std::size_t drawn = 0;
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        for (auto& list : instances)
            list.clear();
        for (std::size_t i = 0; i < scene.walkers.size(); ++i) {
            Walker& walker = *scene.walkers[i];
            walker.Update();
            const MeshRenderer& renderer = *scene.renderers[i];
            const Matrix4x4& world = renderer.transform().localToWorldMatrix();
            if (!frustum.MaySee(world, renderer.mesh)) continue;
            const Material& m = renderer.material();
            instances[static_cast<std::size_t>(renderer.mesh)].push_back(
                {world, m.color, m.GetFloat(kDamage), m.GetFloat(kDeadValue)});
        }
        drawn = 0;
        for (const auto& list : instances)
            drawn += list.size();
        benchmark::DoNotOptimize(drawn);
    }
    ReportAllocations(state, before);
    state.counters["drawn"] = static_cast<double>(drawn);
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(3000)->Arg(10000);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(3000)->Arg(10000);

// The closing table and both goals' figures, in CPU time (the machine may be shared): the whole frame per
// object, the physics step in it, the rest (updates, visibility, bookkeeping, draw list) and the plain
// loop; how a frame of 10,000 objects compares with one of 3,000; and the engine against the plain loop.
void PrintSummary(const SummaryReporter& times) {
    std::printf("\nCPU time per frame (medians with --benchmark_repetitions):\n");
    std::printf("%8s %10s %10s %11s %9s %9s %11s %12s\n", "objects", "frame us", "ns/object", "physics us",
                "rest us", "plain us", "rest/plain", "frame/plain");
    for (int n : {1000, 3000, 10000}) {
        const double frame = times.Time("EngineFrame", n), plain = times.Time("PlainLoop", n);
        if (frame <= 0.0 || plain <= 0.0) continue;
        const double physics = times.Counter("EngineFrame", n, "physics_us");
        std::printf("%8d %10.1f %10.1f %11.1f %9.1f %9.1f %11.2f %12.2f\n", n, frame, frame * 1000.0 / n, physics,
                    frame - physics, plain, (frame - physics) / plain, frame / plain);
    }
    const double small = times.Time("EngineFrame", 3000), large = times.Time("EngineFrame", 10000);
    if (small > 0.0 && large > 0.0)
        std::printf("A frame of 10,000 objects against one of 3,000: %.2f times (goal: at most 3.6)\n",
                    large / small);
    for (int n : {3000, 10000}) {
        const double frame = times.Time("EngineFrame", n), plain = times.Time("PlainLoop", n);
        if (frame <= 0.0 || plain <= 0.0) continue;
        const double physics = times.Counter("EngineFrame", n, "physics_us");
        std::printf("The engine against the plain loop at %d objects: %.2f times without the physics step, "
                    "%.2f with it (goal: at most 2)\n",
                    n, (frame - physics) / plain, frame / plain);
    }
}

}  // namespace

int main(int argc, char** argv) {
    SummaryReporter reporter(SummaryReporter::Clock::Cpu, PrintSummary);
    return RunBenchmarks(argc, argv, reporter);
}
