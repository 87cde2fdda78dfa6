// The daily video offer's last use: its packed stored form, the once-per-process read and the 8-hour wait.
#include "shop/RVShopScriptable.h"

#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {
// Seconds from 0001-01-01 to 1970-01-01, and the tick range a date can take (0001-01-01 to 9999-12-31 23:59:59).
constexpr int64_t EpochOffsetSeconds = 62135596800LL;
// One tick is 100 nanoseconds.
constexpr int64_t TicksPerSecond = 10000000LL;
constexpr int64_t MaxTicks = 3155378975999999999LL;
// The low 62 bits carry the ticks and the top two the kind, so masking separates them.
constexpr uint64_t TicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr uint64_t LocalKind = 2ULL << 62;
}  // namespace

struct RVShopScriptable::Shared {
    bool _initialized = false;
    engine::DateTime _lastBuy;
};

namespace {
// Built on first use. Map entries keep their address when others are added, so a reference from
// State stays valid until the map is cleared.
std::map<std::string, RVShopScriptable::Shared>& AllShared() {
    static std::map<std::string, RVShopScriptable::Shared> all;
    return all;
}
}  // namespace

// Objects with the same PrefID share one entry; an unknown PrefID gets a fresh, uninitialized one.
RVShopScriptable::Shared& RVShopScriptable::State() const { return AllShared()[PrefID]; }

// Forgets only the memory copy; the stored text stays, and the next Init reads it again.
void RVShopScriptable::ResetForTests() { AllShared().clear(); }

bool RVShopScriptable::initialized() const { return State()._initialized; }

// The kind sets the top bit, so the text is a negative number: 1970-01-01 has 621355968000000000
// ticks and is written as -8602016068854775808.
std::string RVShopScriptable::Pack(engine::DateTime t) {
    const int64_t ticks = (t.ToSeconds() + EpochOffsetSeconds) * TicksPerSecond;
    const uint64_t packed = (static_cast<uint64_t>(ticks) & TicksMask) | LocalKind;
    return std::to_string(static_cast<int64_t>(packed));
}

// The whole text must be one number: "12x" or a leading space gives nullopt. The kind bits are
// dropped unread, and fractions of a second are lost in the division.
std::optional<engine::DateTime> RVShopScriptable::Unpack(const std::string& text) {
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, packed);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    const auto ticks = static_cast<int64_t>(static_cast<uint64_t>(packed) & TicksMask);
    if (ticks > MaxTicks) return std::nullopt;
    return engine::DateTime::FromSeconds(ticks / TicksPerSecond - EpochOffsetSeconds);
}

void RVShopScriptable::Init() {
    Shared& s = State();
    if (s._initialized) return;
    s._initialized = true;
    const engine::DateTime now = engine::Clock::Now();
    const std::string stored = engine::Prefs::GetString(PrefID, "");
    if (std::optional<engine::DateTime> t = Unpack(stored)) {
        // A last use in the future, as after the clock was set back, is cut to now, so the wait
        // never exceeds DelayHours.
        s._lastBuy = t->ToSeconds() > now.ToSeconds() ? now : *t;
    } else {
        if (!stored.empty())
            engine::Log::Warning("RVShopScriptable '" + PrefID + "': stored last use '" + stored +
                                 "' is not a date; the offer is available");
        // A day ago is past the 8-hour wait: 28800 - 86400 leaves -57600 seconds, so the offer is
        // open.
        s._lastBuy = engine::DateTime::FromSeconds(now.ToSeconds() - 86400);
    }
}

engine::DateTime RVShopScriptable::LastBuy() const { return State()._lastBuy; }

void RVShopScriptable::SetLastBuy(engine::DateTime t) {
    Shared& s = State();
    // Makes a later Init return early and keep this time.
    s._initialized = true;
    s._lastBuy = t;
    engine::Prefs::SetString(PrefID, Pack(t));
}

// Used three hours ago, 28800 - 10800 = 18000 seconds remain; once the wait is over the result
// goes negative.
int64_t RVShopScriptable::SecondsLeft() const {
    return LastBuy().ToSeconds() + int64_t{DelayHours} * 3600 - engine::Clock::Now().ToSeconds();
}

bool RVShopScriptable::Available() const { return SecondsLeft() <= 0; }
