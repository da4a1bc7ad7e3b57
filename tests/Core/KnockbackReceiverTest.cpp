/*
 * Checks how a knockback is turned into a record and how that record can be played back. Receiving
 * a knockback raises an event with the position, force, game time and receiver; calling
 * HitReceiver on a record sends the same knockback to that receiver again, which raises a new
 * record. The muscle variant does this and then also hits the ragdoll muscle on its object,
 * lowering its pin weight and pushing its body. The fixture gathers the records in a vector, and
 * the tests step the engine between hits to tell their times apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/KnockbackReceiver.h"
#include "Core/MuscleKnockbackReceiver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace Core {
namespace {

using platform::GameObject;
using platform::Vector3;

class KnockbackReceiverTest : public ::testing::Test {
protected:
    // Console output is turned off for the length of each test, as one of them provokes an error
    // on purpose; the capture sink below still sees the entries.
    KnockbackReceiverTest() { platform::Log::SetConsoleEnabled(false); }
    ~KnockbackReceiverTest() override { platform::Log::SetConsoleEnabled(true); }

    // A ragdoll muscle high in the air, without gravity, so that only hits move it.
    GameObject& Muscle(const std::string& name) {
        GameObject& object = engine.scene().CreateObject(name);
        object.transform().SetPosition({0, 20, 0});
        object.AddComponent<platform::SphereCollider>().SetRadius(0.5f);
        object.AddComponent<platform::Rigidbody>().SetUseGravity(false);
        object.AddComponent<platform::MuscleCollision>();
        return object;
    }
    // Keeps every record raised, as a body's owner does.
    void Records(KnockbackReceiver& receiver) {
        // The handler stores a copy of each record, so the tests can look at it after the event is
        // over.
        receiver.KnockbackReceived += [this](const KnockBack& record) { records.push_back(record); };
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    std::vector<KnockBack> records;
};

TEST_F(KnockbackReceiverTest, EveryKnockbackBecomesARecordWithTheGameTimeOfReceipt) {
    auto& receiver = engine.scene().CreateObject("Hero").AddComponent<KnockbackReceiver>();
    Records(receiver);
    engine.Frame(0.25f);
    // The record is made during the call and not on the next frame, so its time is the 0.25 s that
    // have passed so far; the second one gets 0.5.
    receiver.ReceiveKnockback({1, 0, 0}, {0, 0, 5});
    engine.Frame(0.25f);
    receiver.ReceiveKnockback({2, 0, 0}, {0, 0, 6});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].position, Vector3(1, 0, 0));
    EXPECT_EQ(records[0].force, Vector3(0, 0, 5));
    EXPECT_FLOAT_EQ(records[0].time, 0.25f);
    EXPECT_EQ(records[0].receiver.get(), &receiver);
    EXPECT_FLOAT_EQ(records[1].time, 0.5f);
}

TEST_F(KnockbackReceiverTest, ARecordsTimeIsGameTimeSoAPauseAddsNothing) {
    auto& receiver = engine.scene().CreateObject("Hero").AddComponent<KnockbackReceiver>();
    Records(receiver);
    engine.Frame(0.25f);
    // With a time scale of 0 frames still run, but game time stays at 0.25, so both the hit after
    // the pause and its repeat carry that time.
    platform::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 8; ++i)
        engine.Frame(0.25f);  // two seconds of real time, none of game time
    receiver.ReceiveKnockback({1, 0, 0}, {0, 0, 5});
    const KnockBack first = records.back();
    engine.Frame(0.25f);
    first.HitReceiver();
    platform::Time::SetTimeScale(1.0f);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[0].time, 0.25f);
    EXPECT_FLOAT_EQ(records[1].time, 0.25f);
}

TEST_F(KnockbackReceiverTest, HitReceiverRepeatsTheKnockbackWithANewTime) {
    auto& receiver = engine.scene().CreateObject("Hero").AddComponent<KnockbackReceiver>();
    Records(receiver);
    receiver.ReceiveKnockback({1, 2, 3}, {4, 5, 6});
    engine.Frame(0.25f);
    // This is a copy by value, which stays usable while HitReceiver adds to the vector.
    const KnockBack first = records.back();
    first.HitReceiver();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].position, first.position);
    // Position and force come back unchanged; only the time is taken afresh, 0.25 instead of 0.
    EXPECT_EQ(records[1].force, first.force);
    EXPECT_FLOAT_EQ(records[1].time, 0.25f);
    EXPECT_EQ(records[1].receiver.get(), &receiver);

    // The record refers to its receiver without keeping it alive, so a record may outlast the
    // object it was made for.
    platform::Destroy(receiver.gameObject());
    engine.Frame(0.25f);
    first.HitReceiver();  // the receiver is gone: nothing happens
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(KnockbackReceiverTest, AMuscleReceiverRecordsThenHitsItsMuscle) {
    GameObject& head = Muscle("Head");
    auto& receiver = head.AddComponent<MuscleKnockbackReceiver>();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(receiver.unpin, 20.0f);
    EXPECT_EQ(receiver.muscle(), head.GetComponent<platform::MuscleCollision>());
    float pinWhenRecorded = -1.0f;
    // Reads the pin weight from inside the event, the only point at which the order of recording
    // and hitting can be observed.
    receiver.KnockbackReceived += [&](const KnockBack&) { pinWhenRecorded = receiver.muscle()->pinWeight(); };
    Records(receiver);

    receiver.ReceiveKnockback({0, 20, -1}, {0, 0, 3});
    EXPECT_FLOAT_EQ(pinWhenRecorded, 1.0f) << "the record comes before the hit";
    // The default unpin of 20 takes 0.2 off the full weight of 1.
    EXPECT_FLOAT_EQ(receiver.muscle()->pinWeight(), 0.8f);
    // The force acts along the line through the body's centre, and an impulse of 3 on a mass of 1
    // gives a speed of 3.
    EXPECT_EQ(head.GetComponent<platform::Rigidbody>()->velocity(), Vector3(0, 0, 3))
        << "unit mass: the impulse";
}

TEST_F(KnockbackReceiverTest, RepeatingAMuscleKnockbackRecordsAgainAndHitsTheMuscleAgain) {
    GameObject& head = Muscle("Head");
    auto& receiver = head.AddComponent<MuscleKnockbackReceiver>();
    receiver.unpin = 10.0f;
    Records(receiver);
    receiver.ReceiveKnockback({0, 20, -1}, {0, 0, 2});
    engine.Frame(0.02f);
    // Pin weight and velocity are read after the frame, so the repeated hit is measured against
    // the state it meets and not against the one left by the first hit.
    const float pinBefore = receiver.muscle()->pinWeight();
    const Vector3 velocityBefore = head.GetComponent<platform::Rigidbody>()->velocity();

    records.back().HitReceiver();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FLOAT_EQ(records[1].time, platform::Time::time());
    EXPECT_GT(records[1].time, records[0].time);
    // An unpin of 10 costs 0.1 with each hit, and the second push adds to the velocity instead of
    // replacing it.
    EXPECT_FLOAT_EQ(receiver.muscle()->pinWeight(), pinBefore - 0.1f);
    EXPECT_EQ(head.GetComponent<platform::Rigidbody>()->velocity(), velocityBefore + Vector3(0, 0, 2));
}

TEST_F(KnockbackReceiverTest, AMuscleReceiverWithoutItsMuscleSaysSoAndStillRecords) {
    GameObject& arm = engine.scene().CreateObject("LeftArm");
    auto& receiver = arm.AddComponent<MuscleKnockbackReceiver>();
    // The error is already there once the component has been added, before any knockback arrives,
    // and it names the object.
    ASSERT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"[MuscleKnockbackReceiver] There is no MuscleCollision on LeftArm"});
    EXPECT_EQ(log.entries.back().contextObject, &arm);
    Records(receiver);
    // Without a muscle the second half of the work is skipped, but the event is still raised, so
    // listeners do not depend on the muscle being there.
    receiver.ReceiveKnockback({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(records.size(), 1u);
}

}  // namespace
}  // namespace Core
