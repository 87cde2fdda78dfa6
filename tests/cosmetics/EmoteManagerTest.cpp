// The three emote kinds: unlocks, choices stored across restarts, the first-start draw and the display order.
#include "CosmeticsFixture.h"

namespace {

// Runs emote managers against a scripted random source and a preference store that outlives a
// restart, telling a drawn emote from a chosen one. Scripted numbers are used up in the order
// celebrate, defeat, idle, so they must be pushed before the manager is made. Restart replaces the
// world and the singletons but keeps both the store and the random source.
TEST_F(CosmeticsTest, UntilChosenEachStartDrawsAnEmoteOfEachKind) {
    random->PushInt(2);
    random->PushInt(1);
    random->PushInt(0);
    EmoteManager* emotes = MakeEmoteManager(4, 3, 2);
    EXPECT_EQ(emotes->celebrateIndex, 2);
    EXPECT_EQ(emotes->defeatIndex, 1);
    EXPECT_EQ(emotes->idleIndex, 0);
    EXPECT_FALSE(engine::Prefs::HasKey("celebrateIndex")) << "a draw is not a choice";

    Restart();
    random->PushInt(3);
    EXPECT_EQ(MakeEmoteManager(4, 3, 2)->celebrateIndex, 3) << "a new draw on the next start";
}

// One emote of a kind leaves nothing to draw: the guests' and orders' draws that follow stay as they were.
TEST_F(CosmeticsTest, AKindWithOneEmoteOrNoneTakesNoDraw) {
    // The call count runs on for the life of the random source, so draws are measured as a
    // difference.
    const int before = random->intCalls;
    EmoteManager* emotes = MakeEmoteManager(1, 0, 1);
    EXPECT_EQ(random->intCalls, before);
    EXPECT_EQ(emotes->celebrateIndex, 0);
    EXPECT_EQ(emotes->defeatIndex, 0);
    EXPECT_EQ(emotes->idleIndex, 0);
    Restart();
    const int again = random->intCalls;
    MakeEmoteManager(1, 2, 1);
    // Celebrate and idle have one emote each, so the single extra call can only come from defeat.
    EXPECT_EQ(random->intCalls, again + 1) << "two defeat emotes still draw";
}

TEST_F(CosmeticsTest, ChoosingAnUnlockedEmoteIsStoredAndRead) {
    EmoteManager* emotes = MakeEmoteManager(4, 3, 2);
    // Index 0 is unlocked without any stored key; the others need an unlock first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(emotes->IsDefeatUnlocked(i), i == 0);
    EXPECT_FALSE(emotes->IsDefeatUnlocked(3));
    EXPECT_FALSE(emotes->IsIdleUnlocked(-1));

    const int drawn = emotes->defeatIndex;
    emotes->SetDefeatIndex(2);
    EXPECT_EQ(emotes->defeatIndex, drawn) << "a locked emote cannot be chosen";
    emotes->UnlockDefeat(2);
    EXPECT_EQ(engine::Prefs::GetInt("defeat2Unlocked"), 1);
    emotes->SetDefeatIndex(2);
    EXPECT_EQ(emotes->defeatIndex, 2);
    EXPECT_EQ(engine::Prefs::GetInt("defeatIndex"), 2);

    emotes->UnlockCelebrate(3);
    emotes->SetCelebrateIndex(3);
    emotes->UnlockIdle(1);
    emotes->SetIdleIndex(0);
    // With two idle emotes, index 5 is out of range and the unlock must leave no key behind.
    emotes->UnlockIdle(5);
    EXPECT_FALSE(engine::Prefs::HasKey("idle5Unlocked"));

    Restart();
    emotes = MakeEmoteManager(4, 3, 2);
    EXPECT_EQ(emotes->defeatIndex, 2);
    EXPECT_EQ(emotes->celebrateIndex, 3);
    EXPECT_EQ(emotes->idleIndex, 0);
    EXPECT_TRUE(emotes->IsDefeatUnlocked(2));
    EXPECT_TRUE(emotes->IsIdleUnlocked(1));
    EXPECT_FALSE(emotes->IsCelebrateUnlocked(1));
}

TEST_F(CosmeticsTest, EmoteOrderPutsTheChosenOneFirst) {
    // Stored choices take the place of the draw, which fixes the starting index the expected order
    // relies on.
    engine::Prefs::SetInt("celebrateIndex", 0);
    engine::Prefs::SetInt("idleIndex", 0);
    EmoteManager* emotes = MakeEmoteManager(5, 2, 1);
    emotes->UnlockCelebrate(3);
    emotes->UnlockCelebrate(1);
    // After the chosen 0 come the unlocked 1 and 3, ascending although 3 was unlocked first, then
    // the locked 2 and 4.
    EXPECT_EQ(emotes->GetSortedCelebrateUnlockedIndices(), (std::vector<int>{0, 1, 3, 2, 4}));
    emotes->SetCelebrateIndex(3);
    EXPECT_EQ(emotes->GetSortedCelebrateUnlockedIndices(), (std::vector<int>{3, 0, 1, 2, 4}));
    EXPECT_EQ(emotes->GetSortedIdleUnlockedIndices(), (std::vector<int>{0}));
}

TEST_F(CosmeticsTest, AKindWithoutEmotesHasNothingToChoose) {
    EmoteManager* emotes = MakeEmoteManager(0, 1, 1);
    EXPECT_EQ(emotes->celebrateIndex, 0);
    EXPECT_FALSE(emotes->IsCelebrateUnlocked(0));
    emotes->UnlockCelebrate(0);
    emotes->SetCelebrateIndex(0);
    // With a count of zero even index 0 is out of range, so neither the unlock nor the choice
    // takes effect.
    EXPECT_FALSE(engine::Prefs::HasKey("celebrateIndex"));
    EXPECT_TRUE(emotes->GetSortedCelebrateUnlockedIndices().empty());
}

TEST_F(CosmeticsTest, OneEmoteManagerPerProcess) {
    EmoteManager* first = MakeEmoteManager(2, 2, 2);
    EmoteManager* second = MakeEmoteManager(3, 3, 3);
    // Uniqueness is checked after a step, and it is the first manager that must remain.
    Step();
    EXPECT_EQ(EmoteManager::Instance.Get(), first);
    EXPECT_EQ(world->FindAll<EmoteManager>(true).size(), 1u);
    (void)second;
}

}  // namespace
