// The skin list: unlocks, the worn skin, display order, storage across restarts, the browser and gem purchases.
#include "CosmeticsFixture.h"
#include "cosmetics/SkinShopItem.h"
#include "engine/core/Log.h"

namespace {

// Puts the skin list through unlocking, choosing, sorting, spawning, browsing and buying. Each
// test makes a manager with a given number of skins, acts on it, then reads the result back from
// the manager and, where storage matters, from engine::Prefs. A skin has to be unlocked before it
// can be worn, so the tests unlock first and choose second. After Restart() they call
// MakeSkinManager again instead of using the old pointer.
TEST_F(CosmeticsTest, AFreshInstallWearsSkinZeroAndOnlyItIsUnlocked) {
    SkinManager* skins = MakeSkinManager(4);
    EXPECT_EQ(SkinManager::Instance.Get(), skins);
    EXPECT_EQ(skins->skinIndex, 0);
    EXPECT_EQ(skins->GetSkinsCount(), 4);
    // With four skins the valid indices are 0 to 3, so -1 and 4 lie just outside and 99 far
    // outside. They must answer false like any locked skin.
    for (int i : {-1, 0, 1, 3, 4, 99}) EXPECT_EQ(skins->IsUnlocked(i), i == 0) << i;

    skins->SetSkinIndex(2);
    EXPECT_EQ(skins->skinIndex, 0) << "a locked skin is not worn";
    EXPECT_FALSE(engine::Prefs::HasKey("skinIndex"));
    // Neither 7 nor -1 is in a list of four, so unlocking them must leave no flag in the store.
    skins->Unlock(7);
    skins->Unlock(-1);
    EXPECT_FALSE(engine::Prefs::HasKey("skin7Unlocked"));
}

TEST_F(CosmeticsTest, UnlocksAndTheWornSkinSurviveARestart) {
    SkinManager* skins = MakeSkinManager(5);
    skins->Unlock(3);
    EXPECT_EQ(engine::Prefs::GetInt("skin3Unlocked"), 1);
    skins->SetSkinIndex(3);
    EXPECT_EQ(engine::Prefs::GetInt("skinIndex"), 3);

    Restart();
    skins = MakeSkinManager(5);
    EXPECT_TRUE(skins->IsUnlocked(3));
    // Skin 2 was never unlocked, which shows that the flag of skin 3 does not open its neighbours.
    EXPECT_FALSE(skins->IsUnlocked(2));
    EXPECT_EQ(skins->skinIndex, 3);
}

TEST_F(CosmeticsTest, AStoredSkinThatIsGoneOrLockedFallsBackToSkinZero) {
    // With three skins, 9 is past the end, 2 exists but is locked, and -4 is negative. All of them
    // must take the same way back to skin 0.
    for (int stored : {9, 2, -4}) {
        engine::Prefs::SetInt("skinIndex", stored);
        // The capture has to be open before the manager is made, because the warning is expected
        // from the manager's start. One per round keeps an earlier message from satisfying a later
        // check.
        engine::Log::Capture capture;
        SkinManager* skins = MakeSkinManager(3);
        EXPECT_EQ(skins->skinIndex, 0) << stored;
        EXPECT_TRUE(capture.Contains("not an unlocked skin")) << stored;
        // A second manager would remove itself while the first lives, so each stored value needs a
        // restart before the next round.
        Restart();
    }
}

TEST_F(CosmeticsTest, SortedOrderPutsTheWornSkinFirstThenUnlockedThenLocked) {
    SkinManager* skins = MakeSkinManager(6);
    skins->Unlock(2);
    skins->Unlock(4);
    EXPECT_EQ(skins->GetSortedUnlockedIndices(), (std::vector<int>{0, 2, 4, 1, 3, 5}));
    skins->SetSkinIndex(2);
    EXPECT_EQ(skins->GetSortedUnlockedIndices(), (std::vector<int>{2, 0, 4, 1, 3, 5}));
    skins->SetSkinIndex(4);
    // Skin 2 drops back to its ascending place behind 0, so the order follows from the skin worn
    // now and keeps no trace of earlier choices.
    EXPECT_EQ(skins->GetSortedUnlockedIndices(), (std::vector<int>{4, 0, 2, 1, 3, 5}));
}

TEST_F(CosmeticsTest, OneManagerPerProcessKeptAcrossLoads) {
    SkinManager* first = MakeSkinManager(2);
    EXPECT_EQ(first->sceneObject().scene(), world->persistentScene());
    world->BeginBatch();
    auto* second = world->CreateObject("SkinManager2")->AddComponent<SkinManager>();
    world->EndBatch();
    // The copy is expected to be gone only after a step. From then on it is looked up by object
    // name, since `second` may no longer point at a live component.
    Step();
    EXPECT_EQ(SkinManager::Instance.Get(), first);
    EXPECT_EQ(world->FindObject("SkinManager2")->GetComponent<SkinManager>(), nullptr) << "the copy removed itself";
    (void)second;
}

TEST_F(CosmeticsTest, SkinsSpawnFromTheirTemplates) {
    SkinManager* skins = MakeSkinManager(3);
    engine::SceneObject* prefab = skins->GetSkinPrefab(1);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab, world->LoadTemplate("Skins/Skin1")) << "the template itself";

    engine::SceneObject* copy = skins->InstantiateSkin(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, world->LoadTemplate("Skins/Skin2"));
    // The material's name tells which template the copy came from.
    EXPECT_EQ(copy->GetComponent<engine::SkinnedBody>()->materials[1].name, "Skin2");
    EXPECT_EQ(skins->InstantiateSkin()->GetComponent<engine::SkinnedBody>()->materials[1].name, "Skin0");

    engine::Log::Capture capture;
    // Three skins end at index 2, so 3 is the first one missing.
    EXPECT_EQ(skins->InstantiateSkin(3), nullptr);
    EXPECT_EQ(skins->GetSkinPrefab(-1), nullptr);
    EXPECT_TRUE(capture.Contains("no skin 3"));
}

TEST_F(CosmeticsTest, TheBrowserOpensOnceAtItsParkingSpotAndCloses) {
    world->RegisterTemplate("UI/SkinsContainer", [](engine::World&, engine::SceneObject&) { return engine::LoadResult{}; });
    SkinManager* skins = MakeSkinManager(2);
    skins->skinsContainerPrefab.path = "UI/SkinsContainer";
    skins->ShowUI();
    engine::SceneObject* open = skins->skinsContainer.Get();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->transform().position(), engine::Vector3(-100, -100, 0));
    skins->ShowUI();
    EXPECT_EQ(skins->skinsContainer.Get(), open);
    EXPECT_EQ(skins->skinsContainer.Get(), open) << "a second call opens no second browser";

    // The manager lets go of the browser at once, but the object is only expected to be gone after
    // the next step. This separate handle makes that later moment visible.
    engine::Handle<engine::SceneObject> handle(open);
    skins->HideUI();
    EXPECT_FALSE(skins->skinsContainer);
    Step();
    EXPECT_FALSE(handle) << "the closed browser is gone";
    // Closing with nothing open must be harmless and must not keep the browser from opening again.
    skins->HideUI();
    skins->ShowUI();
    EXPECT_TRUE(skins->skinsContainer) << "it opens again";
}

TEST_F(CosmeticsTest, ABrowserWithoutTemplateOpensNothing) {
    SkinManager* skins = MakeSkinManager(2);
    engine::Log::Capture capture;
    skins->ShowUI();
    EXPECT_FALSE(skins->skinsContainer);
    EXPECT_TRUE(capture.Contains("no skin browser template"));
}

TEST_F(CosmeticsTest, BuyingASkinSpendsGemsOnceAndUnlocksIt) {
    SkinManager* skins = MakeSkinManager(4);
    // 120 gems pay for one skin at 100 and leave 20, which is too little for the second skin tried
    // below.
    PlayerProfile::Instance()->AddGems(120);
    auto* item = world->CreateObject("SkinItem")->AddComponent<SkinShopItem>();
    item->skinIdx = 3;
    item->cost = 100;
    item->unique = true;
    EXPECT_EQ(item->GetGOToRend(), world->LoadTemplate("Skins/Skin3"));
    std::vector<std::string> results;
    // Each answer is appended to `results`, so an unchanged size proves that a purchase attempt
    // gave no answer at all.
    auto buy = [&] { item->Buy([&](const std::string& r) { results.push_back(r); }, nullptr); };

    EXPECT_FALSE(item->HasBought());
    buy();
    EXPECT_EQ(results, std::vector<std::string>{"success"});
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 20);
    EXPECT_TRUE(skins->IsUnlocked(3));
    EXPECT_TRUE(item->HasBought());
    buy();
    EXPECT_EQ(results.size(), 1u) << "an owned skin is not sold again";
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 20);

    // Owned is the unlock flag, whoever set it (a daily prize), not the entry's own bought key.
    item->skinIdx = 1;
    skins->Unlock(1);
    EXPECT_TRUE(item->HasBought());
    buy();
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 20);

    item->skinIdx = 2;
    EXPECT_FALSE(item->HasBought());
    buy();
    EXPECT_EQ(results.back(), "insufficient-funds") << "20 gems do not pay 100";
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 20);
    EXPECT_FALSE(skins->IsUnlocked(2));

    engine::Log::Capture capture;
    item->skinIdx = 9;
    // A price of 0 rules out a lack of gems, leaving the missing skin as the only thing that can
    // stop the sale.
    item->cost = 0;
    buy();
    EXPECT_EQ(results.size(), 2u) << "a missing skin is neither sold nor refused";
    EXPECT_TRUE(capture.Contains("no skin 9 to sell"));

    // After a restart the bought skin is still there.
    Restart();
    EXPECT_TRUE(MakeSkinManager(4)->IsUnlocked(3));
}


}  // namespace
