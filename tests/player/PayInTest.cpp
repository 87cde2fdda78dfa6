// Paying into pads: the accelerating 50 Hz pace in 32-bit floats, empty wallets, short pads, overlapping pads, the coin.
#include "PlayerFixture.h"

namespace {

using Payments = std::vector<std::pair<int, int>>;

class PayInTest : public PlayerTest {
protected:
    TestPad* MakePad(const std::string& name, engine::Vector3 pos, int left = 1000000) {
        auto* pad = MakeZone(name, pos)->AddComponent<TestPad>();
        pad->left = left;
        return pad;
    }
};

// Steps are frame numbers: the cook stands on the pad from the start, so step 1 is the entry and payments come from
// the stays. The interval shrinks by 1/600 s a step from 0.14 s to 0.04 s while the bite grows; the figures are
// those of 32-bit arithmetic (64-bit arithmetic pays 10 instead of 9 at step 88).
TEST_F(PayInTest, PaceFromEnteringWithAnUnlimitedWallet) {
    MakeWallet(10000000);
    TestPad* pad = MakePad("Pad", {});
    Character cook = MakeCharacter(true);
    Steps(150);
    const Payments expected = {
        {2, 1},    {9, 1},    {16, 1},   {22, 1},   {28, 1},   {33, 2},   {38, 2},   {42, 3},   {46, 3},
        {50, 3},   {53, 4},   {56, 4},   {59, 4},   {62, 5},   {64, 5},   {66, 5},   {68, 5},   {70, 5},
        {72, 6},   {74, 6},   {76, 7},   {78, 7},   {80, 8},   {82, 8},   {84, 9},   {86, 9},   {88, 9},
        {90, 10},  {92, 10},  {94, 11},  {96, 11},  {98, 12},  {100, 12}, {102, 13}, {104, 13}, {106, 14},
        {108, 14}, {110, 15}, {112, 15}, {114, 16}, {116, 16}, {118, 16}, {120, 17}, {122, 17}, {124, 18},
        {126, 19}, {128, 20}, {130, 21}, {132, 22}, {134, 24}, {136, 25}, {138, 26}, {140, 27}, {142, 28},
        {144, 29}, {146, 30}, {148, 31}, {150, 32}};
    EXPECT_EQ(pad->payments, expected);
    EXPECT_EQ(pad->enters, 1);
    int paid = 0;
    for (const auto& p : pad->payments) paid += p.second;
    EXPECT_EQ(CoinCount::Instance->Count(), 10000000 - paid);
    EXPECT_FLOAT_EQ(cook.player->spedUpUnlockDelay, 0.04f);
}

TEST_F(PayInTest, EmptyWalletPaysNothingWhileTheRateGrows) {
    CoinCount* wallet = MakeWallet(0);
    TestPad* pad = MakePad("Pad", {});
    Character cook = MakeCharacter(true);
    Steps(61);
    EXPECT_TRUE(pad->payments.empty());
    EXPECT_EQ(world.FindFirst<SoundManager>(true), nullptr) << "no sound was asked for";
    EXPECT_EQ(log->Count("Pulse"), 0);
    EXPECT_EQ(log->Count("ShowInterstitial"), 0);
    EXPECT_TRUE(cook.player->isBuying);
    // The timer stayed run out, so the first step with coins pays at once, with the bite grown meanwhile.
    wallet->AddCoins(1000);
    Steps(9);
    EXPECT_EQ(pad->payments, (Payments{{62, 5}, {64, 5}, {66, 5}, {68, 5}, {70, 5}}));
}

TEST_F(PayInTest, ShortPadTakesWhatItNeedsAndStopsThePlayer) {
    MakeWallet(100);
    TestPad* pad = MakePad("Pad", {}, 3);
    Character cook = MakeCharacter(true);
    Steps(1);  // entered
    cook.player->coinsPerFrame = 7.4f;
    Steps(30);
    EXPECT_EQ(pad->payments, (Payments{{2, 3}}));
    EXPECT_EQ(CoinCount::Instance->Count(), 97);
    EXPECT_FALSE(cook.player->isBuying);
}

TEST_F(PayInTest, WalletShorterThanTheBite) {
    MakeWallet(2);
    TestPad* pad = MakePad("Pad", {});
    Character cook = MakeCharacter(true);
    Steps(1);
    cook.player->coinsPerFrame = 7.4f;
    Steps(1);
    EXPECT_EQ(pad->payments, (Payments{{2, 2}}));
    EXPECT_EQ(CoinCount::Instance->Count(), 0);
}

TEST_F(PayInTest, PadWithNothingLeftOrNoWalletTakesNothing) {
    for (int left : {0, -5}) {
        CoinCount* wallet = MakeWallet(100);
        TestPad* pad = MakePad("Pad", {0, 0, 0}, left);
        MakeCharacter(true);
        Steps(20);
        EXPECT_TRUE(pad->payments.empty()) << left;
        EXPECT_EQ(wallet->Count(), 100) << "a negative bite would credit the wallet; left " << left;
        world.DestroyImmediate(&pad->sceneObject());
        world.DestroyImmediate(&wallet->sceneObject());
        world.DestroyImmediate(world.FindObject("MainPlayer"));
    }
    TestPad* pad = MakePad("Pad", {});
    MakeCharacter(true);
    Steps(20);
    EXPECT_TRUE(pad->payments.empty()) << "no wallet in the scene";
}

TEST_F(PayInTest, PadThatCannotTriggerIsNeverPaid) {
    MakeWallet(100);
    TestPad* pad = MakePad("Pad", {});
    pad->canTrigger = false;
    MakeCharacter(true);
    Steps(40);
    EXPECT_TRUE(pad->payments.empty());
    EXPECT_EQ(pad->enters, 0);
}

TEST_F(PayInTest, OverlappingPadsPayTheOneEnteredLast) {
    MakeWallet(100000);
    TestPad* first = MakePad("First", {0, 0, 0});
    TestPad* second = MakePad("Second", {0, 0, 10});
    Character cook = MakeCharacter(true, {0, 0, 0});
    Steps(20);
    const size_t paidToFirst = first->payments.size();
    ASSERT_GT(paidToFirst, 0u);

    // Step into the second pad while still standing in the first.
    second->sceneObject().transform().SetPosition({0, 0, 0.5f});
    Steps(60);
    EXPECT_EQ(second->enters, 1);
    EXPECT_EQ(first->payments.size(), paidToFirst) << "the first pad gets nothing while the second is paid";
    EXPECT_GT(second->payments.size(), 5u);
    EXPECT_EQ(cook.player->buyingFrom.Get(), &second->sceneObject());

    // Leaving the second stops everything, though the cook still stands in the first.
    second->sceneObject().transform().SetPosition({0, 0, 10});
    Steps(1);
    const size_t paidToSecond = second->payments.size();
    Steps(60);
    EXPECT_EQ(second->leaves, 1);
    EXPECT_FALSE(cook.player->isBuying);
    EXPECT_EQ(first->payments.size(), paidToFirst);
    EXPECT_EQ(second->payments.size(), paidToSecond);
}

// Records where the flying coin was when it was destroyed.
class CoinProbe : public engine::Component {
public:
    static inline std::vector<engine::Vector3> landed;
    void OnDestroy() override { landed.push_back(transform().position()); }
};

TEST_F(PayInTest, CoinFliesFromAboveTheCookToTheSpherePointAndVanishes) {
    CoinProbe::landed.clear();
    world.RegisterTemplate("Effects/SpendCoin", [](engine::World&, engine::SceneObject& root) {
        root.AddComponent<CoinProbe>();
        return engine::LoadResult{};
    });
    MakeWallet(100);
    // The pad faces +x (yawed 90 degrees), so its local z is world +x and its local x is world -z.
    auto* zone = world.CreateObject("Pad");
    zone->transform().SetPosition({0, 0, 0});
    zone->transform().SetEulerAngles({0, 90, 0});
    zone->AddComponent<engine::SphereCollider>(2.0f, engine::Vector3(1, 0, 0.5f))->isTrigger = true;
    TestPad* pad = zone->AddComponent<TestPad>();
    pad->left = 1;
    Character cook = MakeCharacter(true, {0.5f, 0, 0});
    cook.player->spendCoinPrefab.path = "Effects/SpendCoin";

    Steps(2);
    ASSERT_EQ(pad->payments.size(), 1u);
    engine::SceneObject* coin = world.FindObject("SpendCoin(Clone)");
    ASSERT_NE(coin, nullptr);
    Steps(20);
    EXPECT_EQ(world.FindObject("SpendCoin(Clone)"), nullptr);
    ASSERT_EQ(CoinProbe::landed.size(), 1u);
    const engine::Vector3 target(0.5f, 0, -1);
    EXPECT_NEAR((CoinProbe::landed[0] - target).magnitude(), 0.0f, 1e-4f);
}

TEST_F(PayInTest, TestModeAddsACoinPerStep) {
    SDKManager::TestMode = true;
    MakeWallet(1000);
    TestPad* pad = MakePad("Pad", {});
    MakeCharacter(true);
    Steps(2);
    // 1 + 1/30 + 1 on the first stay.
    EXPECT_EQ(pad->payments, (Payments{{2, 2}}));
}

}  // namespace
