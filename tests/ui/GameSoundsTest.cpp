// Which sound the cook's moves play: pick-ups climb, put-downs fall, a pay-in plays the spend sound, and muting
// silences them all; with haptics off the moves stay still.
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "tests/player/PlayerFixture.h"

namespace {

using PoolType = ItemPool::PoolType;
using ItemType = StackItem::ItemType;

// Walks a cook past item pools and a paying pad in a running world and judges the result by the
// audio sources of a SoundManager. The manager and its three sources are built in one batch before
// any cook exists. Tests then step physics through StartsOver, which turns the playback state of
// one source into the list of pitches it started at, while stack contents and the call log show
// what the moves themselves did.
class GameSoundsTest : public PlayerTest {
protected:
    GameSoundsTest() {
        world.BeginBatch();
        auto* obj = world.CreateObject("Sound");
        sound = obj->AddComponent<SoundManager>();
        sound->modifyPitch = true;
        auto source = [&](const char* name) {
            auto* s = world.CreateObject(name, &obj->transform())->AddComponent<engine::AudioSource>();
            s->clip = engine::AudioClip::Synth(name, engine::Waveform::Sine, 440, 0.05f);
            return s;
        };
        sound->pickupSound = source("pickup");
        sound->dropSound = source("drop");
        sound->spendCoinSound = source("spend");
        world.EndBatch();
    }

    // The pitch of every start of `s` over `steps` physics steps.
    std::vector<float> StartsOver(engine::AudioSource& s, int steps) {
        std::vector<float> pitches;
        bool was = s.isPlaying();
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            // A start shows as silence turning into play, or as a playback time still under 0.021
            // s, which catches a restart between two samples that both find the source playing. A
            // sound already further on when the call begins is not counted.
            if (s.isPlaying() && (!was || s.time() < 0.021f)) pitches.push_back(s.pitch());
            was = s.isPlaying();
        }
        return pitches;
    }

    SoundManager* sound = nullptr;
};

MATCHER_P(PitchesNear, expected, "") {
    // Sizes are compared first so that expected[i] stays in range; the 1e-4 tolerance is far below
    // the 0.02 between neighbouring pitches.
    if (arg.size() != expected.size()) return false;
    for (size_t i = 0; i < arg.size(); ++i)
        if (std::abs(arg[i] - expected[i]) > 1e-4f) return false;
    return true;
}

TEST_F(GameSoundsTest, PickingUpAStackClimbsAndPuttingItDownFalls) {
    MakePool(PoolType::Source, ItemType::Raw, "r r r");
    Character cook = MakeCharacter(true);
    EXPECT_THAT(StartsOver(*sound->pickupSound, 40), PitchesNear(std::vector<float>{1.0f, 1.02f, 1.04f}));
    ASSERT_EQ(Contents(*cook.stack), "r r r");

    MakePool(PoolType::Sink, ItemType::Raw, "", 5, {20, 0, 0});
    cook.object->transform().SetPosition({20, 0, 0});
    EXPECT_THAT(StartsOver(*sound->dropSound, 40), PitchesNear(std::vector<float>{1.0f, 0.98f, 0.96f}));
    EXPECT_EQ(Contents(*cook.stack), "");
}

TEST_F(GameSoundsTest, PayingIntoAPadPlaysTheSpendSound) {
    MakeWallet(1000);
    auto* zone = MakeZone("Pad", {});
    zone->AddComponent<TestPad>();
    MakeCharacter(true);
    // Starts in these 80 steps are not sampled, so the check below needs one in steps 81 to 160.
    Steps(80);
    EXPECT_FALSE(StartsOver(*sound->spendCoinSound, 80).empty());
}

TEST_F(GameSoundsTest, MutedAndStillCookMakesNoSoundAndNoPulse) {
    sound->SetMute(true);
    HapticManager::DisableHaptic();
    MakePool(PoolType::Source, ItemType::Raw, "r r r");
    Character cook = MakeCharacter(true);
    EXPECT_TRUE(StartsOver(*sound->pickupSound, 40).empty());
    EXPECT_EQ(Contents(*cook.stack), "r r r") << "the moves themselves go on";
    EXPECT_EQ(log->Count("Pulse"), 0);
}

}  // namespace
