/*
 * Checks what a damage receiver passes on when it is hit. ReceiveDamage raises Damaged with the
 * scaled amount, and RequestHitEffect raises HitEffectRequested with the effect to show and its
 * position; the tests subscribe to these events and record what arrives. The last test covers
 * groupParent, which is settled when the component wakes, so a group of one's own choice has to be
 * set before that.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gameplay/DamageReceiver.h"
#include "platform/scene/Engine.h"

namespace {

using platform::GameObject;
using platform::Vector3;

class DamageReceiverTest : public ::testing::Test {
protected:
    // The object is active, so the component has already woken when this returns and its
    // groupParent is filled in.
    DamageReceiver& Receiver(const char* name = "Head") {
        return engine.scene().CreateObject(name).AddComponent<DamageReceiver>();
    }

    platform::Engine engine;
};

TEST_F(DamageReceiverTest, RaisesTheDamageTimesItsMultiplier) {
    struct Case {
        float multiplier;
        float damage;
        float raised;
    };
    // The products are exact in binary floating point (0.5 * 7 = 3.5), so they can be compared
    // without a tolerance. A multiplier of 0 still raises the event, with 0.
    for (const Case& c : {Case{1, 10, 10}, Case{2, 10, 20}, Case{0.5f, 7, 3.5f}, Case{0, 10, 0}}) {
        DamageReceiver& receiver = Receiver();
        receiver.SetDamageMultiplier(c.multiplier);
        std::vector<float> raised;
        receiver.Damaged += [&](float damage) { raised.push_back(damage); };
        receiver.ReceiveDamage(c.damage);
        // Comparing the whole list also proves that one hit raises the event once.
        EXPECT_EQ(raised, std::vector<float>{c.raised}) << "multiplier " << c.multiplier;
    }
    Receiver().ReceiveDamage(5.0f);  // nobody listening: absorbed silently
}

TEST_F(DamageReceiverTest, AskedForAHitEffectItShowsItsOverrideUnlessTheAttackerForcesItsOwn) {
    GameObject& blood = engine.prototypes().CreateObject("Blood");
    GameObject& sparks = engine.prototypes().CreateObject("Sparks");
    DamageReceiver& plain = Receiver("Body");
    DamageReceiver& armoured = Receiver("Helmet");
    armoured.hitEffectOverride = &sparks;
    EXPECT_FALSE(plain.HasEffectOverride());
    EXPECT_TRUE(armoured.HasEffectOverride());

    struct Case {
        DamageReceiver* receiver;
        bool forced;
        GameObject* shown;
    };
    // Without an override the requested effect is shown, forced or not. With one, forcing decides
    // between the two.
    const Case cases[] = {
        {&plain, false, &blood},
        {&plain, true, &blood},
        {&armoured, false, &sparks},
        {&armoured, true, &blood},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<GameObject*, Vector3>> requests;
        const platform::EventToken token = c.receiver->HitEffectRequested +=
            [&](GameObject* effect, Vector3 at) { requests.emplace_back(effect, at); };
        c.receiver->RequestHitEffect(&blood, {1, 2, 3}, c.forced);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].first, c.shown) << c.receiver->name() << (c.forced ? " forced" : "");
        EXPECT_EQ(requests[0].second, Vector3(1, 2, 3));
        // Two cases share a receiver and the handler refers to this pass's local list, so leaving
        // it subscribed would make the next case write to a destroyed vector.
        c.receiver->HitEffectRequested.Unsubscribe(token);
    }
}

TEST_F(DamageReceiverTest, BelongsToItsOwnObjectUnlessAGroupWasSetBeforeCreation) {
    DamageReceiver& alone = Receiver();
    EXPECT_EQ(alone.groupParent.get(), &alone.gameObject());

    GameObject& enemy = engine.scene().CreateObject("Enemy");
    GameObject& arm = engine.scene().CreateObject("Arm", &enemy.transform());
    // On an inactive object the component does not wake when added, which leaves time to set the
    // group. Activating the arm then wakes it, and it keeps the enemy instead of falling back to
    // the arm.
    arm.SetActive(false);
    auto& receiver = arm.AddComponent<DamageReceiver>();
    receiver.groupParent = &enemy;
    arm.SetActive(true);
    EXPECT_EQ(receiver.groupParent.get(), &enemy);
}

}  // namespace
