// Typed reads of remote-configuration fields into a record that keeps its own defaults.
#include "platform/RemoteRecord.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::RemoteRecord;

// Shaped like the game's experiment record: the defaults live in the struct, the kit only overrides.
struct ExperimentRecord {
    std::string ABTestGAName = "Default";
    bool VIPCostumer = true;
    bool DailyReward = false;
    int Level = 3;
    float Rate = 0.5f;

    // Each call passes the field both as the default and as the target: it is overwritten when the
    // record has a usable value under that name and left as it was otherwise.
    void Read(const RemoteRecord& r) {
        r.Read("ABTestGAName", ABTestGAName);
        r.Read("VIPCostumer", VIPCostumer);
        r.Read("DailyReward", DailyReward);
        r.Read("Level", Level);
        r.Read("Rate", Rate);
    }
};

TEST(RemoteRecord, FieldsAreFilledByNameAndAbsentFieldsKeepDefaults) {
    RemoteRecord r;
    r.Set("ABTestGAName", "GroupB");
    r.Set("DailyReward", true);
    // Has no matching field, so it must neither disturb the others nor count as an error.
    r.Set("Unused", 7);
    ExperimentRecord record;
    record.Read(r);
    EXPECT_EQ(record.ABTestGAName, "GroupB");
    EXPECT_TRUE(record.DailyReward);
    EXPECT_TRUE(record.VIPCostumer);
    EXPECT_EQ(record.Level, 3);
    EXPECT_FLOAT_EQ(record.Rate, 0.5f);
}

TEST(RemoteRecord, ConversionsAndRefusals) {
    struct Case {
        RemoteRecord::Value value;
        bool asBool;  // expected, default false
        int asInt;    // default -7
        float asFloat;  // default -1
        std::string asText;
    };
    const Case cases[] = {
        {true, true, -7, -1.0f, "true"},
        {1.0, true, 1, 1.0f, "1"},
        {0.0, false, 0, 0.0f, "0"},
        {2.5, false, -7, 2.5f, "2.5"},
        {1e12, false, -7, 1e12f, "1e+12"},
        {std::string("TRUE"), true, -7, -1.0f, "TRUE"},
        {std::string("0"), false, 0, 0.0f, "0"},
        {std::string("45"), false, 45, 45.0f, "45"},
        {std::string("4.5"), false, -7, 4.5f, "4.5"},
        {std::string("45x"), false, -7, -1.0f, "45x"},
        {std::string(""), false, -7, -1.0f, ""},
        {std::string("nan"), false, -7, -1.0f, "nan"},
        {1e300, false, -7, -1.0f, "1e+300"},
        {std::string("Moon\xff"), false, -7, -1.0f, "?"},  // not UTF-8: no name for a label or an event
    };
    for (const Case& c : cases) {
        RemoteRecord r;
        r.Set("f", c.value);
        SCOPED_TRACE(RemoteRecord::ToText(c.value));
        engine::Log::Capture log;
        EXPECT_EQ(r.Get("f", false), c.asBool);
        EXPECT_EQ(r.Get("f", -7), c.asInt);
        EXPECT_FLOAT_EQ(r.Get("f", -1.0f), c.asFloat);
        EXPECT_EQ(r.Get<std::string>("f", "?"), c.asText);
        // Every refusal says which field kept its default.
        for (const auto& line : log.lines()) EXPECT_NE(line.find("remote field 'f'"), std::string::npos) << line;
    }
}

}  // namespace
