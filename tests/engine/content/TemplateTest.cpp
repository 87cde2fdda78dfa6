// Templates: instances with overrides, templates inside templates, cycles, and spawned copies that remap references.
#include "ContentTestTypes.h"

using namespace engine;
using namespace contenttest;
using ::testing::HasSubstr;

namespace {

// A table with two seats; the top points at the first seat (a reference inside the template).
const char* kTable = R"({"root": {"components": [{"type": "Pinger", "fields": {"value": 1}}], "children": [
    {"name": "Seat1", "components": [{"type": "Mover", "fields": {"speed": 3}}]},
    {"name": "Seat2", "components": [{"type": "Mover", "fields": {"speed": 3}}]},
    {"name": "Top", "components": [{"type": "Linker", "fields": {
        "target": "Table/Seat1", "mover": "Table/Seat2", "ping": "Table",
        "list": ["Table/Seat1", "Table"], "upgrades": [{"target": "Table/Top"}]}}]}
]}})";

// Gives the tests below a world that already knows Levels/Table, so a scene can instance it by
// name.
class TemplateTest : public ContentTest {
protected:
    // This override replaces the base SetUp, so it has to call it; otherwise the preparation done
    // by ContentTest would be skipped.
    void SetUp() override {
        ContentTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs without the table.
        ASSERT_TRUE(Content::AddFiles(world, {{"Levels/Table.json", kTable}}).ok);
    }
};

}  // namespace

TEST_F(TemplateTest, InstancesTakeOverridesAndResolveTheirOwnReferences) {
    // The instance called Table A carries three overrides. Two name an object by its path below
    // the instance root; the third has no path and so applies to the root itself. The plain second
    // instance is there to show that nothing set on the first leaks into it.
    LoadResult r = Content::LoadSceneFromJson(world, "Dining", R"({"objects": [
        {"name": "Spot"},
        {"template": "Levels/Table", "name": "Table A", "position": [5, 0, 0], "overrides": [
            {"path": "Seat2", "active": false, "components": [{"type": "Mover", "fields": {"speed": 9}}]},
            {"path": "Top", "name": "Lid", "components": [{"type": "Linker", "fields": {"anchor": "Spot"}}]},
            {"components": [{"type": "Pinger", "enabled": false}]}
        ]},
        {"template": "Levels/Table"}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* a = Find("Table A");
    SceneObject* b = Find("Table");  // an instance is named after the template, without "(Clone)"
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The position is a key of the instance itself, not of an override, and lands on the
    // instance's root.
    EXPECT_EQ(a->transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_FALSE(a->GetComponent<Pinger>()->enabled());
    EXPECT_TRUE(b->GetComponent<Pinger>()->enabled());

    EXPECT_FALSE(Find("Table A/Seat2")->activeSelf());
    // Speed 9 belongs to one seat of one instance. The other seat of Table A and the same seat of
    // the plain table keep the template's 3.
    EXPECT_EQ(Find("Table A/Seat2")->GetComponent<Mover>()->speed, 9.0f);
    EXPECT_EQ(Find("Table A/Seat1")->GetComponent<Mover>()->speed, 3.0f);
    EXPECT_EQ(Find("Table/Seat2")->GetComponent<Mover>()->speed, 3.0f);
    // The override renamed Top to Lid, so the old path finds nothing, although the override itself
    // had to address the object by its template name.
    EXPECT_EQ(Find("Table A/Top"), nullptr);

    // Each instance's references point into that instance; the override's reference points into the scene.
    Linker* la = Find("Table A/Lid")->GetComponent<Linker>();
    Linker* lb = Find("Table/Top")->GetComponent<Linker>();
    // The template text says Table/Seat1, yet this instance is called Table A: the first part of
    // the path stands for the template's root, whatever name an instance takes.
    EXPECT_EQ(la->target.Get(), Find("Table A/Seat1"));
    EXPECT_EQ(lb->target.Get(), Find("Table/Seat1"));
    // A component reference is written as the path of an object and resolves to the matching
    // component on it.
    EXPECT_EQ(la->mover.Get(), Find("Table A/Seat2")->GetComponent<Mover>());
    EXPECT_EQ(la->anchor.Get(), &Find("Spot")->transform());
    EXPECT_FALSE(lb->anchor);
    // The reference goes through the IPing interface and still resolves, although an override
    // disabled the Pinger it points to.
    EXPECT_EQ(la->ping->Ping(), 1);
    // References inside a struct in a list follow the instance too. The template says Table/Top,
    // and the renamed object is still the one found.
    EXPECT_EQ(la->upgrades.at(0).target.Get(), Find("Table A/Lid"));
}

TEST_F(TemplateTest, TemplatesInstanceTemplates) {
    // Room holds the same template twice, with an override on one of them, and the Waiter's
    // reference passes through a nested instance by the name given to it here.
    ASSERT_TRUE(Content::AddFiles(world, {{"Levels/Room.json", R"({"root": {"children": [
        {"template": "Levels/Table", "name": "Table A"},
        {"template": "Levels/Table", "name": "Table B", "overrides": [
            {"path": "Seat1", "components": [{"type": "Mover", "fields": {"label": "window"}}]}]},
        {"name": "Waiter", "components": [{"type": "Linker", "fields": {"target": "Room/Table B/Seat1"}}]}
    ]}})"}}).ok);
    // The scene's override path crosses into a nested instance: Table A lies inside Room, and
    // Seat1 comes from Levels/Table. Boss shows that a reference written in the scene can reach as
    // deep.
    LoadResult r = Content::LoadSceneFromJson(world, "S", R"({"objects": [
        {"template": "Levels/Room", "overrides": [
            {"path": "Table A/Seat1", "components": [{"type": "Mover", "fields": {"count": 8}}]}]},
        {"name": "Boss", "components": [{"type": "Linker", "fields": {"target": "Room/Table A/Seat2"}}]}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Find("Room/Table A/Seat1")->GetComponent<Mover>()->count, 8);
    EXPECT_EQ(Find("Room/Table B/Seat1")->GetComponent<Mover>()->label, "window");
    // Both tables hold a Seat1, so the full path has to decide which one is meant.
    EXPECT_EQ(Find("Room/Waiter")->GetComponent<Linker>()->target.Get(), Find("Room/Table B/Seat1"));
    EXPECT_EQ(Find("Boss")->GetComponent<Linker>()->target.Get(), Find("Room/Table A/Seat2"));
    // This reference was written in Levels/Table as Table/Seat1; two levels down it must still
    // stay within its own table and not reach Table A.
    EXPECT_EQ(Find("Room/Table B/Top")->GetComponent<Linker>()->target.Get(), Find("Room/Table B/Seat1"));

    // The same file loads as a template of its own, and a spawned copy of it is independent.
    SceneObject* room = Content::LoadTemplate(world, "Levels/Room");
    ASSERT_NE(room, nullptr);
    // The template's own tree is kept inactive, unlike the Room that the scene instanced.
    EXPECT_FALSE(room->activeInHierarchy());
    EXPECT_EQ(world.FindObject("Waiter", true), Find("Room/Waiter"));  // templates are never found
}

TEST_F(TemplateTest, ATemplateRootMayInstanceAnotherTemplate) {
    // A variant: the root of Skins/ChefRed is Skins/Chef with one value changed.
    ASSERT_TRUE(Content::AddFiles(world, {
        {"Skins/Chef.json", R"({"root": {"tag": "Player", "children": [
            {"name": "Hat", "components": [{"type": "Mover", "fields": {"tint": "#FFFFFF"}}]},
            {"name": "Body", "components": [{"type": "Linker", "fields": {"target": "Chef/Hat"}}]}]}})"},
        {"Skins/ChefRed.json", R"({"root": {"template": "Skins/Chef", "overrides": [
            {"path": "Hat", "components": [{"type": "Mover", "fields": {"tint": "#FF0000"}}]}]}})"},
    }).ok);
    // LoadTemplate returns null on failure, so the reason comes back through this optional result.
    LoadResult r;
    SceneObject* red = Content::LoadTemplate(world, "Skins/ChefRed", &r);
    ASSERT_NE(red, nullptr) << r.error;
    // The name comes from the variant's own path, while the tag below is carried over from
    // Skins/Chef.
    EXPECT_EQ(red->name(), "ChefRed");
    EXPECT_EQ(red->tag(), "Player");
    SceneObject* hat = red->FindChild("Hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->GetComponent<Mover>()->tint, Color::red());
    // Chef wrote this reference as Chef/Hat. It resolves inside the variant although the root is
    // now named ChefRed.
    EXPECT_EQ(red->FindChild("Body")->GetComponent<Linker>()->target.Get(), hat);

    SceneObject* chef = Content::LoadTemplate(world, "Skins/Chef");
    ASSERT_NE(chef, nullptr);
    // Building the variant must not write into the template it is based on, so this Hat stays
    // white.
    EXPECT_EQ(chef->FindChild("Hat")->GetComponent<Mover>()->tint, Color::white());

    SceneObject* copy = world.Spawn(*red);
    EXPECT_EQ(copy->name(), "ChefRed(Clone)");
    // Three trees now have a Hat; the copy's Body must point to the copy's own, not to that of
    // ChefRed or Chef.
    EXPECT_EQ(copy->FindChild("Body")->GetComponent<Linker>()->target.Get(), copy->FindChild("Hat"));
}

TEST_F(TemplateTest, TemplatesRegisteredInCodeCanBeInstanced) {
    // The callback receives a root that already exists and fills it with components and children.
    // Returning a default LoadResult reports success.
    world.RegisterTemplate("Code/Box", [](World& w, SceneObject& root) {
        root.AddComponent<Mover>()->speed = 4;
        w.CreateObject("Lid", &root.transform())->AddComponent<Pinger>();
        return LoadResult{};
    });
    // Overrides work on a template built by code just as on one read from a file, and the Mover's
    // next field accepts its path as an existing template.
    LoadResult r = Content::LoadSceneFromJson(world, "S", R"({"objects": [
        {"template": "Code/Box", "overrides": [
            {"path": "Lid", "components": [{"type": "Pinger", "fields": {"value": 3}}]}]},
        {"name": "User", "components": [{"type": "Mover", "fields": {"next": "Code/Box"}}]}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;
    // Without a name of its own the instance takes the last part of the template path, so Code/Box
    // gives Box.
    SceneObject* box = Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<Mover>()->speed, 4.0f);
    EXPECT_EQ(Find("Box/Lid")->GetComponent<Pinger>()->value, 3);
    // The override set 3 on the instance alone. The callback sets no value, so the template still
    // shows the 7 that a Pinger starts with.
    EXPECT_EQ(world.LoadTemplate("Code/Box")->FindChild("Lid")->GetComponent<Pinger>()->value, 7);
}

TEST_F(TemplateTest, InstanceErrorsNameBothFiles) {
    // Adding these files succeeds although their contents can't be built: the wrong field type and
    // the cycles come to light when a template is instanced or loaded, which is what the cases
    // below do.
    ASSERT_TRUE(Content::AddFiles(world, {
        {"Levels/BadInside.json", R"({"root": {"children": [{"name": "X", "components": [
            {"type": "Mover", "fields": {"speed": "slow"}}]}]}})"},
        {"Levels/A.json", R"({"root": {"children": [{"template": "Levels/B"}]}})"},
        {"Levels/B.json", R"({"root": {"children": [{"name": "Pad"}, {"template": "Levels/A"}]}})"},
        {"Levels/Self.json", R"({"root": {"template": "Levels/Self"}})"},
    }).ok);
    struct Case {
        const char* name;
        const char* json;
        // Each part must occur somewhere in the error; their order isn't checked.
        std::vector<const char*> parts;
    };
    // Indices in the messages count from zero, so "Mover number 1" asks for a second Mover where
    // Seat1 has one. In the cycle case A starts B, and B asks for A while A is still being built.
    // The error therefore names Levels/B.json, the file that closes the loop, at children/1
    // because Pad is child 0.
    const Case cases[] = {
        {"error inside the template", R"({"objects": [{"template": "Levels/BadInside"}]})",
         {"scenes/Bad.json: /objects/0/template: in template \"Levels/BadInside\": ",
          "Levels/BadInside.json: /root/children/0/components/0/fields/speed: expected a number"}},
        {"override path", R"({"objects": [{"template": "Levels/Table", "overrides": [{"path": "Seat9"}]}]})",
         {"scenes/Bad.json: /objects/0/overrides/0/path: expected an object at \"Seat9\""}},
        {"override of a missing component",
         R"({"objects": [{"template": "Levels/Table", "overrides": [{"path": "Seat1",
            "components": [{"type": "Pinger", "fields": {"value": 2}}]}]}]})",
         {"scenes/Bad.json: /objects/0/overrides/0/components/0: ",
          "expected a Pinger on \"Seat1\" to override, but it has 0"}},
        {"override index", R"({"objects": [{"template": "Levels/Table", "overrides": [{"path": "Seat1",
            "components": [{"type": "Mover", "index": 1}]}]}]})",
         {"/objects/0/overrides/0/components/0: expected a Mover number 1 on \"Seat1\" to override, but it has 1"}},
        {"override field", R"({"objects": [{"template": "Levels/Table", "overrides": [{"path": "Seat1",
            "components": [{"type": "Mover", "fields": {"sped": 1}}]}]}]})",
         {"scenes/Bad.json: /objects/0/overrides/0/components/0/fields/sped: unknown field \"sped\" of Mover"}},
        {"override key typo", R"({"objects": [{"template": "Levels/Table", "overrides": [{"pth": "Seat1"}]}]})",
         {"scenes/Bad.json: /objects/0/overrides/0/pth: unknown key"}},
        {"cycle", R"({"objects": [{"template": "Levels/A"}]})",
         {"Levels/B.json: /root/children/1/template: template instance cycle: Levels/A -> Levels/B -> Levels/A"}},
        {"self cycle", R"({"objects": [{"template": "Levels/Self"}]})",
         {"Levels/Self.json: /root/template: template instance cycle: Levels/Self -> Levels/Self"}},
    };
    for (const auto& c : cases) {
        size_t before = world.objectCount();
        LoadResult r = Content::LoadSceneFromJson(world, "Bad", c.json);
        ASSERT_FALSE(r.ok) << c.name;
        for (const char* part : c.parts) EXPECT_THAT(r.error, HasSubstr(part)) << c.name;
        // A failed load has to take back what it built, including template instances made on the
        // way.
        EXPECT_EQ(world.objectCount(), before) << c.name;
    }
    // Loaded directly, the cycle is found from either end and nothing stays behind.
    size_t before = world.objectCount();
    LoadResult r;
    EXPECT_EQ(Content::LoadTemplate(world, "Levels/B", &r), nullptr);
    // Starting from B turns the chain round: B asks for A, and A asks for B again.
    EXPECT_THAT(r.error, HasSubstr("template instance cycle: Levels/B -> Levels/A -> Levels/B"));
    EXPECT_EQ(Content::LoadTemplate(world, "Levels/Self", &r), nullptr);
    EXPECT_THAT(r.error, HasSubstr("cycle"));
    // In Levels/B the child Pad comes before the instance that fails, so a load that left finished
    // parts behind would raise this count.
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(TemplateTest, SpawnRemapsReferencesInsideAndKeepsThoseOutside) {
    // A live object beside the template, to serve as a target that lies outside the tree being
    // copied.
    ASSERT_TRUE(Content::LoadSceneFromJson(world, "S", R"({"objects": [{"name": "Outside",
        "components": [{"type": "Pinger", "fields": {"value": 99}}]}]})").ok);
    SceneObject* table = Content::LoadTemplate(world, "Levels/Table");
    ASSERT_NE(table, nullptr);
    SceneObject* outside = world.FindObject("Outside");
    // Code may point a template at a scene object; a copy keeps that reference.
    Linker* tl = table->FindChild("Top")->GetComponent<Linker>();
    tl->anchor = TransformRef(outside->transform());
    // The JSON gave the list two entries, so this becomes entry 2, the one expected to survive
    // copying unchanged.
    tl->list.emplace_back(outside);

    // Two copies are made so that a reference leading to the sibling copy would be noticed, not
    // just one leading back to the template.
    SceneObject* c1 = world.Spawn(*table);
    SceneObject* c2 = world.Spawn(*table);
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c1->name(), "Table(Clone)");
    for (SceneObject* c : {c1, c2}) {
        Linker* l = c->FindChild("Top")->GetComponent<Linker>();
        EXPECT_EQ(l->target.Get(), c->FindChild("Seat1"));
        EXPECT_EQ(l->mover.Get(), c->FindChild("Seat2")->GetComponent<Mover>());
        // The reference yields an IPing pointer, so the Pinger is converted to that type before
        // the two are compared.
        EXPECT_EQ(l->ping.Get(), static_cast<IPing*>(c->GetComponent<Pinger>()));
        ASSERT_EQ(l->list.size(), 3u);
        EXPECT_EQ(l->list[0].Get(), c->FindChild("Seat1"));
        // The template wrote "Table", its own root, so in a copy this entry must be the copy's
        // root.
        EXPECT_EQ(l->list[1].Get(), c);
        EXPECT_EQ(l->list[2].Get(), outside);
        EXPECT_EQ(l->upgrades.at(0).target.Get(), c->FindChild("Top"));
        EXPECT_EQ(l->anchor.Get(), &outside->transform());
    }
    EXPECT_EQ(tl->target.Get(), table->FindChild("Seat1"));  // the template itself is untouched

    // The same holds for a live object loaded from a scene: its subtree is remapped, the rest kept.
    ASSERT_TRUE(Content::LoadSceneFromJson(world, "Live", R"({"objects": [
        {"name": "Group", "children": [{"name": "Child"}],
         "components": [{"type": "Linker", "fields": {"target": "Group/Child", "anchor": "Other"}}]},
        {"name": "Other"}
    ]})").ok);
    SceneObject* copy = world.Spawn(*world.FindObject("Group"));
    Linker* cl = copy->GetComponent<Linker>();
    EXPECT_EQ(cl->target.Get(), copy->FindChild("Child"));
    // Other is a sibling of Group, outside the copied subtree, so the original and the copy share
    // it.
    EXPECT_EQ(cl->anchor.Get(), &world.FindObject("Other")->transform());
}
