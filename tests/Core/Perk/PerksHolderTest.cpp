/*
 * Checks how a perks holder turns upgrades into perks, using test doubles that write every step to
 * one shared journal. The factory packs data into an upgrade, the holder looks for a perk of that
 * name, and then it either has the factory create one or upgrades the one it found. Handlers on
 * the holder's four events write to the same journal, so comparing it with an expected list proves
 * the order of calls across holder, factory and perk. Engine frames drive the iteration, and a
 * captured log counts the errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Perk/IPerkFactory.h"
#include "Core/Perk/PerksHolder.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

using namespace Core::Perk;

namespace {

// A level description held in the test.
class TestData : public IPerkData {
public:
    // A level of 0 with a maximum of 0 describes data that belongs to no set.
    TestData(std::string name, int level, int maxLevel)
        : _name(std::move(name)), _level(level), _maxLevel(maxLevel) {}
    const std::string& Name() const override { return _name; }
    const std::string& Description() const override { return _none; }
    const std::string& Icon() const override { return _none; }
    int Level() const override { return _level; }
    int MaxLevel() const override { return _maxLevel; }
    platform::GameObject* Parent() const override { return parent.get(); }
    std::string ToString() const override { return "TestData " + _name; }
    // Public so that a test can set it at any time, even from an event handler. The reference
    // gives null once its object is destroyed, and Parent() passes that null on.
    platform::ObjRef<platform::GameObject> parent;

private:
    std::string _name, _none;
    int _level, _maxLevel;
};

// A perk that takes the name and levels of its data and notes what is done to it.
class TestPerk : public IPerk {
public:
    // The journal is held by reference and must outlive the perk.
    explicit TestPerk(std::vector<std::string>& journal) : _journal(journal) {}
    // Name and levels are read through the data on each call, so they follow the latest upgrade.
    // Before the first one there is no data, and the answers are an empty name and 0.
    const std::string& Name() const override { return _data ? _data->Name() : _none; }
    int Level() const override { return _data ? _data->Level() : 0; }
    int MaxLevel() const override { return _data ? _data->MaxLevel() : 0; }
    const std::string& Icon() const override { return _none; }
    // Keeps the owner so that a test can see which object the holder chose.
    void Setup(platform::GameObject& owner) override {
        setupOwner = &owner;
        _journal.push_back("Setup " + owner.name());
    }
    void Iterate() override { _journal.push_back("Iterate " + Name()); }
    // Only the address is kept, so the data must live as long as the perk is asked for its name or
    // level.
    void Upgrade(IPerkData& data) override {
        _data = &data;
        _journal.push_back("Upgrade " + data.Name() + " " + std::to_string(data.Level()));
    }
    std::string ToString() const override { return "TestPerk"; }
    platform::GameObject* setupOwner = nullptr;

private:
    std::vector<std::string>& _journal;
    IPerkData* _data = nullptr;
    std::string _none;
};

// Makes test perks that share its journal, and puts itself into each upgrade so that the holder
// can call back to create the perk.
class TestFactory : public IPerkFactory {
public:
    explicit TestFactory(std::vector<std::string>& journal) : _journal(journal) {}
    PerkUpgrade CreatePerkUpgrade(IPerkData& data) override { return PerkUpgrade{data.Name(), &data, this}; }
    std::shared_ptr<IPerk> CreatePerk(IPerkData& data) override {
        _journal.push_back("CreatePerk " + data.Name());
        auto perk = std::make_shared<TestPerk>(_journal);
        // The new perk gets its data before it is returned. Without this it would have no name
        // when the holder sets it up and reports it as created.
        perk->Upgrade(data);
        return perk;
    }

private:
    std::vector<std::string>& _journal;
};

class PerksHolderTest : public ::testing::Test {
protected:
    // The holder sits on an object called Hero, the owner name that shows up in the journal. All
    // four events are recorded, so a missing or extra one makes a comparison fail.
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        holder = &engine.scene().CreateObject("Hero").AddComponent<PerksHolder>();
        holder->BeforeCreate += [this](IPerkData& d) { journal.push_back("BeforeCreate " + d.Name()); };
        holder->Created += [this](IPerk& p) { journal.push_back("Created " + p.Name()); };
        holder->BeforeUpgrade += [this](IPerkData& d) { journal.push_back("BeforeUpgrade " + d.Name()); };
        holder->Upgraded += [this](IPerkData& d) {
            journal.push_back("Upgraded " + d.Name() + " " + std::to_string(d.Level()));
        };
    }
    void TearDown() override { platform::Log::SetConsoleEnabled(true); }

    platform::Engine engine;
    platform::CaptureLogSink log;
    std::vector<std::string> journal;
    // Declared after the journal because members are built in order of declaration and the factory
    // binds to it.
    TestFactory factory{journal};
    PerksHolder* holder = nullptr;
};

}  // namespace

TEST_F(PerksHolderTest, TheFirstUpgradeOfANameCreatesThePerkAndTheSecondUpgradesIt) {
    TestData level1("Gun", 1, 3), level2("Gun", 2, 3);
    holder->HandleUpgrade(factory.CreatePerkUpgrade(level1));
    // "Upgrade Gun 1" comes from the factory, not from the holder, and so no BeforeUpgrade or
    // Upgraded stands around it.
    EXPECT_EQ(journal, (std::vector<std::string>{"BeforeCreate Gun", "CreatePerk Gun", "Upgrade Gun 1",
                                                 "Setup Hero", "Created Gun"}));
    // Cleared so that the next comparison sees the second upgrade alone.
    journal.clear();
    holder->HandleUpgrade(factory.CreatePerkUpgrade(level2));
    EXPECT_EQ(journal, (std::vector<std::string>{"BeforeUpgrade Gun", "Upgrade Gun 2", "Upgraded Gun 2"}));
    EXPECT_EQ(holder->GetPerks()->size(), 1u);
    EXPECT_EQ(holder->GetLevelByName("Gun"), 2);
}

TEST_F(PerksHolderTest, NamesAreComparedExactly) {
    TestData gun("Gun", 1, 3), lower("gun", 1, 3);
    holder->HandleUpgrade(factory.CreatePerkUpgrade(gun));
    holder->HandleUpgrade(factory.CreatePerkUpgrade(lower));
    EXPECT_EQ(holder->GetPerks()->size(), 2u);
    EXPECT_TRUE(holder->Contains("Gun"));
    EXPECT_TRUE(holder->Contains("gun"));
    EXPECT_FALSE(holder->Contains("GUN"));
}

TEST_F(PerksHolderTest, LevelsAndMaximumsByName) {
    TestData gun("Gun", 2, 3), unset("Unset", 0, 0), top("Top", 4, 4);
    holder->HandleUpgrade(factory.CreatePerkUpgrade(gun));
    holder->HandleUpgrade(factory.CreatePerkUpgrade(unset));
    holder->HandleUpgrade(factory.CreatePerkUpgrade(top));
    EXPECT_EQ(holder->GetLevelByName("Gun"), 2);
    EXPECT_EQ(holder->GetLevelByName("Missing"), 0);
    EXPECT_FALSE(holder->IsPerkOnMaxLevel("Gun"));
    EXPECT_FALSE(holder->IsPerkOnMaxLevel("Missing"));
    EXPECT_TRUE(holder->IsPerkOnMaxLevel("Unset"));  // MaxLevel 0: a level that belongs to no set
    // Level 4 of 4 is the plain case of a maximum, while Gun at 2 of 3 is still below it.
    EXPECT_TRUE(holder->IsPerkOnMaxLevel("Top"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(PerksHolderTest, ANewPerkGoesUnderTheDataParentAsSetBeforeCreationOrTheHolderObject) {
    auto& anchor = engine.scene().CreateObject("Anchor");
    TestData first("First", 1, 1), second("Second", 1, 1);
    // The parent is read after BeforeCreate, so a handler of that event decides where the perk goes.
    holder->BeforeCreate += [&](IPerkData& d) {
        // Runs after the fixture's own handler and sets the parent only for the second perk, so
        // the first shows the fallback.
        if (d.Name() == "Second") second.parent = &anchor;
    };
    holder->HandleUpgrade(factory.CreatePerkUpgrade(first));
    holder->HandleUpgrade(factory.CreatePerkUpgrade(second));
    auto& perks = *holder->GetPerks();
    ASSERT_EQ(perks.size(), 2u);
    // The cast holds because the factory in this fixture makes nothing but TestPerk.
    EXPECT_EQ(static_cast<TestPerk&>(*perks[0]).setupOwner, &holder->gameObject());
    EXPECT_EQ(static_cast<TestPerk&>(*perks[1]).setupOwner, &anchor);
}

TEST_F(PerksHolderTest, AParentThatWasDestroyedFallsBackToTheHolderObject) {
    auto& anchor = engine.scene().CreateObject("Anchor");
    TestData data("Gun", 1, 1);
    data.parent = &anchor;
    platform::Destroy(anchor);
    // A frame passes so that the destruction is complete before the upgrade reads the parent.
    engine.Frame(0.02f);
    holder->HandleUpgrade(factory.CreatePerkUpgrade(data));
    EXPECT_EQ(static_cast<TestPerk&>(*holder->GetPerks()->front()).setupOwner, &holder->gameObject());
}

TEST_F(PerksHolderTest, EveryPerkIsIteratedEachFrameInOrder) {
    TestData a("A", 1, 1), b("B", 1, 1);
    holder->HandleUpgrade(factory.CreatePerkUpgrade(a));
    holder->HandleUpgrade(factory.CreatePerkUpgrade(b));
    // GetPerks gives the holder's own list, so an entry added here is seen by the next frame.
    holder->GetPerks()->push_back(nullptr);  // an empty entry is skipped
    journal.clear();
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Iterate A", "Iterate B", "Iterate A", "Iterate B"}));
}

TEST_F(PerksHolderTest, APerkWithoutANameIsLoggedAtEverySearchAndNeverMatches) {
    TestData unnamed("", 1, 1);
    holder->HandleUpgrade(factory.CreatePerkUpgrade(unnamed));
    EXPECT_EQ(holder->GetPerks()->size(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);  // the list was empty at that search
    holder->HandleUpgrade(factory.CreatePerkUpgrade(unnamed));
    EXPECT_EQ(holder->GetPerks()->size(), 2u);  // not found, so created again
    EXPECT_EQ(holder->GetLevelByName(""), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "perk name is null! TestPerk"));
    // The second upgrade searched a list of one unnamed perk and logged once; GetLevelByName then
    // searched two and logged twice. The Contains call below comes after this count.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1 + 2);
    EXPECT_FALSE(holder->Contains(""));
}

TEST_F(PerksHolderTest, ResetEmptiesTheSharedListWithoutDestroyingAnything) {
    TestData a("A", 1, 1), b("B", 1, 1);
    holder->HandleUpgrade(factory.CreatePerkUpgrade(a));
    holder->HandleUpgrade(factory.CreatePerkUpgrade(b));
    // Shares ownership of the list itself, so the checks below show whether the holder clears that
    // list in place or swaps it for a new one.
    const std::shared_ptr<PerkList> kept = holder->GetPerks();  // as the statistics keep it
    holder->ResetPerks();
    EXPECT_FALSE(holder->Contains("A"));
    EXPECT_FALSE(holder->Contains("B"));
    EXPECT_TRUE(kept->empty());
    holder->HandleUpgrade(factory.CreatePerkUpgrade(a));
    // The perk added after the reset appears in the kept list, so the holder still works on the
    // same one.
    EXPECT_EQ(kept->size(), 1u);
}

TEST_F(PerksHolderTest, AnUpgradeWithoutDataOrFactoryIsAnErrorAndChangesNothing) {
    // The two halves are tested apart: first a factory without data, then data without a factory.
    // Each logs one error, which makes two.
    holder->HandleUpgrade(PerkUpgrade{"Nothing", nullptr, &factory});
    TestData data("Orphan", 1, 1);
    holder->HandleUpgrade(PerkUpgrade{"Orphan", &data, nullptr});
    EXPECT_TRUE(holder->GetPerks()->empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}
