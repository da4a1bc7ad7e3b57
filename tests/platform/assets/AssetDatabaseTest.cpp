/*
 * Loads small JSON documents from strings into the asset database and checks the assets, template
 * copies and scenes that come out, or the exact error lines when a document is refused. The
 * fixture registers the test types and resets layer names before a test body runs, and a load has
 * to succeed before its assets are looked up. Templates go on from Find through Instantiate, while
 * scenes go through SceneManager and the engine's frame. The table at the end pairs broken
 * documents with the first error line each must give.
 */
#include <gtest/gtest.h>

#include "AssetTestTypes.h"
#include "ContentTestKit.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"

using namespace platform;
using assets_test::Part;
using assets_test::Settings;

namespace {

// Adds the test asset types to the base fixture, whose constructor has already silenced the
// console and whose engine member exists by the time SetUp runs.
class AssetDatabaseTest : public assets_test::ContentTest {
protected:
    // Layer names are reached through static calls and so are not part of the fixture object.
    // Resetting them keeps a name such as "Enemy", loaded by one test, from resolving in another
    // that did not load a layer table.
    void SetUp() override {
        assets_test::RegisterTypes();
        Layers::ResetNames();
    }

    CaptureLogSink log;
};

// Holds both kinds of reference. A path after "#" stays inside the template and starts below the
// root, so "#Body/Head" leaves out "Enemy", and "#" alone is the root. Paths without "#" name
// other assets. The root's Part points at children that come later in the text, so the references
// can only be resolved once the tree is built. The layer name "Enemy" also needs kLayers loaded
// with it.
const char* kEnemyTemplate = R"({
  "type": "Template",
  "root": {
    "name": "Enemy", "layer": "Enemy", "position": [1, 2, 3],
    "components": [
      {"type": "Part", "hp": 40, "mode": "Run", "tint": "#FF000080", "head": "#Body/Head",
       "partner": "#Body", "points": ["#Body", "#Body/Head"], "settings": "configs/Main", "mask": ["Enemy", 0]}
    ],
    "children": [
      {"name": "Body", "components": [{"type": "Part", "partner": "#", "prefab": "templates/Bullet"}],
       "children": [{"name": "Head", "rotation": [0, 90, 0]}]}
    ]
  }
})";

// The hp of 1 differs from both the default of 10 and the -1 that awakeHp starts with, so a test
// can tell which of the three it sees.
const char* kBulletTemplate = R"({"type": "Template", "root": {"name": "Bullet", "active": false,
  "components": [{"type": "Part", "hp": 1}]}})";

// Each wave authors a single field, leaving the others to their defaults. The "next" path means
// this text loads without errors only together with a "configs/Other" document.
const char* kSettings = R"({"type": "Settings", "speed": 4, "title": "Main", "next": "configs/Other",
  "waves": [{"delay": 0.5}, {"count": 7}]})";

// Gives the name "Enemy" the number 9, which the template test then expects both as the copy's
// layer and as a bit of its mask.
const char* kLayers = R"({"type": "Layers", "layers": {"Enemy": 9}})";

}  // namespace

// Covers a plain asset from text to object: authored values, defaults for what is left out, a list
// of nested records, and a pointer to another asset.
TEST_F(AssetDatabaseTest, ReadsAssetsWithDefaultsNestedRecordsAndReferences) {
    ASSERT_TRUE(Load({{"configs/Main", kSettings}, {"configs/Other", R"({"type": "Settings"})"}}))
        << Errors();
    auto* main = db().Find<Settings>("configs/Main");
    ASSERT_NE(main, nullptr);
    // The name is the last part of the path, without its folder.
    EXPECT_EQ(main->name(), "Main");
    EXPECT_FLOAT_EQ(main->speed, 4.0f);
    ASSERT_EQ(main->waves.size(), 2u);
    EXPECT_FLOAT_EQ(main->waves[0].delay, 0.5f);
    EXPECT_EQ(main->waves[0].count, 3);  // not authored: the default
    EXPECT_EQ(main->waves[1].count, 7);
    // Comparing addresses shows that the reference leads to the very object the database hands
    // out, not to a second copy of it.
    EXPECT_EQ(main->next, db().Find<Settings>("configs/Other"));
    // "configs/Other" authors nothing but its type, so its speed is the member's initial 2.5.
    EXPECT_FLOAT_EQ(main->next->speed, 2.5f);
}

// A copy must be self-contained: references between objects of the template have to point at their
// counterparts in the copy, while references to assets or other templates keep their target. The
// test compares addresses, because equal names would not tell the copy from the original.
TEST_F(AssetDatabaseTest, TemplateCopiesRemapInsideReferencesAndKeepOutsideOnes) {
    // All five documents go in one load because they depend on one another: the Enemy template
    // needs the layer table, the Bullet template and "configs/Main", which in turn needs
    // "configs/Other".
    ASSERT_TRUE(Load({{"Layers", kLayers},
                      {"templates/Enemy", kEnemyTemplate},
                      {"templates/Bullet", kBulletTemplate},
                      {"configs/Main", kSettings},
                      {"configs/Other", R"({"type": "Settings"})"}}))
        << Errors();
    GameObject* prototype = db().Find<Template>("templates/Enemy")->root();
    ASSERT_NE(prototype, nullptr);

    GameObject& copy = Instantiate(*prototype);
    EXPECT_EQ(copy.name(), "Enemy");
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_EQ(copy.transform().position(), Vector3(1, 2, 3));
    auto* part = copy.GetComponent<Part>();
    ASSERT_NE(part, nullptr);
    // Awake copies hp into awakeHp, so 40 shows that it ran during Instantiate and after the
    // authored fields were in place. Run any earlier, it would have stored the default 10.
    EXPECT_EQ(part->awakeHp, 40);
    EXPECT_EQ(part->mode, assets_test::Mode::Run);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(part->tint.a, 128.0f / 255.0f, 1e-6);
    // The authored list mixes a name and a number: "Enemy" is layer 9, giving 512, and layer 0
    // gives 1, so the mask is 513.
    EXPECT_EQ(part->mask.value, (1u << 9) | 1u);

    // Find searches below the transform it is called on, so the path leaves out the root's own
    // name, as the "#" paths do.
    Transform* body = copy.transform().Find("Body");
    Transform* head = copy.transform().Find("Body/Head");
    ASSERT_TRUE(body && head);
    // The type of the field decides what a "#" path yields: the object itself for head, its Part
    // for partner, and its Transform for the entries of points.
    EXPECT_EQ(part->head.get(), &head->gameObject());
    EXPECT_EQ(part->partner.get(), body->gameObject().GetComponent<Part>());
    ASSERT_EQ(part->points.size(), 2u);
    EXPECT_EQ(part->points[1].get(), head);
    EXPECT_NEAR(head->eulerAngles().y, 90.0f, 1e-3);

    auto* bodyPart = body->gameObject().GetComponent<Part>();
    EXPECT_EQ(bodyPart->partner.get(), part);  // "#" is the template's root
    // A reference out of the copied tree (another template) stays where it was.
    EXPECT_EQ(bodyPart->prefab.get(), db().Find<Template>("templates/Bullet")->root()->GetComponent<Part>());
    // Settings is a shared asset, so the copy holds the same pointer the database returns.
    EXPECT_EQ(part->settings, db().Find<Settings>("configs/Main"));

    // The template itself is untouched by the copy and never ran.
    auto* original = prototype->GetComponent<Part>();
    EXPECT_EQ(original->awakeHp, -1);
    // Remapping the copy must not write through to the source: the original's reference still
    // leads into the original tree.
    EXPECT_EQ(original->head.get(), &prototype->transform().Find("Body/Head")->gameObject());
}

// Uses the overload that takes a component: its object is copied and the matching component of the
// copy comes back. Since the root is authored inactive, Awake has to wait for SetActive.
TEST_F(AssetDatabaseTest, AnInactiveTemplateCopiesInactiveAndAwakesOnFirstActivation) {
    ASSERT_TRUE(Load({{"templates/Bullet", kBulletTemplate}})) << Errors();
    Part& copy = Instantiate(*db().Find<Template>("templates/Bullet")->root()->GetComponent<Part>());
    EXPECT_FALSE(copy.gameObject().activeSelf());
    // Still the initial -1, so Awake has not run although the fields are already filled in.
    EXPECT_EQ(copy.awakeHp, -1);
    copy.gameObject().SetActive(true);
    EXPECT_EQ(copy.awakeHp, 1);
}

// Shows two ways to load a scene: LoadSceneNow takes effect at once, while LoadScene leaves the
// old objects alive until the running frame ends. In a scene a "#" path begins with the name of a
// top-level object, as in "#Other/Child", because there is no single root to start from.
TEST_F(AssetDatabaseTest, SceneLoadsAndReloadsAtTheEndOfTheFrame) {
    ASSERT_TRUE(Load({{"scenes/Main", R"({"type": "Scene", "objects": [
        {"name": "Hub", "components": [{"type": "Part", "partner": "#Other", "head": "#Other/Child"}]},
        {"name": "Other", "components": [{"type": "Part", "hp": 5}], "children": [{"name": "Child"}]}]})"}}))
        << Errors();
    // This call gives the bare scene name and the reload below gives the full path "scenes/Main";
    // both find the same document.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    GameObject* hub = engine.scene().Find("Hub");
    ASSERT_NE(hub, nullptr);
    // Held as an ObjRef rather than a raw pointer because it is tested after its object is
    // destroyed, when it must read as false. A raw pointer would dangle.
    ObjRef<Part> first = hub->GetComponent<Part>();
    EXPECT_EQ(first->partner->hp, 5);
    EXPECT_EQ(first->head->name(), "Child");

    // Marks the old instance. Hub authors no hp, so a freshly built one has the default 10, and a
    // 99 after the reload would mean the old object had survived.
    first->hp = 99;
    ASSERT_TRUE(SceneManager::LoadScene("scenes/Main"));
    EXPECT_TRUE(first);  // not before the end of the frame
    // The pending load is carried out in this call, so the raw hub pointer must not be used after
    // it. The next lookup starts again from the scene.
    engine.Frame(0.02f);
    EXPECT_FALSE(first);
    Part* reloaded = engine.scene().Find("Hub")->GetComponent<Part>();
    EXPECT_EQ(reloaded->hp, 10);
    // Hub, Other and Child. A higher count would mean that objects of the first load were left
    // behind.
    EXPECT_EQ(engine.scene().objectCount(), 3u);
}

// The counterpart of the range errors in the table below: the limits themselves are valid. Weight
// 0, chance 0 and 1, id 1 and 65535, layer 31 and both ends of a 32-bit int must all load without
// errors.
TEST_F(AssetDatabaseTest, NumbersAtTheEndsOfTheirTypesAndLimitsLoad) {
    ASSERT_TRUE(Load({{"configs/A", R"({"type": "Settings", "waves": [
                        {"count": 2147483647, "weight": 0, "chance": 0, "id": 65535},
                        {"count": -2147483648, "chance": 1, "id": 1}]})"},
                      {"templates/T", R"({"type": "Template", "root": {"name": "T", "layer": 31,
                        "components": [{"type": "Part", "ids": [0, 65535], "mask": 4294967295}]}})"}}))
        << Errors();
    const auto* a = db().Find<Settings>("configs/A");
    EXPECT_EQ(a->waves[0].count, 2147483647);
    EXPECT_EQ(a->waves[1].count, -2147483648);
    EXPECT_EQ(a->waves[0].id, 65535);
    EXPECT_EQ(a->waves[1].chance, 1.0f);
    const GameObject* t = db().Find<Template>("templates/T")->root();
    EXPECT_EQ(t->GetComponent<Part>()->ids, (std::vector<std::uint16_t>{0, 65535}));
    // 4294967295 has all 32 bits set and does not fit a signed 32-bit int, so reading a mask by
    // way of int would lose it.
    EXPECT_EQ(t->GetComponent<Part>()->mask.value, 0xFFFFFFFFu);
    EXPECT_EQ(t->layer(), 31);
}

// A template whose objects nest `depth` levels deep.
std::string NestedTemplate(int depth) {
    // For a depth of 3 the text has two objects with a "children" list around a third without one.
    // Nothing is indented or broken into lines, which keeps the 20000-level text small.
    std::string text = R"({"type": "Template", "root": )";
    // Runs depth - 1 times because the innermost object is added separately; a depth of 1 gives a
    // lone root.
    for (int i = 1; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    text += R"({"name": "N"})";
    // Closes the list and the object of each wrapper opened above; the brace added on return
    // closes the document. The two loops must run equally often or the text is not valid JSON.
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text + "}";
}

// Fixes the limit from both sides: 100 levels load, 101 do not.
TEST_F(AssetDatabaseTest, ObjectsNestUpToAHundredLevelsAndDeeperTreesAreRefusedWithoutExhaustingTheStack) {
    ASSERT_TRUE(Load({{"templates/Deep", NestedTemplate(100)}})) << Errors();
    const Transform* t = &db().Find<Template>("templates/Deep")->root()->transform();
    // The root counts as level 1, and each step down to a first child adds one, so the loop ends
    // with the number of levels built.
    int depth = 1;
    for (; t->childCount() > 0; ++depth)
        t = t->GetChild(0);
    EXPECT_EQ(depth, 100);

    // 101 is the first depth past the limit. 20000 checks that the reader stops at the limit
    // instead of recursing all the way down, so both must give the same message.
    for (const int tooDeep : {101, 20000}) {
        SCOPED_TRACE(tooDeep);
        EXPECT_FALSE(Load({{"templates/TooDeep" + std::to_string(tooDeep), NestedTemplate(tooDeep)}}));
        // The error names the deepest object still allowed, the one at level 100, whose "children"
        // field is refused. Its path is one "N" followed by 99 times "/N".
        std::string path = "N";
        for (int i = 1; i < 100; ++i)
            path += "/N";
        EXPECT_EQ(db().errors().back(), "content/templates/TooDeep" + std::to_string(tooDeep) +
                                            ".json: object \"" + path +
                                            "\": field \"children\": objects nest more than 100 levels deep");
    }
}

// One row of the error table: the documents to load and the line the load must report first.
struct BadContentCase {
    const char* name;
    // Pairs of a content path without ".json" and the text of that document. Several are needed
    // when the error lies between documents, as with a reference to an asset of the wrong type.
    std::vector<std::pair<std::string, std::string>> files;
    const char* expected;  // the whole error line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadContentCase. Without it a failing case would be printed as raw bytes instead of by name.
void PrintTo(const BadContentCase& c, std::ostream* out) {
    *out << c.name;
}

// The folder's name appears in three places: at the start of a line, in the hint about the layer
// table, and in the file a missing reference was expected at. All must follow the name given to
// the load.
TEST_F(AssetDatabaseTest, ErrorsNameTheContentFolderThatWasLoaded) {
    EXPECT_FALSE(db().LoadTexts(
        {{"configs/A", R"({"type": "Settings", "next": "configs/B"})"},
         {"templates/T",
          R"({"type": "Template", "root": {"name": "T", "layer": "Ghost", "components": [{"type": "Part", "prefab": "templates/U"}]}})"}},
        "mods"));
    // The order is compared too. The layer error of the template comes before the reference error
    // of "configs/A", although that document is listed first: references are checked after the
    // documents have been read.
    EXPECT_EQ(
        db().errors(),
        (std::vector<std::string>{
            "mods/templates/T.json: object \"T\": field \"layer\": expected a layer number 0 to 31 or a "
            "name from mods/Layers.json, found the string \"Ghost\"",
            "mods/configs/A.json: field \"next\": no asset at \"configs/B\" (expected mods/configs/B.json)",
            "mods/templates/T.json: object \"T\" Part: field \"prefab\": no template or scene at "
            "\"templates/U\" (expected mods/templates/U.json)"}))
        << Errors();
}

// Uses WithParamInterface because AssetDatabaseTest already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class AssetLoadErrorTest : public AssetDatabaseTest, public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(AssetLoadErrorTest, NamesTheFileThePlaceAndWhatWasExpectedAndFound) {
    EXPECT_FALSE(Load(GetParam().files));
    // Has to be an ASSERT, since calling front() on an empty list is undefined.
    ASSERT_FALSE(db().errors().empty());
    // Compares the first error alone, as the whole line, so a change in wording anywhere in a
    // message shows up here.
    EXPECT_EQ(db().errors().front(), GetParam().expected) << Errors();
}

// Several numbers are chosen to look valid if cut to the field's width: 4294967298 would become 2,
// the enum's 4294967297 would become 1 (Run), 4294967305 would become layer 9, 65536 would become
// 0 and -1 would become 65535. The check must therefore come before any narrowing. NulByte builds
// a std::string because a C string would end at the NUL; the 20 characters before it give the
// offset. The lambda turns each name into part of the test's name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, AssetLoadErrorTest,
    ::testing::Values(
        BadContentCase{
            "NotJson",
            {{"configs/A", "{\"type\": \"Settings\", }"}},
            "content/configs/A.json: not valid JSON: parse error at line 1, column 22: syntax error while "
            "parsing object key - unexpected '}'; expected string literal"},
        BadContentCase{
            "NoType",
            {{"configs/A", "{}"}},
            "content/configs/A.json: field \"type\": expected the name of an asset type, found nothing"},
        BadContentCase{"UnknownAssetType",
                       {{"configs/A", R"({"type": "Setings"})"}},
                       "content/configs/A.json: field \"type\": unknown asset type \"Setings\""},
        BadContentCase{"UnknownKey",
                       {{"configs/A", R"({"type": "Settings", "sped": 3})"}},
                       "content/configs/A.json: unknown field \"sped\""},
        BadContentCase{
            "WrongType",
            {{"configs/A", R"({"type": "Settings", "speed": "fast"})"}},
            "content/configs/A.json: field \"speed\": expected a number, found the string \"fast\""},
        BadContentCase{"WrongTypeInNestedList",
                       {{"configs/A", R"({"type": "Settings", "waves": [{}, {"count": 1.5}]})"}},
                       "content/configs/A.json: field \"waves[1].count\": expected a whole number, found the "
                       "number 1.5"},
        BadContentCase{"UnknownKeyInNestedRecord",
                       {{"configs/A", R"({"type": "Settings", "waves": [{"dealy": 1}]})"}},
                       "content/configs/A.json: unknown field \"waves[0].dealy\""},
        BadContentCase{"MissingAsset",
                       {{"configs/A", R"({"type": "Settings", "next": "configs/B"})"}},
                       "content/configs/A.json: field \"next\": no asset at \"configs/B\" (expected "
                       "content/configs/B.json)"},
        BadContentCase{
            "AssetOfWrongType",
            {{"configs/A", R"({"type": "Settings", "next": "configs/B"})"},
             {"configs/B", R"({"type": "Other"})"}},
            "content/configs/A.json: field \"next\": expected the path of a Settings asset, found the string "
            "\"configs/B\", which is a Other"},
        BadContentCase{
            "UnknownEnumName",
            {{"templates/T",
              R"({"type": "Template", "root": {"components": [{"type": "Part", "mode": "Swim"}]}})"}},
            "content/templates/T.json: object \"GameObject\" Part: field \"mode\": expected one of Walk, "
            "Run, "
            "Fly, found the string \"Swim\""},
        BadContentCase{
            "MissingInsideReference",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "head": "#Hed"}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"head\": no object at \"#Hed\" in this "
            "template"},
        BadContentCase{
            "ReferenceWithoutTheComponent",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "partner": "#Child"}],
                          "children": [{"name": "Child"}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"partner\": the object at \"#Child\" has no "
            "Part component"},
        BadContentCase{
            "UnknownComponentType",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Prat"}]}})"}},
            "content/templates/T.json: object \"T\" components[0]: field \"type\": unknown component type "
            "\"Prat\""},
        BadContentCase{
            "UnknownObjectKey",
            {{"templates/T", R"({"type": "Template", "root": {"name": "T", "postion": [0, 0, 0]}})"}},
            "content/templates/T.json: root: unknown field \"postion\""},
        BadContentCase{
            "UnknownLayer",
            {{"templates/T", R"({"type": "Template", "root": {"name": "T", "layer": "Ghost"}})"}},
            "content/templates/T.json: object \"T\": field \"layer\": expected a layer number 0 to 31 or a "
            "name from content/Layers.json, found the string \"Ghost\""},
        BadContentCase{
            "VectorOfWrongSize",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "offset": [1, 2]}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"offset\": expected an array of 3 numbers, "
            "found an array of 2"},
        BadContentCase{"WholeNumberPastItsType",
                       {{"configs/A", R"({"type": "Settings", "waves": [{"count": 4294967298}]})"}},
                       "content/configs/A.json: field \"waves[0].count\": expected a whole number from "
                       "-2147483648 to 2147483647, found the number 4294967298"},
        BadContentCase{
            "SixteenBitNumberPastItsType",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "ids": [1, 65536]}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"ids[1]\": expected a whole number from 0 "
            "to "
            "65535, found the number 65536"},
        BadContentCase{
            "NegativeUnsignedNumber",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "ids": [-1]}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"ids[0]\": expected a whole number from 0 "
            "to "
            "65535, found the number -1"},
        BadContentCase{
            "EnumNumberPastItsType",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "mode": 4294967297}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"mode\": expected an enum value, a whole "
            "number from -2147483648 to 2147483647, found the number 4294967297"},
        BadContentCase{
            "MaskPastThirtyTwoBits",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "mask": 4294967296}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"mask\": expected a layer mask (a whole "
            "number "
            "of bits from 0 to 4294967295, or a list of layer names or numbers), found the number "
            "4294967296"},
        BadContentCase{
            "MaskListLayerPastItsType",
            {{"templates/T",
              R"({"type": "Template", "root": {"name": "T", "components": [{"type": "Part", "mask": [4294967305]}]}})"}},
            "content/templates/T.json: object \"T\" Part: field \"mask\": expected known layer names or "
            "numbers "
            "0 to 31 (the layer table is content/Layers.json), in a list, found an array of 1"},
        BadContentCase{
            "ObjectLayerPastItsType",
            {{"templates/T", R"({"type": "Template", "root": {"name": "T", "layer": 4294967305}})"}},
            "content/templates/T.json: object \"T\": field \"layer\": expected a layer number 0 to 31 or a "
            "name from content/Layers.json, found the number 4294967305"},
        BadContentCase{
            "LayerTableNumberPastItsType",
            {{"Layers", R"({"type": "Layers", "layers": {"Enemy": 4294967305}})"}},
            "content/Layers.json: field \"layers.Enemy\": expected a layer number 0 to 31, found the "
            "number 4294967305"},
        BadContentCase{"EmptyLayerName",
                       {{"Layers", R"({"type": "Layers", "layers": {"": 9}})"}},
                       "content/Layers.json: field \"layers\": a layer name is empty"},
        BadContentCase{"NumberBeyondADouble",
                       {{"configs/A", R"({"type": "Settings", "speed": 888e188885})"}},
                       "content/configs/A.json: not valid JSON: number overflow parsing '888e188885'"},
        BadContentCase{
            "NulByte",
            {{"configs/A", std::string(R"({"type": "Settings"})") + '\0' + R"({"speed": "fast"})"}},
            "content/configs/A.json: not valid JSON: a NUL byte at offset 20"},
        BadContentCase{
            "BelowTheFieldsMinimum",
            {{"configs/A", R"({"type": "Settings", "waves": [{"weight": -0.5}]})"}},
            "content/configs/A.json: field \"waves[0].weight\": expected at least 0, found the number "
            "-0.5"},
        BadContentCase{
            "WholeNumberBelowTheFieldsMinimum",
            {{"configs/A", R"({"type": "Settings", "waves": [{"id": 0}]})"}},
            "content/configs/A.json: field \"waves[0].id\": expected at least 1, found the number 0"},
        BadContentCase{
            "OutsideTheFieldsRange",
            {{"configs/A", R"({"type": "Settings", "waves": [{"chance": 1.5}]})"}},
            "content/configs/A.json: field \"waves[0].chance\": expected a number from 0 to 1, found "
            "the number 1.5"}),
    [](const auto& info) { return std::string(info.param.name); });
