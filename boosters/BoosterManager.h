// The floor offers of a restaurant scene: one booster pad at a time, on a timer, at the spawn point nearest the cook;
// also the list of boosters whose effect runs, so a running booster is not offered again.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class Booster;
class CheeseTrapBooster;

// Argument-less callbacks, raised in subscription order; a handler may unsubscribe while it runs.
class BoosterEvent {
public:
    int Subscribe(std::function<void()> fn);
    void Unsubscribe(int token);
    void Raise() const;
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextToken_ = 1;
};

class BoosterManager : public engine::Component {
public:
    static inline engine::Handle<BoosterManager> Instance;
    // Off switches floor offers off until the process ends.
    static inline bool areBoostersEnabled = true;

    // The offer pool, in order; replaced by the holder's list before the first frame when a holder exists.
    std::vector<engine::TemplateRef> boosters;
    std::vector<engine::TransformRef> spawnPositions;
    float spawnTimer = 60;
    // Raised when a cheese-trap effect ends.
    BoosterEvent CheeseBoosterFinishCallback;

    // The pad that is out is forgotten (it stays where it is) and the next one comes after the full spawn time;
    // `boosterName` is kept out of the pool for `useTime` seconds.
    void ReportUse(float useTime, const std::string& boosterName);
    void ReportUse(float useTime);
    // Forgets the pad that is out; the next one comes on the next frame.
    void CancelBooster();
    // Removes the pad that is out and places a fresh one on the next frame.
    void CreateBoosterImmediately();
    void DisableBoosters();
    void ReportBoosterUIOpen() { isUIOpen = true; }
    // The first close of a pad's offer leaves that pad 5 more seconds.
    void ReportBoosterUIClose();
    // Activates the booster's object again after `time` seconds.
    void ReportBooster(Booster* booster, float time);
    void RegisterCheeseBooster(CheeseTrapBooster* b);
    void UnRegisterCheeseBooster(CheeseTrapBooster* b);
    void SetCheeseBoosterDeactive(float time);

    engine::SceneObject* currBooster() const;
    float waitTimer() const { return waitTimer_; }
    const std::vector<std::string>& usedBoosters() const { return usedBoosters_; }
    bool IsUIOpen() const { return isUIOpen; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Spawn();
    engine::SceneObject* Pick();
    engine::Transform* NearestSpawnPoint() const;
    void ForgetPad();
    engine::Routine ReleaseName(float useTime, std::string name);
    engine::Routine Reactivate(float time, engine::Handle<engine::SceneObject> pad);
    engine::Routine FinishCheese(float time);

    float waitTimer_ = 60;
    engine::Handle<engine::SceneObject> currBooster_;
    bool hasExtendedWaitTime = false;
    int defaultSpawnTime = 90;
    int defaultWaitTime = 60;
    std::vector<std::string> usedBoosters_;
    std::vector<engine::Handle<CheeseTrapBooster>> listCheeseBooster;
    bool isUIOpen = false;
    bool firstBooster = true;
    bool warnedNoSpawnPoint = false;
};
