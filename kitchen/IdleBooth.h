// The idle booth: coins pile up on it over wall-clock time, also while the game is closed, up to a cap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"

class Stack;
class Upgradable;
class Coin;
class CoinGroup;
class TextLabel;

class IdleBooth : public engine::Component {
public:
    // Global keys: the booth is the same in every restaurant.
    static constexpr const char* LastCoinAddTimeKey = "lastCoinAddTime";
    static constexpr const char* NumIdleCoinsKey = "numIdleCoins";
    // The offer that can triple the booth's coins.
    static constexpr const char* OfferPlacement = "box_mfzs";

    engine::Handle<Stack> coinStack;
    engine::Handle<Upgradable> upgradable;
    int maxCoins = 25;
    float ratePerMin = 0.5f;
    engine::DateTime lastCoinAddTime;
    engine::TemplateRef coinPrefab;
    int lvlNum = 0;
    std::vector<int> maxCoinUpgrades;
    std::vector<float> ratePerMinUpgrades;
    engine::Handle<TextLabel> currCoinText;
    bool isSetup = false;
    engine::Handle<CoinGroup> coinGroup;

    // Runs once.
    void Setup();
    void UpdateLevelNum();
    void LoadLastTime();
    void AddCoin(bool updateLastCoinTime);
    void AddAwayCoins();
    void UpdateCoinText();
    void CollectCoins();

    // Coins lying on the booth's stack.
    int CoinCount() const;
    // The coins the booth answers for in the store: those on its stack, those out on the offer, and those flying
    // into the wallet that have not landed yet.
    int StoredCoinCount() const;
    // Wall-clock minutes from lastCoinAddTime to now (negative when the clock was put back).
    double MinutesSinceLastCoin() const;

    // The stored form of a moment: the decimal text of a signed 64-bit value holding the moment in UTC as 100-ns
    // ticks since 0001-01-01 00:00, with bit 63 set to mark a local time (so the text is negative).
    static std::string EncodeTime(const engine::DateTime& local);
    // Null (and a log line) for text that is not such a value or names a moment outside years 1 to 9999.
    static std::optional<engine::DateTime> DecodeTime(const std::string& text);

    void OnCreate() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    CoinGroup* NewCoinGroup(bool destroyAfterCollect);
    void StoreLastTime();
    void ApplyLevel(int idx);
    // Coins out on the offer that it has not paid: they still take room on the booth.
    int OfferedCoinCount() const;
    // The offer closed without paying (a failed or skipped video): its coins go back onto the booth.
    void TakeBackOffer();
    void StoreCoinCount();

    // Coins taken off the stack and not yet credited; the pile the offer holds, while it holds one.
    std::vector<engine::Handle<Coin>> coinsOut;
    engine::Handle<CoinGroup> offeredGroup;
    bool offerOpen = false;
};
