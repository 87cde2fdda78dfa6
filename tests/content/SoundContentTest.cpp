// The shipped clips: every one declared loads and renders to an audible sound within its gain, and every scene's
// sound manager has a source with a clip for each sound it plays, the music looping.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/view/AudioClip.h"
#include "engine/view/AudioSource.h"
#include "tests/content/ContentFixture.h"
#include "ui/SoundManager.h"

namespace {

// Takes the clip names from the asset list in the source tree and puts each through synthesis,
// measuring sample count, peak and last sample. A second test loads three scenes in turn and
// follows the sound manager's handles to their sources and clips. An unreadable list comes back as
// no names, so the caller has to check the count before looping, or it would pass without testing
// a clip.
std::vector<std::string> DeclaredClips() {
    std::ifstream in(std::string(RESTAURANT_SOURCE_DIR) + "/content/assets/Sounds.json");
    // The false argument turns off exceptions: bad or missing input gives a discarded value, which
    // is tested before anything is read from it.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (j.is_discarded()) return names;
    for (const auto& a : j["assets"])
        if (a["kind"] == "AudioClip") names.push_back(a["name"].get<std::string>());
    return names;
}

TEST_F(ContentFixture, EveryShippedClipLoadsAndSoundsWithinItsGain) {
    const std::vector<std::string> names = DeclaredClips();
    ASSERT_GE(names.size(), 9u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto clip = engine::Assets::Find<engine::AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->file.empty()) << "shipped clips are synthesized";
        const std::vector<float> s = clip->Synthesize(44100);
        // Length is in seconds, so a clip of 0.5 must give 22050 samples at this rate.
        ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(clip->length * 44100.0)));
        float peak = 0;
        // The absolute value lets a negative half-wave count towards the peak as well.
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << "inaudible";
        EXPECT_LE(peak, clip->gain + 1e-5f);
        EXPECT_NEAR(s.back(), 0.0f, 0.02f) << "a clip that ends mid-wave clicks";
    }
}

TEST_F(ContentFixture, EverySceneCarriesASoundManagerWithASourceForEachSound) {
    for (const char* scene : {"Loading", "SampleScene", "TownScene"}) {
        SCOPED_TRACE(scene);
        // A world of its own per scene, so no manager survives from the one before.
        SoundManager::SetInstance(nullptr);
        world = std::make_unique<engine::World>();
        ASSERT_TRUE(engine::Content::Install(*world, ContentDir()).ok);
        world->LoadScene(scene);
        world->Step(Dt);
        SoundManager* authored = SoundManager::Instance();
        ASSERT_NE(authored, nullptr);
        ASSERT_EQ(world->FindAll<SoundManager>(true).size(), 1u);
        // Holds pointers to the manager's own handles, not copies, so that the loop below can
        // recognise the music by its address.
        const std::vector<std::pair<const char*, const engine::Handle<engine::AudioSource>*>> sources = {
            {"pickup", &authored->pickupSound},       {"drop", &authored->dropSound},
            {"collect", &authored->collectCoinSound}, {"spend", &authored->spendCoinSound},
            {"music", &authored->backgroundMusic},    {"unlock", &authored->unlockSound},
            {"tip", &authored->tipSound},             {"complete", &authored->levelCompleteSound},
            {"button", &authored->buttonSound}};
        for (const auto& [what, source] : sources) {
            ASSERT_NE(source->Get(), nullptr) << what;
            EXPECT_NE(source->Get()->clip, nullptr) << what;
            // The right side is true for the music alone, so a looping effect fails just as music
            // that stops does.
            EXPECT_EQ(source->Get()->loop, source == &authored->backgroundMusic) << what;
        }
        EXPECT_TRUE(authored->modifyPitch);
    }
}

}  // namespace
