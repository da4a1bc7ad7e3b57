/*
 * Runs an engine for two frames and expects an added component's Update to be called exactly
 * twice.
 */
#include <gtest/gtest.h>
#include "platform/scene/Engine.h"
#include "platform/scene/Behaviour.h"
using namespace platform;
struct Counter : Behaviour { int n = 0; void Update() override { ++n; } };
TEST(Smoke, Runs) { Engine e; auto& o = e.scene().CreateObject("A"); auto& c = o.AddComponent<Counter>(); e.Frame(0.02f); e.Frame(0.02f); EXPECT_EQ(c.n, 2); }
