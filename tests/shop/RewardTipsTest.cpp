// The reward tip: the record per placement, the play-again bonus, the two-second close, the mini-video hand-over
// and the icon flight's start.
#include "ShopFixture.h"

#include "engine/ui/Image.h"
#include "engine/view/Sprite.h"

namespace {

// Every field of RewardTips is filled by hand, so a test can call Show directly or go through the
// ad service and then read the groups, labels and pictures, as well as the origin and target of
// the last flight.
class RewardTipsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        world->BeginBatch();
        engine::SceneObject* root = world->CreateObject("RewardTips");
        popup = world->CreateObject("Popup", &root->transform());
        normal = world->CreateObject("Normal", &popup->transform());
        bonus = world->CreateObject("Bonus", &popup->transform());
        des = Label(popup, "Des");
        // Index 0 belongs to the normal group and index 1 to the bonus group. The labels, the
        // pictures and the fields of RewardTips all keep this order.
        nums = {Label(normal, "Num0"), Label(bonus, "Num1")};
        images = {world->CreateObject("Img0", &normal->transform())->AddComponent<engine::Image>(),
                  world->CreateObject("Img1", &bonus->transform())->AddComponent<engine::Image>()};
        close = world->CreateObject("Close", &popup->transform())->AddComponent<engine::Button>();
        // The origins and targets hang under the root and not under the popup, so hiding the popup
        // does not deactivate them.
        from0 = world->CreateObject("From0", &root->transform())->AddComponent<engine::RectTransform>();
        from1 = world->CreateObject("From1", &root->transform())->AddComponent<engine::RectTransform>();
        coinTarget = world->CreateObject("CoinTarget", &root->transform())->AddComponent<engine::RectTransform>();
        gemTarget = world->CreateObject("GemTarget", &root->transform())->AddComponent<engine::RectTransform>();
        tips = root->AddComponent<RewardTips>();
        tips->popup = popup;
        tips->objNormal = normal;
        tips->objBonus = bonus;
        tips->txtDes = des;
        tips->txtNums = {nums[0], nums[1]};
        tips->imgType = {images[0], images[1]};
        tips->spGem = gem;
        tips->spGold = gold;
        tips->btnClose = close;
        tips->animOriginal = {from0, from1};
        tips->animCoinTarget = coinTarget;
        tips->animGemTarget = gemTarget;
        // A row holds the placement, whether it pays gems, the bonus amount, the text and the
        // animation flag. The third has an amount of 0, to test a bonus that grants nothing.
        tips->adTypeDatas = {{"shop_mfzs", true, 20, "Gems for you", false},
                             {"gift_mfzs", false, 50, "Coins for you", true},
                             {"box_mfzs", false, 0, "Tripled", false}};
        world->EndBatch();
        Frames(1);
    }

    engine::SceneObject* popup = nullptr;
    engine::SceneObject* normal = nullptr;
    engine::SceneObject* bonus = nullptr;
    TextLabel* des = nullptr;
    std::vector<TextLabel*> nums;
    std::vector<engine::Image*> images;
    engine::Button* close = nullptr;
    engine::RectTransform *from0 = nullptr, *from1 = nullptr, *coinTarget = nullptr, *gemTarget = nullptr;
    // Two separate empty sprites are enough, because the tests compare the shared pointers and
    // never look at the pictures.
    std::shared_ptr<const engine::Sprite> gem = std::make_shared<engine::Sprite>();
    std::shared_ptr<const engine::Sprite> gold = std::make_shared<engine::Sprite>();
    RewardTips* tips = nullptr;
};

TEST_F(RewardTipsTest, APlacementsRecordDecidesTheTextAndTheBonusGrant) {
    CoinCount* wallet = MakeWallet();
    struct Case {
        const char* name;
        const char* adType;
        bool hasBonus;
        bool shown;
        int gems, coins;
        const char* bonusLabel;
    };
    const Case cases[] = {
        {"no record, bonus flag", "fast_mfzs", true, false, 0, 0, ""},
        {"gems with the bonus flag", "shop_mfzs", true, true, 20, 0, "20"},
        {"gems without it", "shop_mfzs", false, true, 0, 0, ""},
        {"coins with the bonus flag", "gift_mfzs", true, true, 0, 50, "50"},
        {"a bonus of 0 grants nothing", "box_mfzs", true, true, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the tip of the row before makes an active popup mean that this row's Show opened
        // it.
        tips->Hide();
        // A row without the bonus does not write this label, so an amount left from an earlier row
        // would otherwise be read as its own.
        nums[1]->SetText("");
        // Grants add up over the rows: the 20 gems of the second row are still there in the third,
        // so only the differences are compared.
        const int gemsBefore = Gems();
        const int coinsBefore = wallet->Count();
        tips->Show(c.hasBonus, c.adType);
        EXPECT_EQ(popup->activeSelf(), c.shown);
        EXPECT_EQ(Gems() - gemsBefore, c.gems);
        EXPECT_EQ(wallet->Count() - coinsBefore, c.coins);
        // When no tip was shown there is nothing to check in its groups.
        if (!c.shown) continue;
        EXPECT_EQ(bonus->activeSelf(), c.hasBonus);
        EXPECT_FALSE(nums[0]->sceneObject().activeSelf());
        EXPECT_EQ(nums[1]->text, c.bonusLabel);
        if (c.hasBonus) {
            // The placement is turned into a std::string because comparing two const char* would
            // compare addresses instead of text.
            EXPECT_EQ(images[1]->sprite, std::string(c.adType) == "shop_mfzs" ? gem : gold);
        }
    }
    EXPECT_EQ(des->text, "Tripled");
}

TEST_F(RewardTipsTest, AWatchedVideoThroughTheAdServiceConfirmsItAndPaysThePlayAgainBonus) {
    channel->answers.defaultResult = {platform::AdResult::Success, true};
    bool rewarded = false;
    // Show is never called here; the ad service opens the tip itself after a successful video. It
    // does so with the bonus flag, which is why the 20 gems arrive.
    kit->ShowRewardedVideo([&](bool watched) { rewarded = watched; }, "shop_mfzs");
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(des->text, "Gems for you");
    EXPECT_EQ(Gems(), 20);

    // The second value stays true, so the missing tip and grant come from the failed result alone.
    channel->answers.defaultResult = {platform::AdResult::Failed, true};
    // The first tip is closed first, or the popup would still be active and hide what the failed
    // video did.
    tips->Hide();
    kit->ShowRewardedVideo([](bool) {}, "shop_mfzs");
    EXPECT_FALSE(popup->activeSelf()) << "no tip for a failed video";
    EXPECT_EQ(Gems(), 20);
}

TEST_F(RewardTipsTest, ItClosesAfterTwoSecondsAndASecondShowStartsTheCountAgain) {
    tips->Show(false, "shop_mfzs");
    Seconds(1.5f);
    EXPECT_TRUE(popup->activeSelf());
    tips->Show(false, "gift_mfzs");
    // 1.5 + 1.75 = 3.25 s after the first Show, so a close left over from it would have fired by
    // now. Another 0.5 s makes 2.25 s after the second Show, past its two seconds.
    Seconds(1.75f);
    EXPECT_TRUE(popup->activeSelf()) << "3.25 s after the first, 1.75 s after the second";
    Seconds(0.5f);
    EXPECT_FALSE(popup->activeSelf());
    // The close button closes it at once.
    tips->Show(false, "shop_mfzs");
    close->Click();
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(RewardTipsTest, TheMiniVideoItHidDuringEveryShowIsTheOneItRestores) {
    // The flag is static and belongs to no object of this fixture, so each half of the test sets
    // it before calling Show.
    OvelCanvas::IsShowingMiniVideo = true;
    tips->Show(false, "shop_mfzs");
    EXPECT_FALSE(OvelCanvas::IsShowingMiniVideo);
    EXPECT_GE(log->Count("CloseAd"), 1);
    EXPECT_TRUE(tips->WillRestoreMiniVideo());
    // A second tip while open sees the mini-video hidden, by the first tip; it must still come back.
    tips->Show(false, "gift_mfzs");
    // Show must not simply copy the current flag each time: it is already false here, and copying
    // it would forget that the mini-video has to return.
    EXPECT_TRUE(tips->WillRestoreMiniVideo());
    tips->Hide();
    // Hide uses up the promise to restore, so it cannot carry over to a later tip.
    EXPECT_FALSE(tips->WillRestoreMiniVideo());

    OvelCanvas::IsShowingMiniVideo = false;
    tips->Show(false, "shop_mfzs");
    EXPECT_FALSE(tips->WillRestoreMiniVideo()) << "stays hidden if it was not showing";
}

TEST_F(RewardTipsTest, TheExplicitFormShowsTheAmountsGrantsNothingAndFliesToItsCurrency) {
    // Unlike the form that takes a placement, this one needs no record: the amounts come straight
    // from the arguments, the text is hidden, and the gem count stays at 0.
    tips->Show(true, true, 30, 10);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_TRUE(bonus->activeSelf());
    EXPECT_FALSE(des->sceneObject().activeSelf());
    EXPECT_EQ(nums[0]->text, "30");
    EXPECT_EQ(nums[1]->text, "10");
    EXPECT_EQ(images[0]->sprite, gem);
    EXPECT_EQ(tips->lastAnimationTo.Get(), gemTarget);
    // Both origins are active in this fixture, so the second one is chosen.
    EXPECT_EQ(tips->lastAnimationFrom.Get(), from1);

    tips->Show(false, false, 0, 0);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_FALSE(bonus->activeSelf());
    // The flight's target is still set to the coin one although both groups are hidden, so
    // choosing the currency does not depend on an amount being shown.
    EXPECT_EQ(tips->lastAnimationTo.Get(), coinTarget);
}

TEST_F(RewardTipsTest, IconsStartFromTheSecondOriginElseTheFirstAndNeedATarget) {
    struct Case {
        const char* name;
        bool first, second;
        bool withTarget;
        engine::RectTransform* expected;
    };
    const Case cases[] = {
        {"both active", true, true, true, from1},
        {"only the first", true, false, true, from0},
        {"none active", false, false, true, nullptr},
        {"no target", true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        from0->sceneObject().SetActive(c.first);
        from1->sceneObject().SetActive(c.second);
        const int before = tips->animationsPlayed;
        // A row that plays nothing leaves this field untouched, so without the reset it would
        // still hold the origin of the row before.
        tips->lastAnimationFrom.Reset();
        tips->PlayGemsAnimation(c.withTarget ? coinTarget : nullptr, 5, false);
        // The counter runs on through all rows, so each row checks only its own step: 1 when an
        // origin and a target exist, otherwise 0.
        EXPECT_EQ(tips->animationsPlayed - before, c.expected ? 1 : 0);
        EXPECT_EQ(tips->lastAnimationFrom.Get(), c.expected);
    }
    // The last row played nothing and left lastAnimationFrom empty, so no reset is needed before
    // checking that an empty list of origins starts no flight.
    tips->animOriginal.clear();
    tips->PlayGemsAnimation(coinTarget, 5, false);
    EXPECT_FALSE(tips->lastAnimationFrom);
}

}  // namespace
