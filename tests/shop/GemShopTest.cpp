// The gem shop panel: when a lack of gems may open it, its slide, its no-ads group, the native ad and the closing
// interstitial; and one shop for the whole run.
#include "ShopFixture.h"

#include "engine/ui/Text.h"
#include "shop/NoAdsManager.h"
#include "shop/ShopUI.h"

namespace {

// Fixture for the gem shop. SetUp builds the popup, its no-ads group, the shop and the tip
// overlay, and each test drives the shop through `shop` and reads the result from `panel`, `noAds`
// and `tip`.
class GemShopTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        world->BeginBatch();
        panel = MakePanel("ShopPopup");
        noAds = world->CreateObject("NoAds", &panel.popup->transform());
        panel.popup->AddComponent<ShopUI>()->noAdsGroup = noAds;
        shop = world->CreateObject("ShopManager")->AddComponent<ShopManager>();
        shop->popup = panel.popup;
        world->EndBatch();
        // The overlay that shows the short tips.
        engine::SceneObject* overlay = world->CreateObject("Overlay");
        engine::SceneObject* tipObj = world->CreateObject("Tip", &overlay->transform());
        auto* canvas = overlay->AddComponent<OvelCanvas>();
        canvas->objTips = tipObj;
        canvas->txtTips = tipObj->AddComponent<engine::Text>();
        // The test installs the overlay as the shared instance itself, because the tests read the
        // shortage message from this canvas's text.
        OvelCanvas::Instance = canvas;
        tip = canvas->txtTips.Get();
        Frames(1);
    }

    Panel panel;
    engine::SceneObject* noAds = nullptr;
    ShopManager* shop = nullptr;
    engine::Text* tip = nullptr;
};

TEST_F(GemShopTest, ALackOfGemsOpensTheShopOnlyWhenAFreeGemsVideoCanBeOffered) {
    EXPECT_FALSE(panel.popup->activeSelf()) << "hidden before the first frame";
    channel->answers.loaded["shop_mfzs"] = false;
    shop->ShowUI(false);
    EXPECT_FALSE(panel.popup->activeSelf());
    shop->ShowUI(true);
    EXPECT_TRUE(panel.popup->activeSelf()) << "the shop button always opens it";
    // The counterpart of the button opening has to be closed and slid out first, otherwise the
    // check after NotEnoughGems would pass on a popup that was still open.
    shop->HideUI();
    Seconds(1);

    channel->answers.loaded["shop_mfzs"] = true;
    ShopManager::NotEnoughGems();
    EXPECT_TRUE(panel.popup->activeSelf());
    EXPECT_EQ(tip->text, "钻石不足！");
}

TEST_F(GemShopTest, OpeningSlidesUpShowsTheNativeAdAndFollowsTheNoAdsFlag) {
    shop->ShowUI(true);
    // The panel takes no input while it slides. Half a second and one frame later it rests at {0,
    // 0} and becomes interactable.
    EXPECT_FALSE(panel.group->interactable);
    EXPECT_TRUE(noAds->activeSelf());
    EXPECT_EQ(log->Count("OpenAdInRect"), 1) << "the native ad";
    Seconds(0.5f);
    Frames(1);
    EXPECT_EQ(panel.rect->anchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_TRUE(panel.group->interactable);

    shop->HideUI();
    Seconds(0.5f);
    Frames(1);
    EXPECT_FALSE(panel.popup->activeSelf());
    EXPECT_EQ(panel.rect->anchoredPosition(), (engine::Vector2{0, -1800}));
    EXPECT_EQ(Opens("activity_win"), 1) << "one interstitial per panel on a channel other than oppo";

    // Opens counts over the whole test, so the 1 expected at the end is the first closing's
    // interstitial, and the second closing must add none.
    NoAdsManager::RemoveAds();
    shop->ShowUI(true);
    EXPECT_FALSE(noAds->activeSelf());
    shop->HideUI();
    Seconds(1);
    EXPECT_EQ(Opens("activity_win"), 1) << "no interstitial once no-ads is owned";
}

TEST_F(GemShopTest, NoClosingInterstitialWithinFifteenSecondsOfAFreeGemsVideo) {
    // Only the fact that a free-gems video was shown matters, so the callback ignores the result.
    // The shop closes 5 s later, well inside the fifteen.
    kit->ShowRewardedVideo([](bool) {}, "shop_mfzs");
    shop->ShowUI(true);
    Seconds(5);
    shop->HideUI();
    Seconds(1);
    EXPECT_EQ(Opens("activity_win"), 0);
}

TEST_F(GemShopTest, TheVipOfferShortOfGemsOpensTheShopAndKeepsItsPile) {
    RegisterCoinCard();
    // The player stands far from the pile, about 31.6 units, so he cannot collect it by touch and
    // the last check depends on the purchase alone.
    MakePlayer({0, 0, -30});
    auto* offer = world->CreateObject("RVCoinsUI")->AddComponent<RVCoinsUIManager>();
    CoinGroup* pile = MakePile({40}, nullptr, {10, 0, 0});
    offer->ShowUI(pile, nullptr);
    offer->BuyWithGems();
    EXPECT_TRUE(panel.popup->activeSelf());
    EXPECT_EQ(tip->text, "钻石不足！");
    EXPECT_FALSE(pile->IsCollected());
}

TEST_F(GemShopTest, OneShopForTheRunAndBottomPanelsAreListedOnce) {
    // A handle is used because the second shop removes itself: the handle then reads as empty,
    // where a raw pointer would dangle.
    engine::Handle<ShopManager> second(world->CreateObject("Second")->AddComponent<ShopManager>());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ShopManager::Instance.Get(), shop);

    engine::SceneObject* skins = world->CreateObject("Skins");
    shop->AddObjBottom(skins);
    // Adding the same object twice or adding null leaves one entry, and removing an object that is
    // already gone does nothing, so callers need not track what they registered.
    shop->AddObjBottom(skins);
    shop->AddObjBottom(nullptr);
    EXPECT_EQ(shop->listObjBottom.size(), 1u);
    shop->RemoveObjBottom(skins);
    shop->RemoveObjBottom(skins);
    EXPECT_TRUE(shop->listObjBottom.empty());
}

}  // namespace

namespace {

TEST_F(GemShopTest, ClosingAShopThatIsNotOpenAndOpeningItTwiceRequestNothingMore) {
    channel->answers.channelName = "vivo";
    shop->HideUI();
    Seconds(1);
    EXPECT_EQ(log->Count("CloseAd"), 0) << "no native ad of its own to close";
    EXPECT_EQ(Opens("activity_win"), 0) << "no closing interstitial for a shop never opened";

    shop->ShowUI(true);
    // The second call arrives while the panel is still sliding in, and must not request the native
    // ad again.
    shop->ShowUI(true);
    EXPECT_EQ(log->Count("OpenAdInRect"), 1) << "one native ad for one opening";
    Seconds(0.6f);
    shop->HideUI();
    // Likewise the second hide falls into the running slide-out. One opening therefore gives one
    // CloseAd and one interstitial.
    shop->HideUI();
    Seconds(1);
    EXPECT_EQ(log->Count("CloseAd"), 1);
    EXPECT_EQ(Opens("activity_win"), 1) << "one closing interstitial";
}

}  // namespace
