// Scene files: object structure, references by path, callbacks after fields, and malformed files refused whole.
#include "ContentTestTypes.h"

using namespace engine;
using namespace contenttest;
using ::testing::HasSubstr;

// Feeds JSON text straight to the scene and template loaders and checks both outcomes: a good file
// gives the described objects, and a bad one gives an error and no objects. Loading creates the
// objects with their fields, then resolves references between them, and lets OnCreate run with the
// loaded values in place. Error texts are matched by file name, by a pointer into the document and
// by message, so rewording a loader error means changing the tables here. Object counts taken
// before a failing load show that nothing is left over.
TEST_F(ContentTest, SceneStructureLoads) {
    LoadResult r = Content::LoadSceneFromJson(world, "MapScene 1", R"({"objects": [
        {"name": "Root", "tag": "Player", "layer": "PlayerBones", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "scale": [2, 2, 2],
         "components": [{"type": "Mover", "enabled": false}, {"type": "Pinger"}],
         "children": [
            {"name": "A", "active": false, "children": [{"name": "Deep"}]},
            {"name": "B", "position": [0, 0, 1]}
         ]},
        {"name": "Second"}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(world.activeSceneName(), "MapScene 1");
    auto roots = world.activeScene()->GetRootObjects();
    // ASSERT rather than EXPECT, since the next lines index into the list and would read past its
    // end if a root were missing.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Root");
    EXPECT_EQ(roots[1]->name(), "Second");

    SceneObject* root = roots[0];
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), Layers::NameToLayer("PlayerBones"));
    EXPECT_EQ(root->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(root->transform().localScale(), Vector3(2, 2, 2));
    // Children are placed in the parent's space: B sits one unit along the parent's turned +z, i.e. +x.
    Vector3 b = Find("Root/B")->transform().position();
    // B's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // then moved by the root's (1, 2, 3) to (3, 2, 3). The tolerance absorbs rounding in the
    // rotation.
    EXPECT_NEAR(b.x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.z, 3.0f, 1e-4f);

    ASSERT_EQ(root->components().size(), 2u);
    // Components keep the order of the file, so Mover, listed first, is at index 0.
    EXPECT_NE(dynamic_cast<Mover*>(root->components()[0].get()), nullptr);
    EXPECT_FALSE(root->GetComponent<Mover>()->enabled());
    EXPECT_TRUE(root->GetComponent<Pinger>()->enabled());

    ASSERT_EQ(root->transform().childCount(), 2);
    EXPECT_EQ(root->transform().GetChild(0)->sceneObject().name(), "A");
    EXPECT_FALSE(Find("Root/A")->activeSelf());
    // Deep has no "active" key of its own; it is inactive in the hierarchy only because its parent
    // A is.
    EXPECT_FALSE(Find("Root/A/Deep")->activeInHierarchy());
    EXPECT_TRUE(Find("Root/B")->activeInHierarchy());
}

TEST_F(ContentTest, CallbacksSeeLoadedFields) {
    LoadResult r = Content::LoadSceneFromJson(world, "S", R"({"objects": [
        {"name": "On", "components": [{"type": "Recorder", "fields": {"speed": 4}}]},
        {"name": "Off", "active": false, "components": [{"type": "Recorder", "fields": {"speed": 5}}]}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;
    // Seeing 4 and not the default 1 proves the fields were set before OnCreate ran.
    EXPECT_EQ(Get<Recorder>("On")->seenAtCreate, 4.0f);
    Recorder* off = Get<Recorder>("Off");
    EXPECT_EQ(off->seenAtCreate, -1.0f);  // authored inactive: created at first activation
    // The loaded 5 has to survive until this first activation, when OnCreate finally copies it.
    Find("Off")->SetActive(true);
    EXPECT_EQ(off->seenAtCreate, 5.0f);
}

TEST_F(ContentTest, ReferencesResolveByPathAnywhereInTheFile) {
    // The Linker comes first and points forward; references resolve once every object exists.
    LoadResult r = Content::LoadSceneFromJson(world, "S", R"({"objects": [
        {"name": "Links", "components": [{"type": "Linker", "fields": {
            "target": "Root/Kitchen/Grill",
            "anchor": {"path": "Root/Kitchen"},
            "mover": "Root/Kitchen/Grill",
            "ping": {"path": "Root/Kitchen/Grill", "component": "Pinger"},
            "list": ["Root", null, "Links"],
            "upgrades": [{"target": "Root/Kitchen"}]
        }}]},
        {"name": "Root", "children": [{"name": "Kitchen", "children": [
            {"name": "Grill", "components": [{"type": "Mover"}, {"type": "Pinger", "fields": {"value": 42}}]}
        ]}]}
    ]})");
    ASSERT_TRUE(r.ok) << r.error;
    Linker* l = Get<Linker>("Links");
    SceneObject* grill = Find("Root/Kitchen/Grill");
    ASSERT_NE(grill, nullptr);
    EXPECT_EQ(l->target.Get(), grill);
    EXPECT_EQ(l->anchor.Get(), &Find("Root/Kitchen")->transform());
    // A bare path is enough here because the field's type says which component to take from the
    // object.
    EXPECT_EQ(l->mover.Get(), grill->GetComponent<Mover>());
    // This field holds an interface, so the file names the component that implements it, Pinger.
    // The value 42 differs from Pinger's default of 7, which shows that its own fields were loaded
    // too.
    ASSERT_TRUE(l->ping);
    EXPECT_EQ(l->ping->Ping(), 42);
    ASSERT_EQ(l->list.size(), 3u);
    EXPECT_EQ(l->list[0].Get(), Find("Root"));
    // A null entry stays in the list as an empty handle, so later entries keep their positions.
    EXPECT_FALSE(l->list[1]);
    EXPECT_EQ(l->list[2].Get(), Find("Links"));
    EXPECT_EQ(l->upgrades.at(0).target.Get(), Find("Root/Kitchen"));
}

TEST_F(ContentTest, MalformedScenesAreRefusedWhole) {
    struct Case {
        const char* name;
        const char* json;
        const char* pointer;  // "" when the error has no place inside the document
        const char* message;
    };
    // The cases run from the outside in: JSON syntax, top-level keys, object keys, components and
    // fields, then references and templates. The pointer names the exact spot, down to array
    // indices, so inserting an element before the faulty one changes the expected text. For the
    // syntax case, column 27 is the closing brace right after the stray comma.
    const Case cases[] = {
        {"syntax", R"({"objects": [{"name": "A",}]})", "", "malformed JSON: parse error at line 1, column 27"},
        {"duplicate key", R"({"objects": [{"name": "A", "name": "B"}]})", "",
         "malformed JSON: the key \"name\" appears twice in one object"},
        {"not an object", R"([1])", "", "expected an object {\"objects\": [...]}, got an array of 1 element"},
        {"no objects", R"({})", "/objects", "expected an array of objects, got null"},
        {"top-level typo", R"({"objects": [], "objets": []})", "/objets", "unknown key \"objets\""},
        {"no name", R"({"objects": [{"active": true}]})", "/objects/0", "missing \"name\""},
        {"slash in name", R"({"objects": [{"name": "A/B"}]})", "/objects/0/name", "a non-empty name without \"/\""},
        {"object key typo", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})", "/objects/0/positon",
         "unknown key \"positon\" (expected one of: name, active, tag, layer, position"},
        {"active not bool", R"({"objects": [{"name": "A", "active": "yes"}]})", "/objects/0/active",
         "expected true or false"},
        {"short position", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position",
         "expected [x, y, z]"},
        {"layer not a name", R"({"objects": [{"name": "A", "layer": 3}]})", "/objects/0/layer", "a layer name"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Stak"}]}]})",
         "/objects/0/components/0/type", "expected a registered component type, got the string \"Stak\""},
        {"no type", R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})", "/objects/0/components/0",
         "missing \"type\""},
        {"fields not object", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": [1]}]}]})",
         "/objects/0/components/0/fields", "expected an object of field values"},
        {"deep child field", R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C",
            "components": [{"type": "Mover", "fields": {"speed": true}}]}]}]})",
         "/objects/0/children/1/components/0/fields/speed", "expected a number, got true"},
        {"dangling path", R"({"objects": [{"name": "Root", "components": [{"type": "Linker",
            "fields": {"target": "Root/Nope"}}]}]})",
         "/objects/0/components/0/fields/target", "expected an object at \"Root/Nope\", but \"Root\" has no child"},
        {"dangling top", R"({"objects": [{"name": "Root", "components": [{"type": "Linker",
            "fields": {"target": "Nope/A"}}]}]})",
         "/objects/0/components/0/fields/target", "no top-level object is named \"Nope\""},
        {"ambiguous path", R"({"objects": [{"name": "Root", "children": [{"name": "Seat"}, {"name": "Seat"}],
            "components": [{"type": "Linker", "fields": {"target": "Root/Seat"}}]}]})",
         "/objects/0/components/0/fields/target", "ambiguous: \"Root\" has 2 children named \"Seat\""},
        {"malformed path", R"({"objects": [{"name": "Root", "components": [{"type": "Linker",
            "fields": {"target": "Root//A"}}]}]})",
         "/objects/0/components/0/fields/target", "expected an object path"},
        {"missing component", R"({"objects": [{"name": "Root", "components": [{"type": "Linker",
            "fields": {"mover": "Root"}}]}]})",
         "/objects/0/components/0/fields/mover", "\"Root\" has no Mover"},
        {"wrong component", R"({"objects": [{"name": "Root", "components": [{"type": "Mover"}, {"type": "Linker",
            "fields": {"ping": {"path": "Root", "component": "Mover"}}}]}]})",
         "/objects/0/components/1/fields/ping", "the Mover on \"Root\" is not a contenttest::IPing"},
        {"unknown component in ref", R"({"objects": [{"name": "Root", "components": [{"type": "Linker",
            "fields": {"ping": {"path": "Root", "component": "Nope"}}}]}]})",
         "/objects/0/components/0/fields/ping", "expected a registered component type, got \"Nope\""},
        {"ref key typo", R"({"objects": [{"name": "Root", "components": [{"type": "Linker",
            "fields": {"target": {"pth": "Root"}}}]}]})",
         "/objects/0/components/0/fields/target", "with the key \"pth\""},
        {"missing template", R"({"objects": [{"template": "Levels/Nowhere"}]})", "/objects/0/template",
         "expected an existing template, but there is no file Levels/Nowhere.json and none is registered in code"},
        {"escaping template path", R"({"objects": [{"template": "../../etc/passwd"}]})", "/objects/0/template",
         "may not use \".\" or \"..\""},
    };
    for (const auto& c : cases) {
        // Counted anew for each case, as all of them share one world and a leak should be blamed
        // on the case that caused it.
        size_t before = world.objectCount();
        LoadResult r = Content::LoadSceneFromJson(world, "Bad", c.json);
        ASSERT_FALSE(r.ok) << c.name;
        // With the pointer "/objects" this gives "scenes/Bad.json: /objects: ". With an empty
        // pointer only the file name remains, and the message check has to do the rest.
        std::string where = std::string("scenes/Bad.json: ") + (*c.pointer ? std::string(c.pointer) + ": " : "");
        EXPECT_THAT(r.error, HasSubstr(where)) << c.name;
        EXPECT_THAT(r.error, HasSubstr(c.message)) << c.name;
        // Several cases fail late, for example on a dangling path, which is only found once the
        // objects exist. Those objects must be gone again by the time the call returns.
        EXPECT_EQ(world.objectCount(), before) << c.name;
        EXPECT_TRUE(world.activeScene()->GetRootObjects().empty()) << c.name;
        // The same text goes to the caller and to the log, so a caller that ignores the result
        // still leaves a trace.
        EXPECT_TRUE(log.Contains(r.error)) << c.name;
    }
}

TEST_F(ContentTest, UnknownSceneNamesTheMissingFile) {
    // No files are added, so the lookup below finds nothing under scenes/.
    Content::AddFiles(world, {});
    LoadResult r = world.LoadSceneNow("Nowhere");
    ASSERT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("no scene \"Nowhere\": there is no file scenes/Nowhere.json"));
    // These names are refused for their form, with a different message from the one for a
    // well-formed name that has no file.
    for (const char* bad : {"../x", "a/b", ""}) {
        r = world.LoadSceneNow(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_THAT(r.error, HasSubstr("cannot name a file under scenes/")) << bad;
    }
}

TEST_F(ContentTest, FailedTemplateLeavesNothing) {
    size_t before = world.objectCount();
    // The first child is valid and the second is not, so the failure comes after part of the
    // template has been read.
    LoadResult r = Content::LoadTemplateFromJson(world, "Levels/Broken", R"({"root": {"children": [
        {"name": "Ok", "components": [{"type": "Mover"}]},
        {"name": "Bad", "components": [{"type": "Mover", "fields": {"count": "x"}}]}
    ]}})");
    ASSERT_FALSE(r.ok);
    EXPECT_THAT(r.error,
                HasSubstr("Levels/Broken.json: /root/children/1/components/0/fields/count: expected an integer"));
    EXPECT_EQ(world.objectCount(), before);
    // Asking for the template afterwards must give null, not a half-built root kept from the
    // failed load, and the request itself must not create objects either.
    EXPECT_EQ(world.LoadTemplate("Levels/Broken"), nullptr);
    EXPECT_EQ(world.objectCount(), before);

    // A template's root is named after its file; the file may repeat that name but not give another.
    r = Content::LoadTemplateFromJson(world, "Levels/Named", R"({"root": {"name": "Other"}})");
    ASSERT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("/root/name: expected \"Named\" (a template's root is named after its file)"));
    r = Content::LoadTemplateFromJson(world, "Levels/Same", R"({"root": {"name": "Same"}})");
    EXPECT_TRUE(r.ok) << r.error;

    // "objects" is the top-level key of a scene file; a template file has "root" instead, and the
    // error points at the misplaced key.
    r = Content::LoadTemplateFromJson(world, "Levels/NoRoot", R"({"objects": []})");
    ASSERT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("Levels/NoRoot.json: /objects: unknown key"));
}

TEST_F(ContentTest, ALayerBeyondTheThirtySecondIsRefused) {
    // Layers are process-wide: take the names other tests use first, then fill the table.
    Layers::NameToLayer("PlayerBones");
    // PlayerBones already holds a place, so 32 further names are more than enough to fill the
    // table whatever earlier tests have added. The table stays full for the rest of the process,
    // so a test that needs another layer name should have it taken above, next to PlayerBones.
    for (int i = 0; i < 32; ++i) Layers::NameToLayer("Filler" + std::to_string(i));
    LoadResult r = Content::LoadSceneFromJson(world, "Full", R"({"objects": [{"name": "A", "layer": "OneTooMany"}]})");
    ASSERT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("scenes/Full.json: /objects/0/layer: no room for the layer \"OneTooMany\""));
    // A full table only stops new names; one that already has a place still resolves.
    r = Content::LoadSceneFromJson(world, "Known", R"({"objects": [{"name": "A", "layer": "PlayerBones"}]})");
    EXPECT_TRUE(r.ok) << r.error;
}
