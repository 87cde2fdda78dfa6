// Content folders on disk: the test fixture folder, asset declarations, and every JSON file under content/ loading.
#include "ContentTestTypes.h"

using namespace engine;
using namespace contenttest;
using ::testing::HasSubstr;

namespace {

// Loads real files from the fixture folder, then feeds small in-memory file sets through the same
// Content calls to pin down how errors are reported. Install and AddFiles make files known and
// declare assets, while scenes and templates are built later, by name or by LoadEveryFile. The
// tests compare pointers as well as values, because assets and templates are meant to be shared
// rather than copied. The world and the log come from the ContentTest fixture.
const std::string kFixtures = std::string(RESTAURANT_SOURCE_DIR) + "/tests/engine/content/data";

}  // namespace

TEST_F(ContentTest, FolderOnDiskLoads) {
    LoadResult r = Content::Install(world, kFixtures);
    ASSERT_TRUE(r.ok) << r.error;
    auto burger = Assets::Find<TestSprite>("Burger");
    ASSERT_NE(burger, nullptr);
    EXPECT_EQ(burger->texture, "burger.png");
    EXPECT_EQ(burger->size, Vector2(64, 64));
    auto mat = Assets::Find<TestMaterial>("BurgerMat");
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->sprite.get(), burger.get());  // an asset may name one declared before it in the same file

    r = world.LoadSceneNow("Sample Scene");
    ASSERT_TRUE(r.ok) << r.error;
    Mover* grill = Get<Mover>("Kitchen/Grill");
    ASSERT_NE(grill, nullptr);
    EXPECT_EQ(grill->speed, 1.5f);
    EXPECT_EQ(grill->icon.get(), burger.get());
    // A template reference holds just a path after the scene loads; the template itself is fetched
    // by the Load call further down.
    EXPECT_EQ(grill->next.path, "Levels/Crates");
    EXPECT_EQ(Find("Kitchen")->layer(), Layers::NameToLayer("PlayerBones"));
    // The two crates hold 5 and 1, both different from Mover's default of 3, so neither value can
    // be a field that was silently left unset.
    EXPECT_EQ(Find("Delivery/Crate 2")->GetComponent<Mover>()->count, 5);
    EXPECT_EQ(Find("Delivery/Crate")->GetComponent<Mover>()->count, 1);
    // The lid must point at the crate it sits in, not at the sibling named "Crate".
    EXPECT_EQ(Find("Delivery/Crate 2/Lid")->GetComponent<Linker>()->target.Get(), Find("Delivery/Crate 2"));
    Linker* cook = Get<Linker>("Cook");
    EXPECT_EQ(cook->mover.Get(), grill);
    EXPECT_EQ(cook->anchor.Get(), &Find("Delivery/Crate")->transform());

    SceneObject* crates = grill->next.Load(world);
    ASSERT_NE(crates, nullptr);
    EXPECT_EQ(crates->name(), "Crates");
    EXPECT_EQ(world.LoadTemplate("Levels/Crates"), crates);  // built once, then cached
    // A missing template gives null instead of stopping the load, so the log is where its path can
    // be found.
    EXPECT_EQ(world.LoadTemplate("Levels/Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Levels/Nowhere"));
}

TEST_F(ContentTest, EveryFixtureFileLoads) {
    ASSERT_TRUE(Content::Install(world, kFixtures).ok);
    Content::CheckReport report = Content::LoadEveryFile(world);
    EXPECT_TRUE(report.errors.empty()) << ::testing::PrintToString(report.errors);
    EXPECT_EQ(report.scenes, 1);
    EXPECT_EQ(report.templates, 2);
    EXPECT_EQ(report.assetFiles, 1);
}

// The shipped content/ folder needs the game's types; tests/content loads every file of it with them.

TEST_F(ContentTest, TheCheckReportsEachBrokenFileAndGoesOn) {
    // Adding these files succeeds although several are broken: scene and template problems surface
    // when the files are loaded, unlike asset files, which AddFiles itself refuses.
    ASSERT_TRUE(Content::AddFiles(world, {
        {"scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"},
        {"scenes/Fine.json", R"({"objects": [{"name": "A"}]})"},
        {"Levels/Broken.json", R"({"root": {"children": [{"name": 1}]}})"},
        {"Levels/Fine.json", R"({"root": {}})"},
        {"scenes/Nested/Deep.json", R"({"objects": []})"},
        {"notes.txt", "not JSON, not looked at"},
    }).ok);
    Content::CheckReport report = Content::LoadEveryFile(world);
    // A broken file still counts as long as it is in the right place, so Broken and Fine make two.
    // The nested scene is reported but not counted, and notes.txt is neither.
    EXPECT_EQ(report.scenes, 2);
    EXPECT_EQ(report.templates, 2);
    ASSERT_EQ(report.errors.size(), 3u) << ::testing::PrintToString(report.errors);
    // Errors are expected in path order, not in the order the files were added: "Levels/" sorts
    // before "scenes/" because capitals come first.
    EXPECT_THAT(report.errors[0], HasSubstr("Levels/Broken.json: /root/children/0/name"));
    EXPECT_THAT(report.errors[1], HasSubstr("scenes/Broken.json: /objects/0/components/0/type"));
    EXPECT_THAT(report.errors[2], HasSubstr("scenes/Nested/Deep.json: scene files live directly in scenes/"));
}

TEST_F(ContentTest, AssetFilesAreDeclaredWholeOrNotAtAll) {
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // Where a case declares "Early" as a valid first entry, the fault sits in the second one, so a
    // loader that declared assets while reading would leave "Early" behind.
    const Case cases[] = {
        {"unknown kind", R"({"assets": [{"kind": "TestSprite", "name": "Early"}, {"kind": "Sprit", "name": "B"}]})",
         "assets/Bad.json: /assets/1/kind: expected a registered asset kind, got the string \"Sprit\""},
        {"duplicate",
         R"({"assets": [{"kind": "TestSprite", "name": "Early"}, {"kind": "TestSprite", "name": "Early"}]})",
         "assets/Bad.json: /assets/1/name: a TestSprite named \"Early\" is already declared in this file"},
        {"bad field", R"({"assets": [{"kind": "TestSprite", "name": "Early"},
            {"kind": "TestSprite", "name": "B", "fields": {"size": [1]}}]})",
         "assets/Bad.json: /assets/1/fields/size: expected [x, y]"},
        {"unknown field", R"({"assets": [{"kind": "TestSprite", "name": "Early", "fields": {"texure": "a"}}]})",
         "assets/Bad.json: /assets/0/fields/texure: unknown field \"texure\" (known: texture, size)"},
        {"unknown asset", R"({"assets": [{"kind": "TestMaterial", "name": "Early", "fields": {"sprite": "Nope"}}]})",
         "assets/Bad.json: /assets/0/fields/sprite: expected the name of a TestSprite, but no TestSprite is named "
         "\"Nope\""},
        {"no name", R"({"assets": [{"kind": "TestSprite"}]})", "assets/Bad.json: /assets/0/name: expected a non-empty"},
        {"not a list", R"({"assets": {}})", "assets/Bad.json: /assets: expected an array of asset declarations"},
    };
    for (const auto& c : cases) {
        LoadResult r = Content::AddFiles(world, {{"assets/Bad.json", c.json}});
        ASSERT_FALSE(r.ok) << c.name;
        EXPECT_THAT(r.error, HasSubstr(c.message)) << c.name;
        EXPECT_EQ(Assets::Find<TestSprite>("Early"), nullptr) << c.name;
        // Both kinds are looked up because one case declares "Early" as a TestMaterial.
        EXPECT_EQ(Assets::Find<TestMaterial>("Early"), nullptr) << c.name;
    }
    // A later declaration of a name replaces the earlier one; holders of the old asset keep it.
    auto oldCoin = Assets::Find<TestSprite>("Coin");
    ASSERT_TRUE(Content::AddFiles(world, {{"assets/Coins.json",
                                            R"({"assets": [{"kind": "TestSprite", "name": "Coin",
                                                "fields": {"texture": "new.png"}}]})"}}).ok);
    EXPECT_EQ(Assets::Find<TestSprite>("Coin")->texture, "new.png");
    EXPECT_EQ(oldCoin->texture, "coin.png");
}
