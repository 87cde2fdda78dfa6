// Pad timers, the pick from the pool, spawning at the nearest point, and the in-use and cheese-trap bookkeeping.
#include "boosters/BoosterManager.h"

#include <algorithm>

#include "boosters/Booster.h"
#include "boosters/BoosterHolder.h"
#include "boosters/CheeseTrapBooster.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "player/MainPlayer.h"

// Tokens count upwards and are not handed out again, so an old token cannot remove a newer
// handler.
int BoosterEvent::Subscribe(std::function<void()> fn) {
    const int token = nextToken_++;
    handlers_.emplace_back(token, std::move(fn));
    return token;
}

void BoosterEvent::Unsubscribe(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

// Iterating over a copy lets a handler subscribe or unsubscribe while the event runs. A handler
// removed during the call is still called this one time, and one added has to wait for the next.
void BoosterEvent::Raise() const {
    const auto copy = handlers_;
    for (const auto& h : copy)
        if (h.second) h.second();
}

void BoosterManager::OnCreate() { Instance = this; }

void BoosterManager::OnDestroy() {
    // A newer manager may already have taken Instance; only the current holder clears it.
    if (Instance.Get() == this) Instance.Reset();
}

void BoosterManager::OnStart() {
    waitTimer_ = static_cast<float>(defaultWaitTime);
    spawnTimer = static_cast<float>(defaultSpawnTime);
    // The list is copied, so the removals below do not touch the holder's own pool, which outlives
    // this scene.
    if (BoosterHolder* holder = BoosterHolder::Instance.Get()) boosters = holder->boosterPrefabs5;
    // A template that does not load or is no booster could never be placed; it leaves the pool once, loudly.
    std::erase_if(boosters, [this](const engine::TemplateRef& ref) {
        engine::SceneObject* t = ref.Load(world());
        if (t && t->GetComponent<Booster>()) return false;
        engine::Log::Error("BoosterManager: template '" + ref.path + "' is not a booster; left out of the pool");
        return true;
    });
    if (!areBoostersEnabled) sceneObject().SetActive(false);
}

// A pad whose destruction has begun counts as gone, even while its handle still resolves.
engine::SceneObject* BoosterManager::currBooster() const {
    engine::SceneObject* pad = currBooster_.Get();
    return pad && !pad->IsDestroying() ? pad : nullptr;
}

// Just one timer runs at a time: waitTimer_ while a pad stands, spawnTimer while none does. An
// open offer keeps the pad past zero, but the wait goes on counting down.
void BoosterManager::OnUpdate() {
    const float dt = world().time().deltaTime;
    if (engine::SceneObject* pad = currBooster()) {
        waitTimer_ -= dt;
        if (waitTimer_ <= 0 && !isUIOpen) {
            world().Destroy(pad);
            ForgetPad();
            spawnTimer = static_cast<float>(defaultSpawnTime);
        }
        return;
    }
    // When Spawn finds no free template it leaves this timer at or below zero, which is what
    // brings the retry on the next update.
    spawnTimer -= dt;
    if (spawnTimer <= 0) Spawn();
}

void BoosterManager::Spawn() {
    if (engine::SceneObject* pad = currBooster()) world().Destroy(pad);
    ForgetPad();
    hasExtendedWaitTime = false;

    engine::SceneObject* original = Pick();
    if (!original) return;  // tried again next frame
    engine::Transform* point = NearestSpawnPoint();
    if (!point) {
        if (!warnedNoSpawnPoint) engine::Log::Error("BoosterManager: no spawn position; no booster pad is placed");
        warnedNoSpawnPoint = true;
        // Unlike an empty pick, a missing point restarts the full delay, and the error is logged
        // only once.
        spawnTimer = static_cast<float>(defaultSpawnTime);
        return;
    }
    // The timers are set before the copy exists: a pad that finds nothing to offer cancels itself while it is
    // being created, and that cancel must stand.
    waitTimer_ = static_cast<float>(defaultWaitTime);
    spawnTimer = static_cast<float>(defaultSpawnTime);
    engine::SceneObject* copy = world().Spawn(*original, point->position(), original->transform().rotation());
    // A copy that cancelled itself during creation must not be recorded, or it would undo the
    // cancel.
    if (copy && !copy->IsDestroying()) currBooster_ = copy;
}

// Starts at a random index and walks the pool once, wrapping round: with 4 templates and start 2
// it tries 2, 3, 0, 1. Returns null when every name is in use.
engine::SceneObject* BoosterManager::Pick() {
    if (boosters.empty()) return nullptr;
    const int n = static_cast<int>(boosters.size());
    int start = engine::Random::Range(0, n);
    // The very first pick starts from the head of the list; if that entry's name is in use, the
    // walk still moves on to the next.
    if (firstBooster) {
        firstBooster = false;
        start = 0;
    }
    // Only a name in use keeps a template out, so repeated or foreign names in the list never hide a free one.
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* t = boosters[static_cast<size_t>((start + i) % n)].Load(world());
        Booster* b = t ? t->GetComponent<Booster>() : nullptr;
        if (!b) continue;
        if (std::find(usedBoosters_.begin(), usedBoosters_.end(), b->boosterName) == usedBoosters_.end()) return t;
    }
    return nullptr;
}

engine::Transform* BoosterManager::NearestSpawnPoint() const {
    engine::Transform* best = nullptr;
    float bestDistance = 0;
    MainPlayer* player = MainPlayer::Instance.Get();
    // Without a player, distances are measured from the world origin.
    const engine::Vector3 from = player ? player->transform().position() : engine::Vector3{};
    for (const auto& ref : spawnPositions) {
        engine::Transform* t = ref.Get();
        if (!t) continue;
        const float d = engine::Vector3::Distance(t->position(), from);
        // The strict comparison keeps the earlier entry when two points are equally near.
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

void BoosterManager::ForgetPad() { currBooster_.Reset(); }

// Each use adds its own entry, so overlapping uses of one name add up. With two 180 s uses begun
// at 0 s and 60 s, the release at 180 s removes one entry and the name is free again only at 240
// s.
void BoosterManager::ReportUse(float useTime, const std::string& boosterName) {
    ForgetPad();
    spawnTimer = static_cast<float>(defaultSpawnTime);
    usedBoosters_.push_back(boosterName);
    StartRoutine(ReleaseName(useTime, boosterName));
}

// No name is reserved here, so Pick may offer the same kind again straight away.
void BoosterManager::ReportUse(float /*useTime*/) {
    ForgetPad();
    spawnTimer = static_cast<float>(defaultSpawnTime);
}

// The name is taken by value because the routine outlives the caller's string.
engine::Routine BoosterManager::ReleaseName(float useTime, std::string name) {
    co_await engine::WaitForSeconds(useTime);
    auto it = std::find(usedBoosters_.begin(), usedBoosters_.end(), name);
    if (it != usedBoosters_.end()) usedBoosters_.erase(it);
}

// Only forgets the pad; destroying the object is left to the caller. The zero timer makes the next
// update try another spawn.
void BoosterManager::CancelBooster() {
    ForgetPad();
    spawnTimer = 0;
}

// Removes the standing pad and leaves the placing to OnUpdate, which finds the spawn timer run
// out.
void BoosterManager::CreateBoosterImmediately() {
    spawnTimer = 0;
    waitTimer_ = static_cast<float>(defaultWaitTime);
    if (engine::SceneObject* pad = currBooster()) world().Destroy(pad);
    ForgetPad();
}

void BoosterManager::DisableBoosters() {
    sceneObject().SetActive(false);
    areBoostersEnabled = false;
}

// The first close for a pad sets the remaining wait to 5 s, whether 20 s were left or the time had
// run out while the panel was open. Later closes change nothing until Spawn resets the flag.
void BoosterManager::ReportBoosterUIClose() {
    isUIOpen = false;
    if (!hasExtendedWaitTime) {
        hasExtendedWaitTime = true;
        waitTimer_ = 5;
    }
}

// The handle lets the pad be destroyed during the wait; Reactivate then does nothing.
void BoosterManager::ReportBooster(Booster* booster, float time) {
    if (!booster) return;
    StartRoutine(Reactivate(time, engine::Handle<engine::SceneObject>(&booster->sceneObject())));
}

engine::Routine BoosterManager::Reactivate(float time, engine::Handle<engine::SceneObject> pad) {
    co_await engine::WaitForSeconds(time);
    if (engine::SceneObject* o = pad.Get()) o->SetActive(true);
}

void BoosterManager::RegisterCheeseBooster(CheeseTrapBooster* b) {
    if (b) listCheeseBooster.emplace_back(b);
}

// The trap is destroyed even if it was not in the list.
void BoosterManager::UnRegisterCheeseBooster(CheeseTrapBooster* b) {
    if (!b) return;
    auto it = std::find_if(listCheeseBooster.begin(), listCheeseBooster.end(),
                           [b](const auto& h) { return h.Get() == b; });
    if (it != listCheeseBooster.end()) listCheeseBooster.erase(it);
    world().Destroy(&b->sceneObject());
}

// Destroys the registered traps and empties the list, so FinishCheese later sees only traps
// registered during the wait.
void BoosterManager::SetCheeseBoosterDeactive(float time) {
    for (const auto& h : listCheeseBooster)
        if (CheeseTrapBooster* b = h.Get()) world().Destroy(&b->sceneObject());
    listCheeseBooster.clear();
    StartRoutine(FinishCheese(time));
}

engine::Routine BoosterManager::FinishCheese(float time) {
    co_await engine::WaitForSeconds(time);
    for (const auto& h : listCheeseBooster)
        if (CheeseTrapBooster* b = h.Get()) b->sceneObject().SetActive(true);
    // Raised after the traps are switched on, so subscribers find them already active.
    CheeseBoosterFinishCallback.Raise();
}
