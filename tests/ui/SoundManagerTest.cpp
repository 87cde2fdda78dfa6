// The action sounds: pitch runs and their reset, which sound restarts, the stored mute switch and the one manager.
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

// Plays the manager's sounds in a stepped test world and checks source states, pitches and counts
// after each call. The two helpers start one sound, note its pitch and step frames until it ends,
// so consecutive calls make a pitch run. Later tests cover the mute and music switches, which live
// both in the manager and in engine::Prefs, and which manager holds Instance() when several exist.
// Where a test swaps the store or the world, the world must go before the store it was using.
class SoundManagerTest : public UiTest {
protected:
    // Plays one pick-up, records the pitch it started at, and waits until it has finished.
    float PickupAndFinish(SoundManager& m) {
        m.PlayPickupSound();
        EXPECT_TRUE(m.pickupSound->isPlaying());
        // Read before the wait, while this play is still the current one. The wait matters as
        // well: a pick-up requested while the last one sounds is ignored, which would break the
        // run.
        const float pitch = m.pickupSound->pitch();
        while (m.pickupSound->isPlaying()) Frames(1);
        return pitch;
    }
    // Same steps for the put-down sound, whose run falls where the pick-up run climbs.
    float DropAndFinish(SoundManager& m) {
        m.PlayDropSound();
        EXPECT_TRUE(m.dropSound->isPlaying());
        const float pitch = m.dropSound->pitch();
        while (m.dropSound->isPlaying()) Frames(1);
        return pitch;
    }
};

TEST_F(SoundManagerTest, PickupRunClimbsFromTheAuthoredPitchAndAQuarterSecondPauseRestartsIt) {
    // Runs on, authored pitch 1.1. A base other than 1 shows that the climb starts from the
    // source's own pitch.
    SoundManager* m = MakeSoundManager(true, 1.1f);
    Frames(1);
    std::vector<float> pitches;
    for (int i = 0; i < 5; ++i) pitches.push_back(PickupAndFinish(*m));
    // Each step adds 0.02 to the authored pitch, so pick-up i starts at 1.1 + 0.02 * i and the
    // fifth at 1.18.
    const std::vector<float> expected = {1.1f, 1.12f, 1.14f, 1.16f, 1.18f};
    ASSERT_EQ(pitches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << "pick-up " << i;
    Frames(8);  // 0.25 s with nothing new
    // The count falls back during the pause itself, before another pick-up asks for a pitch.
    EXPECT_EQ(m->pickupCount, 0);
    EXPECT_NEAR(PickupAndFinish(*m), 1.1f, 1e-5f);
}

TEST_F(SoundManagerTest, PutDownBetweenPickupsRestartsThePickupClimbAndFallsItself) {
    SoundManager* m = MakeSoundManager();
    Frames(1);
    // These two start at 1.0 and 1.02, so an unbroken run would put the third pick-up at 1.04.
    PickupAndFinish(*m);
    PickupAndFinish(*m);
    EXPECT_NEAR(DropAndFinish(*m), 1.0f, 1e-5f);
    // A second put-down in a row drops by 0.02. The one after the next pick-up is back at 1.0
    // instead of going on to 0.96.
    EXPECT_NEAR(DropAndFinish(*m), 0.98f, 1e-5f);
    EXPECT_NEAR(PickupAndFinish(*m), 1.0f, 1e-5f) << "the put-down reset the pick-up run";
    EXPECT_NEAR(DropAndFinish(*m), 1.0f, 1e-5f) << "and the pick-up reset the put-down run";
}

TEST_F(SoundManagerTest, SoundStillPlayingIsNotRestartedNorCountedButTheCoinCollectRestarts) {
    SoundManager* m = MakeSoundManager();
    Frames(1);
    m->PlayPickupSound();
    Frames(1);
    // Taken one frame in, so a restart would show as a position back at 0.
    const float t = m->pickupSound->time();
    m->PlayPickupSound();
    EXPECT_FLOAT_EQ(m->pickupSound->time(), t);
    // An ignored request must not count either, or the next pick-up would skip a pitch step.
    EXPECT_EQ(m->pickupCount, 1);

    m->PlayCollectCoinSound();
    Frames(4);
    // Guards the check below: without progress first, a position of 0 would prove no restart.
    ASSERT_GT(m->collectCoinSound->time(), 0.0f);
    m->PlayCollectCoinSound();
    EXPECT_TRUE(m->collectCoinSound->isPlaying());
    EXPECT_FLOAT_EQ(m->collectCoinSound->time(), 0.0f) << "a new pile plays from the start";

    m->PlaySpendCoinSound();
    Frames(1);
    // Spending follows the pick-up rule, not the collect rule: a second request leaves the playing
    // sound where it is.
    const float spent = m->spendCoinSound->time();
    m->PlaySpendCoinSound();
    EXPECT_FLOAT_EQ(m->spendCoinSound->time(), spent);
}

TEST_F(SoundManagerTest, WithoutPitchRunsEverySoundKeepsItsPitch) {
    // Passing false turns the pitch runs off.
    SoundManager* m = MakeSoundManager(false);
    Frames(1);
    // With runs on, these three would start at 1.0, 1.02 and 1.04.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(PickupAndFinish(*m), 1.0f);
    EXPECT_EQ(m->pickupCount, 0);
}

TEST_F(SoundManagerTest, MutedManagerPlaysNothingAndStoresTheSwitch) {
    SoundManager* m = MakeSoundManager();
    Frames(1);
    // The music starts by itself, with no play call, so the mute below has something to stop.
    EXPECT_TRUE(m->backgroundMusic->isPlaying());
    m->ToggleMute();
    EXPECT_TRUE(m->isMuted);
    EXPECT_FALSE(m->backgroundMusic->isPlaying());
    // The switch is stored as an integer, 1 for muted and 0 for not, and written in the same call
    // that changes it.
    EXPECT_EQ(engine::Prefs::GetInt("isMuted"), 1);
    m->PlayPickupSound();
    m->PlayDropSound();
    m->PlayCollectCoinSound();
    m->PlaySpendCoinSound();
    // Requests made under mute are dropped at once, so all four sources stay silent.
    for (auto* s : {m->pickupSound.Get(), m->dropSound.Get(), m->collectCoinSound.Get(), m->spendCoinSound.Get()})
        EXPECT_FALSE(s->isPlaying()) << s->name();
    // Lifting the mute brings the music back without a separate play call.
    m->SetMute(false);
    EXPECT_TRUE(m->backgroundMusic->isPlaying());
    EXPECT_EQ(engine::Prefs::GetInt("isMuted"), 0);
    m->SetMute(false);
    EXPECT_TRUE(m->backgroundMusic->isPlaying()) << "unmuting twice does not restart the music";
}

// Muting silences what is already sounding too; the music has its own stored switch under the mute.
TEST_F(SoundManagerTest, MutingStopsEverySoundAtOnceAndTheMusicSwitchHoldsUnderIt) {
    SoundManager* m = MakeSoundManager();
    // The extra sources go on the manager's own scene object and are assigned before the first
    // frame.
    auto* obj = &m->sceneObject();
    m->unlockSound = MakeSource(*obj, "unlock", 0.5f);
    m->tipSound = MakeSource(*obj, "tip", 0.5f);
    m->levelCompleteSound = MakeSource(*obj, "complete", 1.0f);
    m->buttonSound = MakeSource(*obj, "button", 0.5f);
    Frames(1);
    m->PlayCollectCoinSound();
    m->PlayUnlockSound();
    m->PlayTipSound();
    m->PlayLevelCompleteSound();
    m->PlayButtonSound();
    Frames(1);
    for (auto* s : {m->collectCoinSound.Get(), m->unlockSound.Get(), m->tipSound.Get(), m->levelCompleteSound.Get(),
                    m->buttonSound.Get()})
        EXPECT_TRUE(s->isPlaying()) << s->name();
    // Taken after a frame of play, so a restart has to give a smaller position.
    const float t = m->unlockSound->time();
    m->PlayUnlockSound();
    EXPECT_LT(m->unlockSound->time(), t) << "a milestone sound starts again from its beginning";

    m->SetMute(true);
    // The list mixes one-shot sounds with the music, since a mute has to stop both kinds in the
    // same call.
    for (auto* s : {m->collectCoinSound.Get(), m->unlockSound.Get(), m->tipSound.Get(), m->levelCompleteSound.Get(),
                    m->buttonSound.Get(), m->backgroundMusic.Get()})
        EXPECT_FALSE(s->isPlaying()) << s->name() << " sounds on after muting";
    m->PlayButtonSound();
    EXPECT_FALSE(m->buttonSound->isPlaying());

    // Changed while muted: the choice is stored now but can only be heard once the mute is lifted.
    m->SetMusic(false);
    // The default is the opposite of the expected value, so a missing key could not pass for a
    // stored 0.
    EXPECT_EQ(engine::Prefs::GetInt("music", 1), 0);
    m->SetMute(false);
    EXPECT_FALSE(m->backgroundMusic->isPlaying()) << "sound on, music off: no music";
    // With the mute already off, switching the music on starts it in the same call.
    m->ToggleMusic();
    EXPECT_TRUE(m->backgroundMusic->isPlaying());
    EXPECT_EQ(engine::Prefs::GetInt("music", 0), 1);
}

TEST_F(SoundManagerTest, MutingLastsAcrossAStoreReopenAndTheNextStartBeginsWithoutMusic) {
    // Declared before both stores, so the directory is removed only after they have been
    // destroyed.
    testsupport::TempDir dir("ui-sound");
    const auto file = dir.path() / "prefs.db";
    {
        // The inner scope ends this store's life before the same file is opened again below.
        engine::PreferenceStore disk(file);
        engine::PreferenceStore* previous = engine::Prefs::SetStore(&disk);
        SoundManager* m = MakeSoundManager();
        Frames(1);
        m->SetMute(true);
        // The world goes while its store is still installed, and the statics are cleared so that
        // the second manager starts afresh.
        world.reset();
        ResetUiStatics();
        // Prefs would otherwise keep pointing at a store that is destroyed at the closing brace.
        engine::Prefs::SetStore(previous);
    }
    engine::PreferenceStore reopened(file);
    engine::PreferenceStore* previous = engine::Prefs::SetStore(&reopened);
    world = std::make_unique<engine::World>();
    SoundManager* m = MakeSoundManager();
    Frames(1);
    // Nothing set this on the new manager, so the value can only come from the reopened file.
    EXPECT_TRUE(m->isMuted);
    EXPECT_FALSE(m->backgroundMusic->isPlaying());
    // The world is a fixture member and would outlive the local store, so it is torn down here
    // first.
    world.reset();
    engine::Prefs::SetStore(previous);
}

TEST_F(SoundManagerTest, OnDemandManagerGivesWayToTheAuthoredOneAndALaterCopyRemovesItself) {
    // With no manager in the world yet, asking for the instance makes one.
    SoundManager* placeholder = SoundManager::Instance();
    ASSERT_NE(placeholder, nullptr);
    placeholder->PlayPickupSound();  // nothing to play, nothing breaks
    EXPECT_EQ(SoundManager::Instance(), placeholder);

    SoundManager* authored = MakeSoundManager();
    // The authored manager takes over immediately, before any frame has run.
    EXPECT_EQ(SoundManager::Instance(), authored);
    SoundManager* again = MakeSoundManager();
    // Gives the surplus managers a frame to be removed before they are counted.
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), authored);
    EXPECT_EQ(world->FindAll<SoundManager>().size(), 1u) << "the placeholder and the later copy are gone";
    EXPECT_TRUE(authored->backgroundMusic->isPlaying());
    (void)again;
    // Counts over every source in the world, so music left running by a removed manager would show
    // up too.
    int playing = 0;
    for (auto* s : world->FindAll<engine::AudioSource>())
        if (s->isPlaying()) ++playing;
    EXPECT_EQ(playing, 1) << "one music only";
}

}  // namespace
