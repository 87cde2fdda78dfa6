// The rotating shelf: which group the calendar shows now, when it changes, and the buttons on the shelf.
#include "shop/RotatingShop.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shop/ShopButton.h"
#include "shop/ShopItem.h"
#include "ui/TextLabel.h"

namespace {
// Turns the clock into a group number and fills the shelf with one button per entry of that group.
// Spawn works out the end of the current period and the group index, removes the old copies and
// makes new ones; OnUpdate counts down to that end and calls Spawn again once it has passed. Both
// results come from GetNumRotations, which rests on the parsed start date and the period length,
// so nothing is carried over between rotations. Division rounds down rather than toward zero,
// which keeps dates before the start on the same grid.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// For a positive b the result lies in 0 to b - 1 even when a is negative: with a = -1 and b = 3,
// FloorDiv gives -1 and the result is 2.
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Compares the first three letters without regard to case, so "Jan" and "january" both give 1.
// Returns 0 for an unknown or shorter name.
int MonthOf(const char* name) {
    static const char* months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                   "jul", "aug", "sep", "oct", "nov", "dec"};
    char lower[4] = {};
    for (int i = 0; i < 3 && name[i]; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    for (int i = 0; i < 12; ++i)
        if (std::strcmp(lower, months[i]) == 0) return i + 1;
    return 0;
}
// The month must be 1 to 12, because it indexes the table directly.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

void RotatingShopGroup::Fields(engine::FieldList<RotatingShopGroup>& f) {
    f.Add("shopItems", &RotatingShopGroup::shopItems);
}

// Tries the engine's own date format first, then the written-month form. `out` is assigned only on
// success.
bool RotatingShop::ParseStart(const std::string& text, engine::DateTime& out) {
    engine::DateTime t;
    if (engine::DateTime::Parse(text, t)) {
        if (t.day > DaysIn(t.year, t.month)) return false;
        out = t;
        return true;
    }
    char month[16] = {};
    char tail = 0;
    // The count tells the forms apart: 3 is a date alone, 6 a date with a full time. "Jan 1, 2021
    // 10:30" gives 5 and is refused; text after the seconds fills `tail`, gives 7 and is refused
    // too.
    const int n = std::sscanf(text.c_str(), " %15[A-Za-z] %d , %d %d:%d:%d %c", month, &t.day, &t.year, &t.hour,
                              &t.minute, &t.second, &tail);
    if (n != 3 && n != 6) return false;
    if (n == 3) t.hour = t.minute = t.second = 0;
    t.month = MonthOf(month);
    // The month test has to come before DaysIn, which would otherwise index its table at -1 for an
    // unknown month.
    if (t.month == 0 || t.year < 1 || t.year > 9999 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour < 0 ||
        t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return false;
    out = t;
    return true;
}

engine::DateTime RotatingShop::StartTime() const {
    engine::DateTime t;
    if (ParseStart(startDatetime, t)) return t;
    ParseStart(DefaultStart, t);
    return t;
}

int RotatingShop::Hours() const { return rotateHours > 0 ? rotateHours : DefaultRotateHours; }

// With a 24-hour period, 49.5 hours after the start gives 49 / 24 = 2; one second before the start
// gives hour -1 and rotation -1.
int64_t RotatingShop::GetNumRotations() const {
    const int64_t seconds = engine::Clock::Now().ToSeconds() - StartTime().ToSeconds();
    // Whole hours first, as the calendar counts them, then whole periods; both rounded toward the past.
    return FloorDiv(FloorDiv(seconds, 3600), Hours());
}

// Rotation -1 with three groups selects index 2, the last group.
void RotatingShop::SetIdx() {
    const int64_t groups = static_cast<int64_t>(rotatingShopGroups.size());
    rotateIdx = groups > 0 ? static_cast<int>(FloorMod(GetNumRotations(), groups)) : 0;
}

// The end of the current period: during rotation 2 of a 24-hour shelf this is the start plus 72
// hours.
void RotatingShop::CalcNextRotateTime() {
    nextRotateTime = engine::DateTime::FromSeconds(StartTime().ToSeconds() +
                                                   (GetNumRotations() + 1) * int64_t{Hours()} * 3600);
}

void RotatingShop::Spawn() {
    if (rotateHours <= 0)
        engine::Log::Warning("RotatingShop '" + sceneObject().name() + "': rotateHours " + std::to_string(rotateHours) +
                             " is not positive; rotating every " + std::to_string(DefaultRotateHours) + " hours");
    engine::DateTime parsed;
    if (!ParseStart(startDatetime, parsed))
        engine::Log::Warning("RotatingShop '" + sceneObject().name() + "': start date '" + startDatetime +
                             "' cannot be read; counting from " + DefaultStart);
    // Done before the early returns below, so a shelf without groups or template still gets a
    // future change time and OnUpdate does not call Spawn again every frame.
    CalcNextRotateTime();
    SetIdx();
    for (auto& h : spawned)
        if (engine::SceneObject* o = h.Get()) world().Destroy(o);
    spawned.clear();
    if (rotatingShopGroups.empty()) {
        engine::Log::Warning("RotatingShop '" + sceneObject().name() + "' has no groups; the shelf stays empty");
        return;
    }
    engine::SceneObject* original = buttonPrefab.Load(world());
    if (!original) {
        engine::Log::Warning("RotatingShop '" + sceneObject().name() + "' has no button template");
        return;
    }
    for (const auto& item : rotatingShopGroups[static_cast<size_t>(rotateIdx)].shopItems) {
        if (!item) continue;
        engine::SceneObject* copy = world().Spawn(*original, &transform());
        if (!copy) continue;
        spawned.emplace_back(copy);
        if (ShopButton* button = copy->GetComponent<ShopButton>()) {
            // The entry must be set before Setup, which does nothing without one.
            button->shopItem = item;
            button->Setup();
        } else {
            engine::Log::Error("RotatingShop: button template '" + buttonPrefab.path + "' has no ShopButton");
        }
    }
}

// Hours wrap at 24: 90061 seconds is 25:01:01 and shows as 01:01:01. Negative input shows as
// zeros.
std::string RotatingShop::TimerString(int64_t remaining) {
    if (remaining < 0) remaining = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "刷新时间：%02d:%02d:%02d", static_cast<int>(remaining / 3600 % 24),
                  static_cast<int>(remaining / 60 % 60), static_cast<int>(remaining % 60));
    return buf;
}

void RotatingShop::OnUpdate() {
    const int64_t remaining = nextRotateTime.ToSeconds() - engine::Clock::Now().ToSeconds();
    // At exactly 0 the label still shows zeros; the change comes once the time is past. Spawn
    // computes the period from the clock, so one call catches up however many periods went by.
    if (remaining < 0) {
        engine::Log::Info("should rotate shop:" + std::to_string(remaining));
        Spawn();
        return;
    }
    if (TextLabel* label = timerText.Get()) label->SetText(TimerString(remaining));
}
