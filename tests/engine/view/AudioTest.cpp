// Audio sources: isPlaying over game time with pitch and loop, one-shots, mute and pause, and clip synthesis.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/AudioSource.h"
#include "engine/view/AudioSystem.h"

using namespace engine;

namespace {

// Plays synthesised clips on one AudioSource and moves the world on in fixed frames, reading state
// back from the source and from the AudioSystem that holds its voices. The fixture creates a fresh
// world and speaker for each test, and Step is what makes sound time pass. A frame of 0.125 s is
// exact in binary, so clip ends fall on whole frame counts without rounding drift. The last test
// needs no world, since it checks the samples and envelope of clips directly.
constexpr float kDt = 0.125f;

struct AudioFixture : ::testing::Test {
    World world;
    AudioSource* source = nullptr;
    AudioFixture() { source = world.CreateObject("Speaker")->AddComponent<AudioSource>(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    AudioSystem& audio() { return world.GetSystem<AudioSystem>(); }
};

}  // namespace

// Playing time is length divided by the size of the pitch. 1 s at pitch 2 lasts 0.5 s, which is 4
// frames, so the source still plays after 3 and has stopped after the fourth.
TEST_F(AudioFixture, IsPlayingFollowsTheClipLengthAtThePitch) {
    struct Case {
        const char* name;
        float length, pitch;
        bool loop;
        int lastPlayingFrame;  // still playing after this many frames, stopped after one more (-1: never stops)
    } cases[] = {
        {"1 s at pitch 1", 1.0f, 1.0f, false, 7},
        {"1 s at pitch 2", 1.0f, 2.0f, false, 3},
        {"1 s at pitch 0.5", 1.0f, 0.5f, false, 15},
        {"negative pitch plays at its size", 1.0f, -2.0f, false, 3},
        {"looping never stops", 0.5f, 1.0f, true, -1},
        {"pitch 0 holds", 1.0f, 0.0f, false, -1},
        {"a clip of length 0 ends at the next frame", 0.0f, 1.0f, false, 0},
    };
    for (const auto& c : cases) {
        // One source serves every case, so whatever the looping or pitch 0 case left running must
        // end before the next clip is set.
        source->Stop();
        source->clip = AudioClip::Synth("tone", Waveform::Sine, 440, c.length);
        source->SetPitch(c.pitch);
        source->loop = c.loop;
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << c.name;
        // For sources that never stop, 40 frames are 5 s, ten times round the 0.5 s looping clip.
        const int frames = c.lastPlayingFrame < 0 ? 40 : c.lastPlayingFrame;
        Step(frames);
        EXPECT_TRUE(source->isPlaying()) << c.name;
        Step();
        EXPECT_EQ(source->isPlaying(), c.lastPlayingFrame < 0) << c.name;
    }
}

TEST_F(AudioFixture, PausingTheGameDoesNotPauseSoundButMuteAndPauseBehave) {
    source->clip = AudioClip::Synth("tone", Waveform::Square, 220, 0.5f);
    // The clip must advance by real frame time here: with a time scale of 0, three steps still
    // move it to 0.375 s.
    world.SetTimeScale(0);
    source->mute = true;
    source->Play();
    Step(3);
    EXPECT_TRUE(source->isPlaying());  // muted and paused game: still running
    EXPECT_FLOAT_EQ(source->time(), 3 * kDt);
    // A muted voice stays in the active list at volume 0 instead of being dropped, so its position
    // keeps moving.
    EXPECT_EQ(audio().ActiveVoices().at(0).volume, 0.0f);
    source->Pause();
    // Four frames are 0.5 s, enough to finish the clip if pausing did not hold its position.
    Step(4);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    source->UnPause();  // 0.375 s of 0.5 s had played; one more frame ends it
    Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioFixture, OneShotsAreSeparateVoicesThatStopEndsToo) {
    auto blip = AudioClip::Synth("blip", Waveform::Triangle, 880, 0.25f);
    // The blip lasts 0.25 s, or 2 frames, so both voices outlive the first Step and are gone after
    // the second.
    source->PlayOneShot(blip, 0.5f);
    source->PlayOneShot(blip);
    // One-shots do not count towards isPlaying, which reports on the source's own clip only.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 2);
    // Voices are listed as started as soon as they are requested, before a frame has run, and the
    // next Step empties the list. The size is asserted because the lines below index into it.
    ASSERT_EQ(audio().startedThisFrame().size(), 2u);
    EXPECT_TRUE(audio().startedThisFrame()[0].oneShot);
    EXPECT_FLOAT_EQ(audio().startedThisFrame()[0].volume, 0.5f);
    Step();
    EXPECT_TRUE(audio().startedThisFrame().empty());
    EXPECT_EQ(audio().ActiveVoices().size(), 2u);
    Step();
    EXPECT_EQ(source->oneShotCount(), 0);

    source->clip = AudioClip::Synth("music", Waveform::Sine, 330, 10.0f);
    source->Play();
    source->PlayOneShot(blip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(audio().ActiveVoices().empty());
}

TEST_F(AudioFixture, ADisabledSourceStopsAndRefusesToPlay) {
    source->clip = AudioClip::Synth("music", Waveform::Sine, 330, 10.0f);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // The capture has to exist before the refused Play, or the message would be missed.
    Log::Capture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Play on a disabled source"));
    source->SetEnabled(true);
    // Out-of-range values are clamped, not rejected: volume 3 becomes 1 and pitch 9 becomes 3.
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetPitch(9.0f);
    EXPECT_EQ(source->pitch(), 3.0f);

    // Fields set inside a batch (as content and Spawn do) are seen by OnEnable.
    world.BeginBatch();
    auto* jingle = world.CreateObject("Jingle")->AddComponent<AudioSource>();
    jingle->clip = source->clip;
    jingle->playOnAwake = true;
    world.EndBatch();
    EXPECT_TRUE(jingle->isPlaying());
}

TEST(AudioClipSynth, SamplesFollowLengthEnvelopeAndSeed) {
    Envelope env{0.01f, 0.02f, 0.5f, 0.05f};
    auto clip = AudioClip::Synth("coin", Waveform::Noise, 1000, 0.2f, env);
    const auto a = clip->Synthesize(8000);
    // 0.2 s at 8000 samples per second gives 1600 samples.
    ASSERT_EQ(a.size(), 1600u);
    EXPECT_EQ(a.front(), 0.0f);  // the attack starts from silence
    EXPECT_NEAR(a.back(), 0.0f, 0.01f);
    float peak = 0;
    for (float v : a) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, clip->gain + 1e-6f);
    // The lower bound keeps an all-silent result from passing the gain check above.
    EXPECT_GT(peak, 0.1f);
    // Even noise must come out identical on each call, so its random sequence has to restart from
    // a fixed seed.
    EXPECT_EQ(a, clip->Synthesize(8000));
    // At 0.1 s the first two stages (0.03 s together) are over and the release, the last 0.05 s of
    // 0.2 s, has not begun, so the level holds at 0.5.
    EXPECT_FLOAT_EQ(clip->EnvelopeAt(0.1f), 0.5f);
    // Stages longer than the clip shrink to fit.
    auto shortClip = AudioClip::Synth("tick", Waveform::Sine, 440, 0.01f, {0.1f, 0.1f, 1.0f, 0.0f});
    // The stages add up to 0.2 s in a 0.01 s clip. Shrunk in proportion, each takes 0.005 s, so
    // the attack reaches full level just at this time.
    EXPECT_NEAR(shortClip->EnvelopeAt(0.005f), 1.0f, 1e-5f);
    EXPECT_TRUE(clip->Synthesize(0).empty());
    Log::Capture log;
    EXPECT_EQ(AudioClip::Synth("bad", Waveform::Sine, 440, NAN)->length, 0.0f);
    EXPECT_TRUE(log.Contains("duration must be"));
}

// A melody: equal steps, each a tone of its own under its own envelope; a rest is silence.
TEST(AudioClipSynth, AMelodyPlaysItsNotesInEqualSteps) {
    auto clip = AudioClip::Synth("tune", Waveform::Square, 0, 0.4f, {0.0f, 0.0f, 1.0f, 0.01f});
    clip->notes = {100, 0, 200, 400};
    EXPECT_FLOAT_EQ(clip->StepLength(), 0.1f);
    const auto s = clip->Synthesize(8000);
    ASSERT_EQ(s.size(), 3200u);
    // Sign changes per step: a square wave of f Hz flips 2f times a second.
    auto flips = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i)
            if ((s[i] > 0) != (s[i - 1] > 0) && s[i] != 0 && s[i - 1] != 0) ++n;
        return n;
    };
    EXPECT_NEAR(flips(0, 800), 20, 1);
    for (size_t i = 800; i < 1600; ++i) ASSERT_EQ(s[i], 0.0f) << i;
    EXPECT_NEAR(flips(1600, 2400), 40, 1);
    EXPECT_NEAR(flips(2400, 3200), 80, 1);
    // Each step releases to silence at its own end, so notes do not run together.
    EXPECT_NEAR(s[799], 0.0f, 0.02f);
    EXPECT_NEAR(s[3199], 0.0f, 0.02f);
    EXPECT_NEAR(std::fabs(s[2000]), clip->gain, 1e-5f);
}
