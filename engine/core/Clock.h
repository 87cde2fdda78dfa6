// The device's local date and time behind an interface, so offers that span days can be tested.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Seconds since 1970-01-01 00:00 in local time, treating the local calendar as if it had no zone shifts.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    // Days since 1970-01-01 of this local date.
    int64_t DayNumber() const { return ToSeconds() / 86400; }
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
    static bool Parse(const std::string& text, DateTime& out);
    bool operator==(const DateTime&) const = default;
};

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock : public DeviceClock {
public:
    DateTime Now() const override;
};

// A clock a test sets and moves.
class ManualClock : public DeviceClock {
public:
    explicit ManualClock(DateTime start = {2026, 1, 1, 12, 0, 0}) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void AddSeconds(int64_t s) { now_ = DateTime::FromSeconds(now_.ToSeconds() + s); }

private:
    DateTime now_;
};

namespace Clock {
const DeviceClock& Get();
std::unique_ptr<DeviceClock> Set(std::unique_ptr<DeviceClock> clock);  // null restores the system clock
inline DateTime Now() { return Get().Now(); }
}  // namespace Clock

}  // namespace engine
