// One frame's Update dispatch through the engine against a plain loop of virtual calls over the same
// components: the engine's per-frame overhead (skipping switched-off objects, Start bookkeeping) shows
// as the difference.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

namespace {

class Ticker : public platform::Behaviour {
public:
    void Update() override { value = value * 1664525u + 1013904223u; }
    unsigned value = 1;
};

// Others in the scene without Update, as most components are: the engine must not visit them.
class Idle : public platform::Behaviour {};

constexpr int kComponents = 10000;

struct Fixture {
    platform::Engine engine;
    std::vector<Ticker*> tickers;
    Fixture() {
        for (int i = 0; i < kComponents; ++i) {
            platform::GameObject& object = engine.scene().CreateObject("Ticker");
            tickers.push_back(&object.AddComponent<Ticker>());
            object.AddComponent<Idle>();
        }
        engine.Frame(0.0f);  // run the Starts
    }
};

void EngineUpdateDispatch(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        fixture.engine.scene().RunStartsAndUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

void PlainVirtualLoop(benchmark::State& state) {
    Fixture fixture;
    std::vector<platform::Component*> components(fixture.tickers.begin(), fixture.tickers.end());
    for (auto _ : state) {
        for (platform::Component* c : components)
            c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

}  // namespace

BENCHMARK(PlainVirtualLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineUpdateDispatch)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
