// Level choice and build, the play-time clock and the level finish.
#include "flow/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "channel/SDKManager.h"
#include "cosmetics/UI3DRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "flags/ABTestManager.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "flow/SaveKeys.h"
#include "platform/Services.h"
#include "world/LevelGenerator.h"

// Turns the stored level number into a built level, counts the time spent in it and closes it off.
// OnCreate reads the number into levelNumber, and BuildLevel makes the scene object from it,
// either through the generator or from a template name found with ChooseLists and ChooseTemplate.
// OnUpdate then adds to playTime until NextLevel reports the finish, stores the following number
// and stops the clock. Numbers count from 0 in the store and in the keys. When nothing can be
// built, the cause is logged and the component carries on without a new level.
LevelManager::LevelLists LevelManager::ChooseLists() const {
    // Tested first, so with both switches on the second set of lists wins over the third.
    if (ABTestManager::TestingShorterOnboardingLevel)
        return {&levelPrefabs2, &loopingLevelPrefabs2, "levelPrefabs2", "loopingLevelPrefabs2"};
    if (ABTestManager::TestingTown)
        return {&levelPrefabs3, &loopingLevelPrefabs3, "levelPrefabs3", "loopingLevelPrefabs3"};
    return {&levelPrefabs, &loopingLevelPrefabs, "levelPrefabs", "loopingLevelPrefabs"};
}

// With 5 authored and 3 looping names, n = 4 gives the last authored one, n = 5 the first looping
// one, and n = 9 gives looping[(9 - 5) % 3], the second.
std::optional<std::string> LevelManager::ChooseTemplate(const std::vector<std::string>& authored,
                                                        const std::vector<std::string>& looping, int n) {
    // A negative number (a hand-edited store) plays as the first level.
    n = std::max(0, n);
    const int count = static_cast<int>(authored.size());
    if (n < count) return authored[static_cast<size_t>(n)];
    // Without looping names the last authored level repeats for every higher number. This branch
    // also keeps the remainder below from dividing by zero.
    if (looping.empty()) {
        if (authored.empty()) return std::nullopt;
        return authored.back();
    }
    const int loopCount = static_cast<int>(looping.size());
    return looping[static_cast<size_t>((n - count) % loopCount)];
}

std::vector<std::string> LevelManager::FindListProblems(engine::World& w) const {
    std::vector<std::string> problems;
    // All three sets are checked, not just the one ChooseLists would pick now, so a bad name shows
    // before its switch is on.
    const LevelLists all[] = {{&levelPrefabs, &loopingLevelPrefabs, "levelPrefabs", "loopingLevelPrefabs"},
                              {&levelPrefabs2, &loopingLevelPrefabs2, "levelPrefabs2", "loopingLevelPrefabs2"},
                              {&levelPrefabs3, &loopingLevelPrefabs3, "levelPrefabs3", "loopingLevelPrefabs3"}};
    for (const LevelLists& l : all) {
        if (l.authored->empty() && l.looping->empty())
            problems.push_back(std::string(l.authoredName) + " and " + l.loopingName + " are both empty");
        for (const auto* list : {l.authored, l.looping})
            for (const std::string& name : *list)
                if (!w.HasTemplate("Levels/" + name)) problems.push_back("no template at 'Levels/" + name + "'");
    }
    return problems;
}

void LevelManager::OnCreate() {
    // Instance and levelNumber are set before the build because SaveKeys takes the current level
    // from them. With the number still unread, a key formed during the build would belong to level
    // 0.
    Instance = this;
    levelNumber = SaveKeys::StoredLevelNumber();
    UI3DRenderer::Clear();

    if (engine::SceneObject* root = BuildLevel()) {
        currLevel = root->GetComponent<Level>();
        if (!currLevel) engine::Log::Error("LevelManager: the level '" + root->name() + "' has no Level on its root");
    }
    if (currLevel) currLevel->SetLevelText("第" + std::to_string(levelNumber + 1) + "关");

    // The mark is stored per level, so the start is reported on the first play only. A reload of
    // the same level leaves firstLevelPlay false, and OnStart then does not reset the wallet.
    if (engine::Prefs::GetInt(SaveKeys::Started(levelNumber), 0) == 0) {
        firstLevelPlay = true;
        platform::Services::Instance().kit->GameStarted(std::to_string(levelNumber));
        engine::Prefs::SetInt(SaveKeys::Started(levelNumber), 1);
    }
    playTime = SaveKeys::ReadClampedFloat(SaveKeys::Playtime(levelNumber), 0.0f, 0.0f, SaveKeys::MaxPlaytime);
    shouldSavePlaytime = true;
}

engine::SceneObject* LevelManager::BuildLevel() {
    const LevelLists lists = ChooseLists();
    const int count = static_cast<int>(lists.authored->size());
    // With a generator in use, numbers past the authored list never reach the looping names.
    if (genLevels && levelNumber >= count) {
        if (!levelGenerator) {
            engine::Log::Error("LevelManager: level " + std::to_string(levelNumber) +
                               " is to be generated but no levelGenerator is set; no level is built");
            return nullptr;
        }
        // The process starts from a fixed seed (recordings replay it) and reaches this point after the same draws on
        // every launch, so a level drawn afresh after a restart would repeat the level before it. Moving the source
        // on by the level number gives each level its own draws; a stored level is rebuilt from its record anyway.
        for (int i = 0; i < levelNumber; ++i) engine::Random::value();
        return levelGenerator->GenRandom();
    }
    const auto name = ChooseTemplate(*lists.authored, *lists.looping, levelNumber);
    if (!name) {
        engine::Log::Error(std::string("LevelManager: ") + lists.authoredName + " and " + lists.loopingName +
                           " are both empty; no level is built");
        return nullptr;
    }
    const std::string path = "Levels/" + *name;
    if (!world().HasTemplate(path)) {
        engine::Log::Error("LevelManager: level " + std::to_string(levelNumber) + " names '" + *name +
                           "', but nothing is at '" + path + "'; no level is built");
        return nullptr;
    }
    engine::SceneObject* original = world().LoadTemplate(path);
    return original ? world().Spawn(*original) : nullptr;
}

void LevelManager::OnStart() {
    if (firstLevelPlay) CoinCount::ResetWallet();
}

void LevelManager::OnUpdate() {
    if (!shouldSavePlaytime) return;
    playTime += world().time().deltaTime;
    const float now = static_cast<float>(world().time().time);
    // Writes about once a second instead of every frame; a restart can lose the time since the
    // last write.
    if (now - lastSaveTime > 1.0f) {
        engine::Prefs::SetFloat(SaveKeys::Playtime(levelNumber), playTime);
        lastSaveTime = now;
    }
}

void LevelManager::NextLevel() {
    // Taken before the increment, since the reports below concern the level just finished.
    const std::string levelText = std::to_string(levelNumber);
    platform::Services::Instance().kit->GameFinished(true, static_cast<int>(std::trunc(playTime)), levelText);
    SDKManager::FinishLevelEvents(levelText);
    // Only this report is capped: after 2000 seconds GameFinished gets 2000 and this call 1800.
    SDKManager::CustomFinishLevel(levelNumber, std::min(playTime, 1800.0f));
    ++levelNumber;
    // Past the top number 999999 the store receives 1000000, which StoredLevelNumber brings back
    // to 999999 at the next load.
    engine::Prefs::SetInt(SaveKeys::LevelNumber, levelNumber);
    CoinCount::ResetWallet();
    // levelNumber already names the next level, so a clock left running would save this level's
    // time under the next one's key.
    shouldSavePlaytime = false;
    UI3DRenderer::Clear();
    if (levelGenerator) levelGenerator->ClearLevel();
}

void LevelManager::SetLevel(int value) {
    // The value is not checked here; StoredLevelNumber brings it within range when it is next
    // read.
    levelNumber = value;
    engine::Prefs::SetInt(SaveKeys::LevelNumber, levelNumber);
}
