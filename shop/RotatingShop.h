// A shelf of shop entries that moves on to the next group every `rotateHours`, on a calendar that is the same for
// every player (counted from `startDatetime` in local time); it keeps no state of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/FieldList.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class ShopItem;
class TextLabel;

struct RotatingShopGroup {
    std::vector<engine::Handle<ShopItem>> shopItems;
    static void Fields(engine::FieldList<RotatingShopGroup>& f);
};

class RotatingShop : public engine::Component {
public:
    static constexpr int DefaultRotateHours = 24;
    static constexpr const char* DefaultStart = "Jan 1, 2021";

    std::vector<RotatingShopGroup> rotatingShopGroups;
    int rotateHours = DefaultRotateHours;
    // "Jan 1, 2021" (optionally followed by "HH:mm:ss") or "yyyy-MM-dd HH:mm:ss"; anything else reads as the default.
    std::string startDatetime = DefaultStart;
    engine::Handle<TextLabel> timerText;
    // Carries a ShopButton; copies go under this object.
    engine::TemplateRef buttonPrefab;
    std::vector<engine::Handle<engine::SceneObject>> spawned;
    int rotateIdx = 0;
    engine::DateTime nextRotateTime;

    // Whole periods since the start; negative on a clock set before the start (floor division, so the period
    // boundaries stay on the calendar there too).
    int64_t GetNumRotations() const;
    // The group for the current period: rotations modulo the group count, never outside the list (0 without groups).
    void SetIdx();
    void CalcNextRotateTime();
    void Spawn();
    void Rotate() { Spawn(); Save(); }
    void Load() { Spawn(); }
    // The shelf has nothing to store: every player sees the same group at the same hour.
    void Save() {}

    // The parsed start, or the default when the authored text cannot be read.
    engine::DateTime StartTime() const;
    static bool ParseStart(const std::string& text, engine::DateTime& out);
    // "刷新时间：HH:MM:SS" with whole days left out.
    static std::string TimerString(int64_t remainingSeconds);

    void OnStart() override { Spawn(); }
    void OnUpdate() override;

private:
    int Hours() const;
};
