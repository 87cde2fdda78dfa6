// Values, types, deletes and reopening of the preference store, on a real file and in memory.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

using engine::PreferenceStore;
using prefs_test::Query;
using prefs_test::TempDir;

namespace {

// Most tests here write through a store, close it with reset, open the same file again and check
// that disk and live answers agree. FileStoreTest gives every test its own directory, so rows
// never leak between tests. Where the store's own calls cannot produce or show a state, Query
// works on the prefs table over a separate connection, and only while no store is open. The last
// test repeats the basic calls on a store without a file. kNulKey must stay above kAwkwardKeys,
// which copies it during static initialization.
const std::string kNulKey("nul\0inside", 10);
// The explicit length of 4 keeps both the inner and the trailing NUL; without it the string would
// end after 'a'.
const std::string kNulText("a\0b\0", 4);

// Keys that break naive SQL building or string handling; each must come back byte for byte.
const std::vector<std::string> kAwkwardKeys = {
    "",      "it's",  "\"double\"",           "x'); DROP TABLE prefs; --", "' OR '1'='1", "%_*?[]", "LVL3Grillraw",
    "汉字🍔", kNulKey, std::string(5000, 'k'),
};

class FileStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir_ / "prefs.sqlite"; }
    // Call reset on the old store before assigning a new one: in store = Open() the right side
    // runs first, so both would otherwise have the file open at once.
    std::unique_ptr<PreferenceStore> Open() { return std::make_unique<PreferenceStore>(file()); }
    TempDir dir_;
};

}  // namespace

TEST_F(FileStoreTest, EveryTypeRoundTripsLiveAndAfterReopen) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minusOne", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    // The values cover the edges of float: the largest, the smallest denormal, both infinities and
    // negative zero, plus 0.1f, which has no exact binary form.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},         {"negZero", -0.0f},
        {"big", FLT_MAX},        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"inf", INFINITY},       {"negInf", -INFINITY},
        {"playtime", 1234.5678f}};
    const std::vector<std::pair<std::string, std::string>> strings = {{"empty", ""},
                                                                      {"cjk", "汉字 ✓ 🍔"},
                                                                      {"nul", kNulText},
                                                                      {"long", std::string(100000, 'z')},
                                                                      {"sql", "Robert'); DROP TABLE prefs;--"}};

    // The defaults passed here (7, 7.0f and "default") match none of the expected values, so a key
    // that is missing or has the wrong type cannot pass by accident.
    auto check = [&](const PreferenceStore& store) {
        for (const auto& [k, v] : ints) EXPECT_EQ(store.GetInt(k, 7), v) << k;
        for (const auto& [k, v] : floats) {
            EXPECT_EQ(store.GetFloat(k, 7.0f), v) << k;
            // -0.0f == 0.0f is true, so the comparison above would miss a lost sign.
            EXPECT_EQ(std::signbit(store.GetFloat(k, 7.0f)), std::signbit(v)) << k;
        }
        for (const auto& [k, v] : strings) EXPECT_EQ(store.GetString(k, "default"), v) << k;
        // 4 ints, 7 floats and 5 strings must give exactly 16 keys, which catches both lost and
        // stray rows.
        EXPECT_EQ(store.size(), static_cast<int>(ints.size() + floats.size() + strings.size()));
    };

    auto store = Open();
    ASSERT_TRUE(store->persistent());
    for (const auto& [k, v] : ints) EXPECT_TRUE(store->SetInt(k, v));
    for (const auto& [k, v] : floats) EXPECT_TRUE(store->SetFloat(k, v));
    for (const auto& [k, v] : strings) EXPECT_TRUE(store->SetString(k, v));
    // The same check runs on the live store and again after reopening, so a value that is right in
    // memory but altered on disk shows up in the second run.
    check(*store);
    store.reset();
    store = Open();
    check(*store);
}

TEST_F(FileStoreTest, AwkwardKeysAreStoredVerbatimAndStayDistinct) {
    auto store = Open();
    // Each value is the key's index plus 100, from 100 to 109, so two keys folded into one would
    // make one of them read back the wrong number.
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) store->SetInt(kAwkwardKeys[i], static_cast<int>(i) + 100);
    // The DROP TABLE text is also stored as a value, since values must be kept out of the SQL text
    // just as keys are.
    store->SetString("x", kAwkwardKeys[3]);
    store.reset();

    // Ten awkward keys plus "x" make 11 rows. Counting through a separate connection also shows
    // that the table survived the DROP TABLE key.
    EXPECT_EQ(Query(file(), "SELECT count(*) FROM prefs"), std::to_string(kAwkwardKeys.size() + 1));
    store = Open();
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(kAwkwardKeys[i])) << i;
        EXPECT_EQ(store->GetInt(kAwkwardKeys[i]), static_cast<int>(i) + 100) << i;
    }
    // The key with a NUL must not collide with its prefix.
    EXPECT_FALSE(store->HasKey("nul"));
    EXPECT_EQ(store->GetString("x"), kAwkwardKeys[3]);
    // Spliced into a DELETE statement, this key would make the condition true for every row. Just
    // one of the 11 may go, which leaves the ten counted at the end.
    EXPECT_TRUE(store->DeleteKey(kAwkwardKeys[4]));
    store.reset();
    store = Open();
    EXPECT_FALSE(store->HasKey(kAwkwardKeys[4]));
    EXPECT_EQ(store->size(), static_cast<int>(kAwkwardKeys.size()));
}

TEST_F(FileStoreTest, ReadingAnotherTypeGivesTheDefault) {
    auto store = Open();
    store->SetInt("coins", 12);
    store->SetFloat("speed", 2.5f);
    store->SetString("name", "12");
    // The first pass reads the values as just set, the second as loaded from the file, because the
    // loop body ends by reopening the store.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "live" : "reopened");
        // Numbers are not converted either: the int 12 is not readable as 12.0f, and the float
        // 2.5f is not cut down to 2.
        EXPECT_EQ(store->GetFloat("coins", -1.0f), -1.0f);
        EXPECT_EQ(store->GetString("coins", "d"), "d");
        EXPECT_EQ(store->GetInt("speed", -1), -1);
        EXPECT_EQ(store->GetString("speed", "d"), "d");
        // Text that looks like a number is still text.
        EXPECT_EQ(store->GetInt("name", -1), -1);
        EXPECT_EQ(store->GetFloat("name", -1.0f), -1.0f);
        EXPECT_EQ(store->GetInt("missing", 42), 42);
        store.reset();
        store = Open();
    }
}

TEST_F(FileStoreTest, SettingAnotherTypeReplacesTheValue) {
    auto store = Open();
    store->SetInt("k", 1);
    // 1 and 1.0f are equal as numbers, so the write must not be skipped as unchanged: the stored
    // type has to change too.
    store->SetFloat("k", 1.0f);
    store->SetFloat("z", 0.0f);
    store->SetFloat("z", -0.0f);  // equal as floats, different bits: must still be written
    store.reset();
    store = Open();
    // A key holds one type at a time, so after the float write the int getter falls back to its
    // default, even after reopening.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k", -1.0f), 1.0f);
    EXPECT_TRUE(std::signbit(store->GetFloat("z", 1.0f)));
    store->SetString("k", "now text");
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("k"), "now text");
}

TEST_F(FileStoreTest, DeleteHasKeyAndDeleteAllPersist) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    EXPECT_TRUE(store->HasKey("a"));
    // Keys are case-sensitive.
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that was never set counts as success.
    EXPECT_TRUE(store->DeleteKey("never-set"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    store.reset();

    store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_EQ(store->size(), 0);
    // Writing after DeleteAll shows the store is still usable. The single row after reopening
    // shows that "b" and "c" were deleted on disk and not just in memory.
    store->SetInt("after", 5);
    store.reset();

    store = Open();
    EXPECT_EQ(store->size(), 1);
    EXPECT_EQ(store->GetInt("after"), 5);
}

TEST_F(FileStoreTest, NanIsRefusedAndTheOldValueKept) {
    auto store = Open();
    store->SetFloat("f", 3.0f);
    engine::Log::Capture log;
    EXPECT_FALSE(store->SetFloat("f", std::nanf("")));
    // A refused write to a new key must not leave an empty entry behind.
    EXPECT_FALSE(store->SetFloat("g", std::nanf("")));
    EXPECT_TRUE(log.Contains("NaN"));
    EXPECT_EQ(store->GetFloat("f"), 3.0f);
    EXPECT_FALSE(store->HasKey("g"));
    store.reset();
    // SQLite stores a bound NaN as NULL, so a write that slipped through would have wiped the 3.0f
    // on disk.
    EXPECT_EQ(Open()->GetFloat("f"), 3.0f);
}

TEST_F(FileStoreTest, RowsWeCannotReadAnswerTheDefaultAndAreKept) {
    // Opening once creates the prefs table that the raw INSERT below needs. In those rows type 1
    // is an int, 2 a float and 3 a string; 1099511627776 is 2 to the 40th and does not fit an int,
    // and 1e300 is far beyond FLT_MAX.
    Open().reset();
    // Rows as a hand edit, an older build or bit rot might leave them.
    ASSERT_EQ(Query(file(),
                    "INSERT INTO prefs VALUES "
                    "('intAsText', 1, 'abc'), ('intTooBig', 1, 1099511627776), ('unknownType', 9, 5), "
                    "('textAsBlob', 3, X'00FF'), ('floatAsText', 2, 'x'), ('floatTooBig', 2, 1e300), "
                    "('nullValue', 1, NULL), ('floatAsInteger', 2, 3)"),
              "");
    // Created before the store opens so that no complaint about a row is missed, whether it is
    // logged on loading or on reading.
    engine::Log::Capture log;
    auto store = Open();
    ASSERT_TRUE(store->persistent());
    for (const char* key :
         {"intAsText", "intTooBig", "unknownType", "textAsBlob", "floatAsText", "floatTooBig", "nullValue"}) {
        // HasKey is true although every getter answers its default: the row exists and simply
        // cannot be read.
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetInt(key, -5), -5) << key;
        EXPECT_EQ(store->GetFloat(key, -5.0f), -5.0f) << key;
        EXPECT_EQ(store->GetString(key, "d"), "d") << key;
        EXPECT_TRUE(log.Contains(std::string("'") + key + "'")) << key;
    }
    // A whole number in a float row is still a number.
    EXPECT_EQ(store->GetFloat("floatAsInteger"), 3.0f);
    // Unreadable rows are no reason to give up the whole file.
    EXPECT_TRUE(store->movedAsidePath().empty());

    // Setting the key repairs its row in place: the count stays at the 8 inserted rows, so the
    // seven others were neither dropped on load nor on close.
    store->SetInt("intAsText", 8);
    store.reset();
    EXPECT_EQ(Query(file(), "SELECT count(*) FROM prefs"), "8");
    EXPECT_EQ(Open()->GetInt("intAsText"), 8);
}

// The default constructor gives a store with no path. The same type rules hold: the float "f" read
// as an int gives the default.
TEST(MemoryStore, BehavesLikeAFileStoreWithoutAFile) {
    PreferenceStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.path().empty());
    EXPECT_TRUE(store.SetInt("i", 3));
    EXPECT_TRUE(store.SetFloat("f", 0.5f));
    EXPECT_TRUE(store.SetString("s", "t"));
    EXPECT_EQ(store.GetInt("i"), 3);
    EXPECT_EQ(store.GetFloat("f"), 0.5f);
    EXPECT_EQ(store.GetString("s"), "t");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_TRUE(store.DeleteKey("i"));
    EXPECT_FALSE(store.HasKey("i"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.size(), 0);
}
