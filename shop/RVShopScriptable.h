// The data of the daily video offer: gems per video, the wait between uses, and the last use, stored under PrefID.
// It is shared data: every component naming the same PrefID sees one last use, read from the store once per
// process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

class RVShopScriptable : public engine::Component {
public:
    std::string PrefID = "DailyRVShop";
    int GemsAmount = 30;
    int DelayHours = 8;

    // Reads the last use once per PrefID per process. Empty, garbage or out-of-range text means one day ago (the
    // offer is available at once); a last use later than now (a clock set back) counts as now, so the wait never
    // grows past DelayHours.
    void Init();
    bool Available() const;
    // Seconds left until the offer is available; 0 or less when it is.
    int64_t SecondsLeft() const;
    engine::DateTime LastBuy() const;
    // Stored at once.
    void SetLastBuy(engine::DateTime t);
    bool initialized() const;

    // The stored text form: the packed 64-bit date (100 ns ticks since 0001-01-01 in the low 62 bits, kind "local"
    // in the top two) as a decimal string.
    static std::string Pack(engine::DateTime t);
    static std::optional<engine::DateTime> Unpack(const std::string& text);
    // Forgets every shared last use (a new process).
    static void ResetForTests();

    // One last use per PrefID.
    struct Shared;

private:
    Shared& State() const;
};
