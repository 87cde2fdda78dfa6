// The skin browser as a player meets it in the shipped game: opened from the HUD or the gem shop, one panel however
// often it is asked for, the ring of cards spun by a finger and settling on the nearest card, a locked skin bought
// with gems once per tap (or refused with the shop's tip), chosen, kept across a restart, and the cook's joystick
// working again once the browser is closed.
#include <cmath>

#include "tests/scenarios/Scenario.h"

#include "cosmetics/OpenSkinsButton.h"
#include "cosmetics/ScrollRing.h"
#include "cosmetics/SkinManager.h"
#include "cosmetics/SkinShopButton.h"
#include "cosmetics/SkinShopItem.h"
#include "cosmetics/Skins.h"
#include "cosmetics/SkinsContainer.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "engine/view/Texture.h"
#include "flow/PlayerProfile.h"
#include "player/MainPlayer.h"
#include "shop/ShopManager.h"

namespace {

constexpr const char* Panel = "SkinsContainer(Clone)/Canvas/Panel";

class SkinBrowserScenario : public Scenario {
protected:
    void StartLevel2() {
        Boot boot;
        boot.ints = {{"levelNumber", 2}, {"hasPlayed", 1}};
        Start(boot);
    }
    int Gems() const { return PlayerProfile::Instance()->gems(); }
    SkinManager& Manager() const { return *SkinManager::Instance.Get(); }
    ScrollRing* Ring() const { return Skins::Instance ? Skins::Instance->skinsScrollRing.Get() : nullptr; }
    bool Open() const { return Skins::Instance && Manager().skinsContainer; }

    // Taps the HUD's button and waits for the panel to arrive and the intro spin to settle on the worn skin.
    void OpenFromHud() {
        ASSERT_TRUE(TapObject(*Find("HUD/SkinsButton")));
        ASSERT_TRUE(RunUntil([this] { return Open() && Ring() && Ring()->touched; }, 8)) << "the browser never opened";
        Seconds(1.5f);
    }
    std::string ButtonText() {
        auto* t = Get<engine::Text>(std::string(Panel) + "/SelectButton/Label");
        return t ? t->text : "";
    }
    engine::SceneObject* FrontCard() const {
        ScrollRingItem* item = Ring() ? Ring()->GetClosestItem() : nullptr;
        return item ? item->card.Get() : nullptr;
    }
    // The ring's distance from having a card straight in front, degrees.
    float OffSnap() const {
        const float spacing = Ring()->angleSpacing;
        float y = std::fmod(Ring()->transform().eulerAngles().y + spacing / 2, spacing);
        if (y < 0) y += spacing;
        return y - spacing / 2;
    }
    // A finger swipe across most of the screen's width in its lower part; waits for the ring to settle.
    void Swipe(bool rightwards) {
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        const float from = rightwards ? 0.05f * w : 0.95f * w;
        const float to = rightwards ? 0.95f * w : 0.05f * w;
        input->Drag({from, 0.3f * h}, {to, 0.3f * h}, 12);
        Frames(16);
        Seconds(2);
    }
};

TEST_F(SkinBrowserScenario, SwipeBuyChooseAndKeepASkin) {
    StartLevel2();
    constexpr int gems = 2000;
    PlayerProfile::Instance()->AddGems(gems);
    OpenFromHud();
    Get<OpenSkinsButton>("HUD/SkinsButton")->Show();
    Frames(2);
    EXPECT_EQ(All<SkinsContainer>().size(), 1u) << "asking again opens no second browser";
    ASSERT_EQ(static_cast<int>(Ring()->GetItems().size()), Manager().GetSkinsCount()) << "one card per skin";
    EXPECT_EQ(Ring()->GetClosestItemIndex(), 0) << "the worn skin comes first";
    EXPECT_EQ(ButtonText(), "使用中");
    EXPECT_TRUE(FindText("经典厨师"));

    // A swipe turns the ring; it settles with the nearest card straight in front, in the middle of the screen.
    Swipe(true);
    const int front = Ring()->GetClosestItemIndex();
    EXPECT_NE(front, 0) << "the swipe moved on to another card";
    EXPECT_NEAR(OffSnap(), 0.0f, 0.5f) << "the ring settles on a card";
    ASSERT_NE(FrontCard(), nullptr);
    EXPECT_NEAR(FrontCard()->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0.0f, 5.0f);
    EXPECT_FALSE(Manager().IsUnlocked(front));
    EXPECT_EQ(ButtonText(), "未解锁");
    auto* face = FrontCard()->GetComponent<SkinShopButton>();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->shopItem.Get(), nullptr) << "every skin is sold through a shop entry";
    const int price = face->shopItem->cost;
    ASSERT_EQ(face->shopItem->currencyType, ShopItem::CurrencyType::Gem) << "swipe onto a gem-priced skin";
    ASSERT_LE(price, gems);
    EXPECT_TRUE(FindText(face->shopItem->itemName)) << "the front card names its skin";

    // One tap on the price buys it once; the card then shows no price and taps on its place buy nothing.
    engine::Transform* priceAt = FrontCard()->transform().Find("Price");
    ASSERT_NE(priceAt, nullptr);
    engine::SceneObject* priceButton = &priceAt->sceneObject();
    ASSERT_TRUE(TapObject(*priceButton));
    Frames(3);
    EXPECT_EQ(Gems(), gems - price);
    EXPECT_TRUE(Manager().IsUnlocked(front));
    EXPECT_FALSE(priceButton->activeSelf()) << "an owned skin shows no price";
    face->Buy();
    ASSERT_TRUE(TapObject(*priceButton));
    Frames(3);
    EXPECT_EQ(Gems(), gems - price) << "an owned skin is never charged again";
    EXPECT_EQ(ButtonText(), "选择");

    // Choosing it dresses the cook and is stored.
    ASSERT_TRUE(TapObject(*Find(std::string(Panel) + "/SelectButton")));
    Frames(3);
    EXPECT_EQ(Manager().skinIndex, front);
    EXPECT_EQ(engine::Prefs::GetInt(SkinManager::SkinIndexKey), front);
    EXPECT_EQ(ButtonText(), "使用中");

    // Closing gives the floor back to the joystick.
    ASSERT_TRUE(TapObject(*Find(std::string(Panel) + "/CloseButton")));
    ASSERT_TRUE(RunUntil([this] { return All<SkinsContainer>(true).empty(); }, 2)) << "the browser stays";
    EXPECT_FALSE(Manager().skinsContainer);
    ASSERT_TRUE(RunUntil([this] { return !game->services().channel->ModalAd(); }, 5));
    const engine::Vector3 from = Cook()->transform().position();
    EXPECT_TRUE(WalkTo(from + engine::Vector3{1.5f, 0, 0}, 6)) << "the cook must walk after the browser closed";

    Restart();
    ASSERT_NE(SkinManager::Instance.Get(), nullptr);
    EXPECT_EQ(Manager().skinIndex, front) << "the chosen skin outlasts a restart";
    EXPECT_TRUE(Manager().IsUnlocked(front));
    EXPECT_EQ(Gems(), gems - price);
    OpenFromHud();
    EXPECT_EQ(Ring()->GetClosestItemIndex(), front) << "the worn skin leads the ring";
    EXPECT_EQ(ButtonText(), "使用中");
}

// The figures stand far off-screen and are seen through the panel: the browser's camera films the ring into the
// texture its picture shows, the front figure large in the middle with its neighbours smaller at the sides, and
// closing the browser lets the texture go; opening it again films into a new one.
TEST_F(SkinBrowserScenario, TheRingIsFilmedIntoThePanelAndClosingReleasesThePicture) {
    StartLevel2();
    PlayerProfile::Instance()->AddGems(10);
    std::weak_ptr<engine::RenderTexture> last;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "second opening");
        OpenFromHud();
        Skins& skins = *Skins::Instance.Get();
        engine::Camera* camera = skins.rendererCamera.Get();
        engine::RawImage* picture = skins.rawImage.Get();
        ASSERT_TRUE(camera && picture) << "the browser has its camera and its picture";
        std::shared_ptr<engine::RenderTexture> texture = skins.texture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(camera->targetTexture, texture) << "the camera films into the picture's texture";
        EXPECT_EQ(picture->texture, texture);
        EXPECT_TRUE(camera->isActiveAndEnabled());
        EXPECT_TRUE(picture->isActiveAndEnabled()) << "the panel shows the picture";
        EXPECT_NE(texture, last.lock()) << "a new opening films into a new texture";
        EXPECT_NE(Find(std::string(Panel) + "/RingView"), nullptr);

        // Each figure's height on the picture, feet to head; the front one in the middle and the largest.
        const float figureHeight = 1.5f * skins.skinLocalScale.y;
        auto onPicture = [&](ScrollRingItem& item, float& height) {
            const engine::Vector3 feet = camera->WorldToViewportPoint(item.transform().position());
            const engine::Vector3 head =
                camera->WorldToViewportPoint(item.transform().position() + engine::Vector3{0, figureHeight, 0});
            height = head.y - feet.y;
            return feet;
        };
        ScrollRingItem* front = Ring()->GetClosestItem();
        ASSERT_NE(front, nullptr);
        float frontHeight = 0;
        const engine::Vector3 at = onPicture(*front, frontHeight);
        EXPECT_NEAR(at.x, 0.5f, 0.02f) << "the front figure stands in the middle";
        EXPECT_GT(at.z, 0.0f);
        EXPECT_GT(at.y, 0.0f) << "its feet are on the picture";
        EXPECT_LT(at.y + frontHeight, 1.0f) << "its head is on the picture";
        EXPECT_GT(frontHeight, 0.45f) << "the front figure stands large";
        int sides = 0;
        for (const auto& h : Ring()->GetItems()) {
            ScrollRingItem* item = h.Get();
            if (!item || item == front || item->transform().position().z > Ring()->transform().position().z) continue;
            float height = 0;
            const engine::Vector3 p = onPicture(*item, height);
            EXPECT_GT(p.x, 0.0f) << "a neighbour in front of the ring's middle is on the picture";
            EXPECT_LT(p.x, 1.0f);
            EXPECT_LT(height, frontHeight) << "a neighbour is smaller than the front figure";
            // Its card stands under it on the panel, whose picture spans the panel's width.
            ASSERT_NE(item->card.Get(), nullptr);
            const float pictureWidth = picture->GetComponent<engine::RectTransform>()->sizeDelta.x;
            EXPECT_NEAR(item->card->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                        (p.x - 0.5f) * pictureWidth, 10.0f)
                << "a card strays from its figure";
            ++sides;
        }
        EXPECT_EQ(sides, 2) << "both neighbours of the front figure show";

        last = texture;
        texture.reset();  // the test must not be what keeps it
        ASSERT_TRUE(TapObject(*Find(std::string(Panel) + "/CloseButton")));
        ASSERT_TRUE(RunUntil([this] { return All<SkinsContainer>(true).empty(); }, 2)) << "the browser stays";
        Frames(1);
        EXPECT_TRUE(last.expired()) << "a closed browser still holds its picture";
    }
}

TEST_F(SkinBrowserScenario, TooFewGemsSpendNothingAndShowTheShopsTip) {
    StartLevel2();
    PlayerProfile::Instance()->AddGems(10);
    OpenFromHud();
    Swipe(false);
    engine::SceneObject* card = FrontCard();
    ASSERT_NE(card, nullptr);
    auto* face = card->GetComponent<SkinShopButton>();
    ASSERT_TRUE(face && face->shopItem);
    ASSERT_EQ(face->shopItem->currencyType, ShopItem::CurrencyType::Gem) << "swipe onto a gem-priced skin";
    const int skin = Ring()->GetClosestItemIndex();
    ASSERT_TRUE(TapObject(card->transform().Find("Price")->sceneObject()));
    Frames(3);
    EXPECT_EQ(Gems(), 10);
    EXPECT_FALSE(Manager().IsUnlocked(skin));
    EXPECT_TRUE(FindText("钻石不足！"));
    EXPECT_TRUE(ShopManager::Instance->IsOpen()) << "the gem shop opens over the browser, as everywhere";
    EXPECT_EQ(Manager().skinIndex, 0);
}

TEST_F(SkinBrowserScenario, TheShopSellsSkinsAndOpensTheBrowserInItsPlace) {
    StartLevel2();
    PlayerProfile::Instance()->AddGems(350);
    ShopManager::Instance->ShowUI(true);
    Seconds(0.6f);
    // The grid's skin row: a skin entry, bought once for one tap.
    engine::SceneObject* row = Find("ShopManager/Panel/Grid/SkinBlue");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetComponent<SkinShopButton>(), nullptr);
    auto* item = dynamic_cast<SkinShopItem*>(row->GetComponent<SkinShopButton>()->shopItem.Get());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(TapObject(*row));
    Frames(2);
    ASSERT_TRUE(TapObject(*row));
    Frames(2);
    EXPECT_EQ(Gems(), 350 - item->cost);
    EXPECT_TRUE(Manager().IsUnlocked(item->skinIdx));
    EXPECT_TRUE(Find("ShopManager/Panel/Grid/SkinBlue/Owned")->activeSelf());

    ASSERT_TRUE(TapObject(*Find("ShopManager/Panel/SkinsButton")));
    ASSERT_TRUE(RunUntil([this] { return Open(); }, 2));
    Seconds(0.6f);
    EXPECT_FALSE(ShopManager::Instance->IsOpen()) << "the browser opens in the shop's place";
    // The bought skin is on the ring as owned, right after the worn one.
    EXPECT_EQ(Manager().GetSortedUnlockedIndices()[1], item->skinIdx);
}

}  // namespace
