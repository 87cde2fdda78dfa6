// Civil-date arithmetic for the device clock.
#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down. That
    // keeps yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Runs the steps of DaysFromCivil backwards, with the same March-based year and 400-year eras
    // of 146097 days.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they were taken from.
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}
DateTime DateTime::FromSeconds(int64_t s) {
    // Rounds down for times before 1970 too, so the remainder is never negative: -1 gives day -1
    // and 86399 seconds, which is 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}
std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}
bool DateTime::Parse(const std::string& text, DateTime& out) {
    DateTime t;
    char tail = 0;
    // The extra %c matches only if something follows the seconds, which makes the count 7 and
    // rejects the text.
    int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                        &t.second, &tail);
    if (n != 6) return false;
    // Second 60 is let through as a leap second; ToSeconds carries it into the next minute. `out`
    // is written only after every check has passed.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 60)
        return false;
    out = t;
    return true;
}

DateTime SystemClock::Now() const {
    std::time_t now = std::time(nullptr);
    // tm counts years from 1900 and months from 0.
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

namespace Clock {
namespace {
// Built on first use, so a clock is in place even for callers that run during static
// initialization.
std::unique_ptr<DeviceClock>& Slot() {
    static std::unique_ptr<DeviceClock> c = std::make_unique<SystemClock>();
    return c;
}
}  // namespace
const DeviceClock& Get() { return *Slot(); }
// Hands ownership of the old clock to the caller, who can pass it back later to restore it. The
// slot is refilled even for null, because Get dereferences it without a test.
std::unique_ptr<DeviceClock> Set(std::unique_ptr<DeviceClock> clock) {
    auto old = std::move(Slot());
    Slot() = clock ? std::move(clock) : std::make_unique<SystemClock>();
    return old;
}
}  // namespace Clock

}  // namespace engine
