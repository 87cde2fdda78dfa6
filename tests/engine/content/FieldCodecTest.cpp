// Field values: every supported type read, defaults kept, each bad value refused with file, pointer and expectation.
#include "ContentTestTypes.h"

using namespace engine;
using namespace contenttest;
using ::testing::HasSubstr;

namespace {

// Loads small JSON scenes through Content::LoadSceneFromJson and checks what a written value
// becomes on a Mover component, or which error it gives. MoverScene wraps the given fields in a
// scene with a single object M, pasting the text in unescaped, so the argument must be a complete
// JSON object with its braces. That Mover is component 0 of object 0, which is why error pointers
// start at /objects/0/components/0/fields. The loading tests read the component back by the name
// M, while the failing test matches the error text and checks that the world kept nothing.
std::string MoverScene(const std::string& fields) {
    return R"({"objects": [{"name": "M", "components": [{"type": "Mover", "fields": )" + fields + "}]}]}";
}

}  // namespace

TEST_F(ContentTest, EveryValueTypeLoads) {
    // The template named by `next` must exist; one registered in code is enough.
    world.RegisterTemplate("Levels/Next", [](World&, SceneObject&) { return LoadResult{}; });
    LoadResult r = Content::LoadSceneFromJson(world, "Good", MoverScene(R"({
        "flag": false, "count": 4.0, "small": 255, "speed": 0.15, "label": "炉子",
        "kind": "Cooked", "kindNumber": 2, "size": [3, 4], "offset": [1, 2, 3], "turn": [0, 90, 0],
        "tint": "#FF000080", "area": [1, 2, 3, 4], "levels": [1, 2, 3], "kinds": ["Coin", 0],
        "points": [[0, 0, 1], [2, 0, 0]], "upgrades": [{"price": 50}, {"speed": 2, "price": 70}],
        "icon": "Coin", "next": "Levels/Next",
        "// note": "keys starting with // are comments"
    })"));
    // A fatal check, since the reads below need a loaded scene; the streamed error tells which
    // field was refused.
    ASSERT_TRUE(r.ok) << r.error;
    Mover* m = Get<Mover>("M");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->flag);
    // The JSON says 4.0: a number without a fractional part counts as an integer, while 2.5 is
    // refused in the table of bad values.
    EXPECT_EQ(m->count, 4);
    EXPECT_EQ(m->small, 255);
    EXPECT_EQ(m->speed, 0.15f);  // the float nearest the written decimal, not a double rounded twice
    EXPECT_EQ(m->label, "炉子");
    EXPECT_EQ(m->kind, Kind::Cooked);
    // This field takes the enum's number, so 2 gives Coin; the same field refuses the name "Raw".
    EXPECT_EQ(m->kindNumber, Kind::Coin);
    EXPECT_EQ(m->size, Vector2(3, 4));
    EXPECT_EQ(m->offset, Vector3(1, 2, 3));
    // Compares the angle between the two rotations, because equal rotations may differ in rounding
    // or in the sign of the quaternion.
    EXPECT_LT(Quaternion::Angle(m->turn, Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_NEAR((m->turn * Vector3::forward()).x, 1.0f, 1e-5f);  // a positive yaw turns +z toward +x
    // The fourth hex pair is alpha: 0x80 is 128, so alpha is 128/255, about 0.502.
    EXPECT_EQ(m->tint, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(m->area, Rect(1, 2, 3, 4));
    EXPECT_EQ(m->levels, (std::vector<int>{1, 2, 3}));
    // A list of this enum takes names and numbers side by side: "Coin" by name, then 0 for Raw.
    EXPECT_EQ(m->kinds, (std::vector<Kind>{Kind::Coin, Kind::Raw}));
    // The size must be settled first, because operator[] on a vector does no bounds check.
    ASSERT_EQ(m->points.size(), 2u);
    EXPECT_EQ(m->points[1], Vector3(2, 0, 0));
    ASSERT_EQ(m->upgrades.size(), 2u);
    EXPECT_EQ(m->upgrades[0].price, 50);
    EXPECT_EQ(m->upgrades[0].speed, 1.0f);  // struct members keep their defaults too
    EXPECT_EQ(m->upgrades[1].speed, 2.0f);
    ASSERT_TRUE(m->icon);
    // The JSON gives just a name; the load resolves it, so that the arrow operator reaches the
    // asset and its texture.
    EXPECT_EQ(m->icon.name, "Coin");
    EXPECT_EQ(m->icon->texture, "coin.png");
    EXPECT_EQ(m->next.path, "Levels/Next");
}

TEST_F(ContentTest, AbsentFieldsKeepTheirDefaults) {
    LoadResult r = Content::LoadSceneFromJson(world, "Defaults", MoverScene(R"({"speed": 9})"));
    ASSERT_TRUE(r.ok) << r.error;
    Mover* m = Get<Mover>("M");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->speed, 9.0f);
    // A default-built Mover supplies the expected values, so a changed default needs no edit here.
    Mover fresh;
    EXPECT_EQ(m->count, fresh.count);
    EXPECT_EQ(m->label, fresh.label);
    EXPECT_EQ(m->size, fresh.size);
    EXPECT_EQ(m->tint, fresh.tint);
    EXPECT_FALSE(m->icon);
    EXPECT_TRUE(m->next.empty());
}

TEST_F(ContentTest, ColourForms) {
    struct Case {
        const char* json;
        Color expected;
    };
    // Six hex digits or three array elements leave alpha at 1; an eighth-digit form or a fourth
    // element sets it.
    const Case cases[] = {
        {R"("#336699")", Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1)},
        {R"("#ffffff00")", Color(1, 1, 1, 0)},
        {R"([0.5, 0.25, 1])", Color(0.5f, 0.25f, 1, 1)},
        {R"([0, 0, 0, 0.5])", Color(0, 0, 0, 0.5f)},
    };
    for (const auto& c : cases) {
        std::string fields = std::string(R"({"tint": )") + c.json + "}";
        // The passes share one world and one scene name, so the lookup below must reach the M of
        // the latest load, not one left from the pass before.
        LoadResult r = Content::LoadSceneFromJson(world, "Colour", MoverScene(fields));
        ASSERT_TRUE(r.ok) << c.json << ": " << r.error;
        EXPECT_EQ(Get<Mover>("M")->tint, c.expected) << c.json;
    }
}

TEST_F(ContentTest, BadValuesNameFilePointerAndExpectation) {
    struct Case {
        const char* fields;
        const char* pointer;  // below /objects/0/components/0/fields
        const char* message;
    };
    // Several values sit just past a limit: 256 and -1 around 0 to 255, 3000000000 above the int
    // maximum of 2147483647, and 1e39, which fits a double but not a float (about 3.4e38).
    // "#-1FFFF" has the right length, so the digits themselves must be checked. The last key shows
    // JSON Pointer escaping: ~ becomes ~0 and / becomes ~1, so a~b/c is reported as a~0b~1c.
    const Case cases[] = {
        {R"({"speed": "fast"})", "/speed", "expected a number, got the string \"fast\""},
        {R"({"speed": 1e39})", "/speed", "expected a number within float range"},
        {R"({"count": 2.5})", "/count", "expected an integer, got the number 2.5"},
        {R"({"count": 3000000000})", "/count", "from -2147483648 to 2147483647"},
        {R"({"small": 256})", "/small", "from 0 to 255"},
        {R"({"small": -1})", "/small", "from 0 to 255"},
        {R"({"flag": 1})", "/flag", "expected true or false, got the number 1"},
        {R"({"label": 5})", "/label", "expected a string"},
        {R"({"kind": "Raww"})", "/kind", "one of \"Raw\", \"Cooked\", \"Coin\""},
        {R"({"kind": 7})", "/kind", "one of \"Raw\""},
        {R"({"kindNumber": "Raw"})", "/kindNumber", "expected an integer"},
        {R"({"offset": [1, 2]})", "/offset", "expected [x, y, z] (numbers), got an array of 2 elements"},
        {R"({"offset": [1, "a", 3]})", "/offset", "expected [x, y, z] (numbers), but element 1 is the string \"a\""},
        {R"({"turn": {"y": 90}})", "/turn", "Euler angles [x, y, z] in degrees"},
        {R"({"tint": "#12345"})", "/tint", "#RRGGBB"},
        {R"({"tint": "#-1FFFF"})", "/tint", "#RRGGBB"},
        {R"({"tint": [1, 1]})", "/tint", "#RRGGBB"},
        {R"({"area": [0, 0, 1]})", "/area", "[x, y, width, height]"},
        {R"({"levels": [1, "x"]})", "/levels/1", "expected an integer, got the string \"x\""},
        {R"({"levels": 1})", "/levels", "expected an array"},
        {R"({"kinds": ["Raw", "Nope"]})", "/kinds/1", "one of \"Raw\""},
        {R"({"points": [[0, 0, 0], [1]]})", "/points/1", "expected [x, y, z]"},
        {R"({"upgrades": [{"price": 5}, {"pryce": 1}]})", "/upgrades/1/pryce",
         "unknown field \"pryce\" (known: price, speed, target)"},
        {R"({"upgrades": [{"price": "a"}]})", "/upgrades/0/price", "expected an integer"},
        {R"({"upgrades": [3]})", "/upgrades/0", "an object with the fields price, speed, target"},
        {R"({"icon": "Missing"})", "/icon", "no TestSprite is named \"Missing\""},
        {R"({"icon": 3})", "/icon", "the name of a TestSprite"},
        {R"({"next": "Levels/Nowhere"})", "/next", "expected an existing template"},
        {R"({"next": "../secrets"})", "/next", "may not use \".\" or \"..\""},
        {R"({"next": "/etc/passwd"})", "/next", "empty name"},
        {R"({"spede": 1})", "/spede", "unknown field \"spede\" of Mover (known: flag, count"},
        {R"({"a~b/c": 1})", "/a~0b~1c", "unknown field"},
    };
    for (const auto& c : cases) {
        size_t before = world.objectCount();
        LoadResult r = Content::LoadSceneFromJson(world, "Bad", MoverScene(c.fields));
        ASSERT_FALSE(r.ok) << c.fields;
        // The colon after the pointer ends the match, so an error at /levels/1 can't pass for one
        // expected at /levels.
        EXPECT_THAT(r.error, HasSubstr(std::string("scenes/Bad.json: /objects/0/components/0/fields") + c.pointer +
                                       ": "))
            << c.fields;
        EXPECT_THAT(r.error, HasSubstr(c.message)) << c.fields;
        EXPECT_EQ(world.objectCount(), before) << c.fields;
        // Passing true includes inactive objects, so an M that was built but not yet activated
        // would be noticed as well.
        EXPECT_EQ(world.FindObject("M", true), nullptr) << c.fields;
    }
}
