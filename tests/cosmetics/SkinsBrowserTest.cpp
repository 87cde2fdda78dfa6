// The browser's controller on a small world: every skin on the ring with the worn one in front, the choose button's
// three states, a locked skin never worn, and the emote mode (the chosen emote first, a locked one dimmed).
#include "CosmeticsFixture.h"
#include "cosmetics/ScrollRing.h"
#include "cosmetics/Skins.h"
#include "cosmetics/SkinsUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Skin.h"
#include "ui/ButtonUI.h"

namespace {

class SkinsBrowserTest : public CosmeticsTest {
protected:
    ~SkinsBrowserTest() override { Skins::Instance.Reset(); }

    void MakeBrowser() {
        world->BeginBatch();
        auto* root = world->CreateObject("SkinsContainer");
        root->transform().SetPosition({-100, -100, 0});
        auto* rings = world->CreateObject("Rings", &root->transform());
        auto* skinRing = world->CreateObject("SkinsRing", &rings->transform())->AddComponent<ScrollRing>();
        auto* emoteRing = world->CreateObject("EmotesRing", &rings->transform())->AddComponent<ScrollRing>();
        skinRing->angleSpacing = emoteRing->angleSpacing = 0;
        skinRing->touched = emoteRing->touched = true;
        auto* buttonObj = world->CreateObject("SelectButton", &root->transform());
        buttonObj->AddComponent<engine::Button>();
        auto* front = buttonObj->AddComponent<engine::Image>();
        label = world->CreateObject("Label", &buttonObj->transform())->AddComponent<engine::Text>();
        auto* button = buttonObj->AddComponent<ButtonUI>();
        button->buttonFront = front;
        button->buttonText = label;
        ui = root->AddComponent<SkinsUI>();
        ui->selectButtonUI = button;
        skins = root->AddComponent<Skins>();
        skins->skinsUI = ui;
        skins->skinsScrollRing = skinRing;
        skins->emotesScrollRing = emoteRing;
        world->EndBatch();
        Step(2);
    }
    ScrollRing& SkinRing() { return *skins->skinsScrollRing.Get(); }
    ScrollRing& EmoteRing() { return *skins->emotesScrollRing.Get(); }
    // Turns `ring` so its item at display position `position` stands in front.
    void Face(ScrollRing& ring, int position) {
        ring.transform().SetLocalEulerAngles({0, ring.angleSpacing * static_cast<float>(position), 0});
        Step();
    }

    engine::Text* label = nullptr;
    SkinsUI* ui = nullptr;
    Skins* skins = nullptr;
};

TEST_F(SkinsBrowserTest, EverySkinIsOnTheRingAndOnlyAnUnlockedOneCanBeWorn) {
    engine::Prefs::SetInt("skin2Unlocked", 1);
    engine::Prefs::SetInt(SkinManager::SkinIndexKey, 2);
    SkinManager* manager = MakeSkinManager(4);
    MakeBrowser();
    ASSERT_EQ(SkinRing().GetItems().size(), 4u);
    EXPECT_FLOAT_EQ(SkinRing().angleSpacing, 90.0f) << "an unset spacing spreads the skins round the ring";
    // Worn first, then the other unlocked, then the locked ones.
    const int order[] = {2, 0, 1, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SkinRing().GetItem(i)->itemIndex, order[i]);
    EXPECT_EQ(skins->FrontIndex(), 2);
    EXPECT_EQ(label->text, "使用中");

    Face(SkinRing(), 1);
    EXPECT_EQ(skins->FrontIndex(), 0);
    EXPECT_EQ(label->text, "选择");
    skins->Select();
    EXPECT_EQ(manager->skinIndex, 0);
    Step();
    EXPECT_EQ(label->text, "使用中");

    Face(SkinRing(), 3);
    EXPECT_EQ(skins->FrontIndex(), 3);
    EXPECT_EQ(label->text, "未解锁");
    skins->Select();
    EXPECT_EQ(manager->skinIndex, 0) << "a locked skin is never worn";
    EXPECT_EQ(engine::Prefs::GetInt(SkinManager::SkinIndexKey), 0);

    // Nothing new to add: a refresh leaves the ring where it is.
    skins->Refresh();
    EXPECT_EQ(SkinRing().GetItems().size(), 4u);
    EXPECT_EQ(skins->FrontIndex(), 3);
}

TEST_F(SkinsBrowserTest, TheEmoteModeShowsTheChosenEmoteFirstAndALockedOneDimmed) {
    engine::Prefs::SetInt("celebrateIndex", 0);
    engine::Prefs::SetInt("celebrate2Unlocked", 1);
    MakeSkinManager(2);
    MakeEmoteManager(3, 2, 1);
    MakeBrowser();
    skins->ShowEmotes();
    Step();
    EXPECT_EQ(skins->state, Skins::State::Emotes);
    ASSERT_EQ(EmoteRing().GetItems().size(), 3u);
    EXPECT_EQ(skins->FrontIndex(), 0);
    EXPECT_EQ(label->text, "使用中");

    // Display order 0, 2 (unlocked), 1 (locked): the locked one is dimmed and cannot be chosen.
    Face(EmoteRing(), 2);
    EXPECT_EQ(skins->FrontIndex(), 1);
    EXPECT_EQ(label->text, "未解锁");
    const Skin* dimmed = EmoteRing().GetItem(2)->GetComponentInChildren<Skin>();
    const Skin* lit = EmoteRing().GetItem(1)->GetComponentInChildren<Skin>();
    ASSERT_TRUE(dimmed && lit);
    const auto* dimMesh = dimmed->GetComponentInChildren<engine::SkinnedBody>();
    const auto* litMesh = lit->GetComponentInChildren<engine::SkinnedBody>();
    ASSERT_TRUE(dimMesh && litMesh);
    EXPECT_NEAR(dimMesh->materials[0].color.r, 0.15f * litMesh->materials[0].color.r, 1e-4f);
    skins->Select();
    EXPECT_EQ(EmoteManager::Instance->celebrateIndex, 0);

    Face(EmoteRing(), 1);
    skins->Select();
    EXPECT_EQ(EmoteManager::Instance->celebrateIndex, 2);
    EXPECT_EQ(engine::Prefs::GetInt("celebrateIndex"), 2);

    // Another kind clears the ring and shows that kind's emotes; the same kind again changes nothing.
    skins->ShowEmotesDefeat(false);
    Step();
    EXPECT_EQ(skins->emotesState, Skins::EmotesState::Defeat);
    EXPECT_EQ(EmoteRing().GetItems().size(), 2u);
    skins->ShowEmotesDefeat(false);
    Step();
    EXPECT_EQ(EmoteRing().GetItems().size(), 2u);
    skins->ShowSkins();
    EXPECT_EQ(skins->state, Skins::State::Skins);
    EXPECT_EQ(skins->FrontIndex(), 0);
}

}  // namespace
