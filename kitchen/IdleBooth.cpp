// The idle booth's timed coins, the coins earned while away, and emptying it into the wallet or the offer.
#include "kitchen/IdleBooth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flow/LevelManager.h"
#include "flow/SaveKeys.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "shop/RVOfflineCoinsCanvas.h"
#include "ui/TextLabel.h"

namespace {

// Turns elapsed wall-clock time into a pile of coins, both during play and for the time away.
// Setup() restores the stored pile and then adds what was earned since lastCoinAddTime; after that
// OnUpdate() adds single coins as they fall due. AddCoin() puts each coin on the stack and into
// the current coinGroup and saves the new count. When the player walks in, CollectCoins() empties
// the stack and pays out through that group, directly or by way of the video offer.
constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// This is the sign bit, so an encoded time is stored as a negative number.
constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
// The two top bits hold the kind; the rest are the ticks.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
// 9999-12-31 23:59:59.9999999, the last representable moment.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// The local wall-clock fields to seconds since 1970 in UTC, through the machine's time zone.
int64_t LocalToUtcSeconds(const engine::DateTime& t) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0: the year 2000 becomes 100 and March
    // becomes 2.
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative value lets mktime work out whether daylight saving applies at that moment.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

engine::DateTime UtcSecondsToLocal(int64_t seconds) {
    const std::time_t tt = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int LevelNumber() {
    // The manager's number wins; the saved one serves when no manager exists.
    if (LevelManager* lm = LevelManager::Instance.Get()) return lm->LevelNumber();
    return engine::Prefs::GetInt(SaveKeys::LevelNumber, 0);
}

}  // namespace

// Stores UTC ticks in whole seconds, with the kind bit set on top. DecodeTime() masks that bit off
// and converts back to local time, so the two must change together.
std::string IdleBooth::EncodeTime(const engine::DateTime& local) {
    const int64_t ticks = LocalToUtcSeconds(local) * kTicksPerSecond + kUnixEpochTicks;
    return std::to_string(static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalKindBit));
}

std::optional<engine::DateTime> IdleBooth::DecodeTime(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be a number: "12x" parses as 12 but stops before the end and is
    // refused.
    if (ec != std::errc() || ptr != end) {
        engine::Log::Error("IdleBooth: stored time \"" + text + "\" is not a whole number; starting the clock now");
        return std::nullopt;
    }
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(value) & kTicksMask);
    if (ticks > kMaxTicks) {
        engine::Log::Error("IdleBooth: stored time \"" + text + "\" is past the year 9999; starting the clock now");
        return std::nullopt;
    }
    // Floor division: moments before 1970 have negative seconds.
    int64_t since = ticks - kUnixEpochTicks;
    int64_t seconds = since / kTicksPerSecond;
    // C++ division cuts toward zero: -15,000,000 ticks give -1 with a negative remainder, and this
    // step makes it -2.
    if (since % kTicksPerSecond < 0) --seconds;
    return UtcSecondsToLocal(seconds);
}

void IdleBooth::OnCreate() {
    if (ABTestManager::TestingIdleEarnings)
        Setup();
    else
        world().Destroy(&sceneObject());
}

void IdleBooth::OnFocus(bool focused) {
    if (focused) Setup();
}

void IdleBooth::Setup() {
    if (isSetup) return;
    if (Upgradable* pad = upgradable.Get()) {
        pad->SetCustomSavePrefix("IdleBooth");
        // The booth's own rule holds on every level, also from level 5 on where pads otherwise open up to the
        // level number.
        pad->SetCustomMaxUpgradeLevel(LevelNumber() - 2);
    }
    // The pad reads its stored level only in its first frame; the coins restored now must fit that level's cap.
    ApplyLevel(upgradable ? upgradable->StoredUpgradeNum() : 0);
    coinGroup = NewCoinGroup(false);
    if (engine::Prefs::HasKey(LastCoinAddTimeKey)) {
        LoadLastTime();
        const int stored = engine::Prefs::GetInt(NumIdleCoinsKey, 0);
        for (int i = 0; i < stored && CoinCount() < maxCoins; ++i) AddCoin(false);
        AddAwayCoins();
    } else {
        lastCoinAddTime = engine::Clock::Now();
        StoreLastTime();
    }
    isSetup = true;
}

void IdleBooth::UpdateLevelNum() { ApplyLevel(upgradable ? upgradable->currIdx : 0); }

void IdleBooth::ApplyLevel(int idx) {
    auto clamp = [idx](size_t n) { return static_cast<size_t>(std::clamp(idx, 0, static_cast<int>(n) - 1)); };
    if (!maxCoinUpgrades.empty()) maxCoins = maxCoinUpgrades[clamp(maxCoinUpgrades.size())];
    if (!ratePerMinUpgrades.empty()) ratePerMin = ratePerMinUpgrades[clamp(ratePerMinUpgrades.size())];
    UpdateCoinText();
    lvlNum = idx;
}

void IdleBooth::LoadLastTime() {
    const std::string text = engine::Prefs::GetString(LastCoinAddTimeKey, "");
    if (std::optional<engine::DateTime> t = DecodeTime(text)) {
        lastCoinAddTime = *t;
        return;
    }
    // Unreadable: the coins stored on the booth still come back, but nothing is counted for the time away.
    lastCoinAddTime = engine::Clock::Now();
    StoreLastTime();
}

void IdleBooth::StoreLastTime() { engine::Prefs::SetString(LastCoinAddTimeKey, EncodeTime(lastCoinAddTime)); }

int IdleBooth::CoinCount() const { return coinStack ? coinStack->Count() : 0; }

int IdleBooth::StoredCoinCount() const {
    int n = CoinCount();
    for (const auto& h : coinsOut)
        if (h) ++n;
    return n;
}

int IdleBooth::OfferedCoinCount() const {
    if (!offerOpen) return 0;
    int n = 0;
    for (const auto& h : coinsOut)
        if (const Coin* c = h.Get(); c && !c->IsCollected()) ++n;
    return n;
}

void IdleBooth::StoreCoinCount() { engine::Prefs::SetInt(NumIdleCoinsKey, StoredCoinCount()); }

double IdleBooth::MinutesSinceLastCoin() const {
    // Both times pass through UTC, so a summer and a winter time compare by real time elapsed. The
    // result is negative if the clock was set back.
    const int64_t seconds = LocalToUtcSeconds(engine::Clock::Now()) - LocalToUtcSeconds(lastCoinAddTime);
    return static_cast<double>(seconds) / 60.0;
}

void IdleBooth::AddCoin(bool updateLastCoinTime) {
    Stack* stack = coinStack.Get();
    if (!stack || CoinCount() + OfferedCoinCount() >= maxCoins) return;
    engine::SceneObject* original = coinPrefab.Load(world());
    if (!original) {
        engine::Log::Error("IdleBooth '" + name() + "': no coin template \"" + coinPrefab.path + "\"");
        return;
    }
    engine::SceneObject* copy =
        world().Spawn(*original, transform().position(), original->transform().rotation());
    auto* item = copy->GetComponent<StackItem>();
    auto* coin = copy->GetComponent<Coin>();
    if (!item || !coin || !stack->AddItem(item)) {
        engine::Log::Error("IdleBooth '" + name() + "': the coin template needs a StackItem and a Coin");
        world().Destroy(copy);
        return;
    }
    if (updateLastCoinTime) {
        lastCoinAddTime = engine::Clock::Now();
        StoreLastTime();
    }
    StoreCoinCount();
    UpdateCoinText();
    if (CoinGroup* group = coinGroup.Get()) {
        coin->coinGroup = group;
        group->AddCoin(coin);
    }
}

void IdleBooth::AddAwayCoins() {
    // Ties go to the even neighbour, as the default rounding mode does.
    const double earned = std::nearbyint(MinutesSinceLastCoin() * static_cast<double>(ratePerMin));
    const int n = earned > 0 ? static_cast<int>(std::min(earned, static_cast<double>(maxCoins))) : 0;
    for (int i = 0; i < n && CoinCount() + OfferedCoinCount() < maxCoins; ++i) AddCoin(false);
}

void IdleBooth::UpdateCoinText() {
    if (TextLabel* label = currCoinText.Get())
        label->SetText(std::to_string(CoinCount()) + "/" + std::to_string(maxCoins));
}

void IdleBooth::OnUpdate() {
    if (offerOpen) {
        const CoinGroup* group = offeredGroup.Get();
        const RVOfflineCoinsCanvas* offer = RVOfflineCoinsCanvas::Instance.Get();
        const bool onOffer =
            group && !group->IsCollected() && offer && offer->showing && offer->coinGroup.Get() == group;
        if (!onOffer) TakeBackOffer();
    }
    // Coins leave the store's count only once they have landed in the wallet (or left the booth some other way),
    // so a game that ends while they are on offer or in flight finds them on the booth again.
    std::erase_if(coinsOut, [](const engine::Handle<Coin>& h) { return !h; });
    if (coinStack && engine::Prefs::GetInt(NumIdleCoinsKey, 0) != StoredCoinCount()) {
        StoreCoinCount();
        UpdateCoinText();
    }
    if (MinutesSinceLastCoin() * static_cast<double>(ratePerMin) > 1.0 && CoinCount() + OfferedCoinCount() < maxCoins)
        AddCoin(true);
    if (upgradable && lvlNum != upgradable->currIdx) UpdateLevelNum();
}

void IdleBooth::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player") || !other.GetComponent<MainPlayer>()) return;
    CollectCoins();
}

void IdleBooth::CollectCoins() {
    Stack* stack = coinStack.Get();
    CoinGroup* group = coinGroup.Get();
    if (stack && group && stack->Count() > 0) {
        // The coins stay where they are, still in the pile; only the booth lets go of them. The store keeps
        // counting them until they land.
        while (StackItem* item = stack->RemoveTopItem())
            if (Coin* c = item->GetComponent<Coin>()) coinsOut.emplace_back(c);
        RVOfflineCoinsCanvas* offer = RVOfflineCoinsCanvas::Instance.Get();
        if (offer && platform::Services::Instance().kit->RewardedVideoAvailable(OfferPlacement)) offer->ShowUI(group);
        if (offer && offer->showing && offer->coinGroup.Get() == group) {
            offerOpen = true;
            offeredGroup = group;
        } else {
            group->CollectAll(1);
        }
        StoreCoinCount();
    }
    UpdateCoinText();
    coinGroup = NewCoinGroup(true);
}

// Also runs once the offer has paid its pile: then every coin is on its way to the wallet and none comes back.
void IdleBooth::TakeBackOffer() {
    offerOpen = false;
    CoinGroup* old = offeredGroup.Get();
    offeredGroup.Reset();
    CoinGroup* current = coinGroup.Get();
    Stack* stack = coinStack.Get();
    for (auto it = coinsOut.begin(); it != coinsOut.end();) {
        Coin* c = it->Get();
        // Coins already flying stay counted until they land.
        if (!c || c->IsCollected()) {
            ++it;
            continue;
        }
        auto* item = c->GetComponent<StackItem>();
        if (stack && item && stack->AddItem(item)) {
            c->coinGroup = current;
            if (current) current->AddCoin(c);
            it = coinsOut.erase(it);
        } else {
            // No room on the stack: paid plainly rather than left lying where nothing can pick it up.
            c->Collect(true);
            ++it;
        }
    }
    if (old) {
        old->coins.clear();
        world().Destroy(&old->sceneObject());
    }
    StoreCoinCount();
    UpdateCoinText();
}

CoinGroup* IdleBooth::NewCoinGroup(bool destroyAfterCollect) {
    engine::SceneObject* obj = world().CreateObject("CoinGroup");
    auto* group = obj->AddComponent<CoinGroup>();
    group->rewardedMultiplier = true;
    group->destroyAfterCollect = destroyAfterCollect;
    return group;
}
