// The shop's panels from content: the authored fields and bands arrive, and buttons bound by name reach their
// panel.
#include "ShopFixture.h"

#include "engine/content/Content.h"
#include "engine/ui/UiTypes.h"
#include "flow/FlowContentTypes.h"

namespace {

// The JSON names components, fields and methods by string, so both sets of types are registered in
// SetUp, before a test loads a template. Each test then spawns a copy and checks it through its
// real components.
class ShopContentTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        engine::RegisterUiTypes();
        RegisterFlowContentTypes();
    }
};

TEST_F(ShopContentTest, TheCarryOverPanelLoadsItsBandsAndItsCloseButton) {
    // References are paths that begin with the root's own name. The root's component points to
    // children written further down in the same text, and the close button points back up to the
    // root by object, component and method name.
    const char* json = R"({"root": {
        "name": "CoinInherit",
        "components": [{"type": "CoinInheritCanvas", "fields": {
            "popup": "CoinInherit/Popup", "coinReward": "CoinInherit/Popup/Reward",
            "rvButton": "CoinInherit/Popup/RV",
            "allotStartCoins": [
                {"minSaveCount": 0, "maxSaveCount": 200, "randomMinCount": 50, "randomMaxCount": 100},
                {"minSaveCount": 201, "maxSaveCount": 500, "randomMinCount": 150, "randomMaxCount": 300}]}}],
        "children": [{"name": "Popup", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
            "children": [
                {"name": "Reward", "components": [{"type": "Text"}, {"type": "TextLabel"}]},
                {"name": "RV", "components": [{"type": "Button"}]},
                {"name": "Close", "components": [{"type": "Button", "fields": {"onClick": [
                    {"target": "CoinInherit", "component": "CoinInheritCanvas", "method": "Close"}]}}]}]}]
    }})";
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "UI/CoinInherit", json);
    // An assert is used because the lines below dereference the loaded template; a failed load
    // stops here and prints the loader's error.
    ASSERT_TRUE(r.ok) << r.error;
    // The count is stored before the spawn because the canvas begins its wait when the copy comes
    // to life.
    engine::Prefs::SetInt("LastLevelCoins", 450);
    engine::SceneObject* copy = world->Spawn(*world->LoadTemplate("UI/CoinInherit"));
    auto* canvas = copy->GetComponent<CoinInheritCanvas>();
    ASSERT_NE(canvas, nullptr);
    // Comparing whole records catches a lost band as well as two fields that were swapped, such as
    // maxSaveCount and randomMinCount.
    EXPECT_EQ(canvas->allotStartCoins,
              (std::vector<AllotStartCoins>{{0, 200, 50, 100}, {201, 500, 150, 300}}));
    engine::SceneObject* popup = copy->FindChild("Popup");
    // The field must hold the popup of this spawned copy, so the path has to resolve inside the
    // copy.
    EXPECT_EQ(canvas->popup.Get(), popup);
    Seconds(1);
    ASSERT_TRUE(canvas->showing);
    // No random value is scripted here, so only the range can be checked: 450 picks the second
    // band, 150 to 300.
    EXPECT_GE(canvas->GetCoins, 150);
    EXPECT_LE(canvas->GetCoins, 300);
    // Clicking the real button, instead of calling Close, is what proves that the binding by name
    // was resolved.
    popup->FindChild("Close")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(canvas->showing);
}

TEST_F(ShopContentTest, TheVipOfferAndTheTipLoadTheirFieldsAndRecords) {
    // The offer's coinCardPrefab names Coins/Card, so the card is registered before the template
    // that refers to it is loaded.
    RegisterCoinCard();
    // txtNums lists the same label twice on purpose: the size of 2 checked below shows that an
    // array keeps its duplicates.
    const char* json = R"({"root": {
        "name": "Offers",
        "components": [
            {"type": "RVCoinsUIManager", "fields": {"popup": "Offers/Vip", "rvButton": "Offers/Vip/RV",
                "coinCountText": "Offers/Vip/Count", "multipliedCoinCountText": "Offers/Vip/Multiplied",
                "coinCardPrefab": "Coins/Card"}},
            {"type": "RewardTips", "fields": {"popup": "Offers/Tip", "txtDes": "Offers/Tip/Des",
                "txtNums": ["Offers/Tip/Des", "Offers/Tip/Des"],
                "adTypeDatas": [{"adType": "shop_mfzs", "isGem": true, "count": 20, "des": "钻石", "hasAnim": true}]}}],
        "children": [
            {"name": "Vip", "components": [{"type": "RectTransform"}], "children": [
                {"name": "RV", "components": [{"type": "Button"}]},
                {"name": "Count", "components": [{"type": "TextLabel"}]},
                {"name": "Multiplied", "components": [{"type": "TextLabel"}]},
                {"name": "Free", "components": [{"type": "Button", "fields": {"onClick": [
                    {"target": "Offers", "component": "RVCoinsUIManager", "method": "BuyFree"}]}}]}]},
            {"name": "Tip", "children": [{"name": "Des", "components": [{"type": "TextLabel"}]}]}]
    }})";
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "UI/Offers", json);
    ASSERT_TRUE(r.ok) << r.error;
    engine::SceneObject* copy = world->Spawn(*world->LoadTemplate("UI/Offers"));
    auto* offer = copy->GetComponent<RVCoinsUIManager>();
    auto* tips = copy->GetComponent<RewardTips>();
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(tips, nullptr);
    // The prefab field keeps the path, so it is compared as text and not as an object.
    EXPECT_EQ(offer->coinCardPrefab.path, "Coins/Card");
    EXPECT_EQ(RVCoinsUIManager::Instance.Get(), offer);
    EXPECT_EQ(RewardTips::Ins.Get(), tips);
    ASSERT_EQ(tips->adTypeDatas.size(), 1u);
    EXPECT_EQ(tips->adTypeDatas[0].des, "钻石");
    EXPECT_EQ(tips->txtNums.size(), 2u);
    // No frame has run since the spawn, so the tip must be hidden during the spawn itself and
    // never flash up.
    EXPECT_FALSE(copy->FindChild("Tip")->activeSelf()) << "the tip starts hidden";

    MakePlayer({0, 0, -30});
    CoinGroup* pile = MakePile({40}, nullptr, {10, 0, 0});
    offer->ShowUI(pile, nullptr);
    // The offer shows three times the pile: 40 * 3 = 120.
    EXPECT_EQ(offer->multipliedCoinCountText->text, "120");
    // The click runs BuyFree through its binding, and the pile being collected shows that the call
    // reached the offer that was opened for it.
    copy->FindChild("Vip")->FindChild("Free")->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(pile->IsCollected());
}

}  // namespace
