// The timer service's frame walk, creation and time-scale pause.
#include "util/TimerManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
// A time that is not a number would never come due (or always); it counts as 0.
float Checked(float seconds, const char* what) {
    // Infinities are caught as well as NaN. Negative values pass unchanged and simply count as
    // already due.
    if (std::isfinite(seconds)) return seconds;
    engine::Log::Warning(std::string("TimerManager: ") + what + " is not a finite number; using 0");
    return 0;
}
}  // namespace

void LoopHandleInstance::Execute() {
    // The walk uses a copy because an action may call AddHandle, RemoveHandle or ClearHandle on
    // this same entry, which would invalidate iterators into LoopHandle.
    const auto actions = LoopHandle;
    for (const auto& [id, action] : actions)
        if (action) action();
}

int LoopHandleInstance::AddHandle(Action action) {
    // Ids count up from 1 and are not reused, even after ClearHandle, so an old id can't remove a
    // newer action.
    const int id = nextId_++;
    LoopHandle.emplace_back(id, std::move(action));
    return id;
}

void LoopHandleInstance::RemoveHandle(int id) {
    std::erase_if(LoopHandle, [id](const auto& entry) { return entry.first == id; });
}

TimerManager* TimerManager::Instance() {
    if (TimerManager* t = _instance.Get()) return t;
    // The second look at _instance under the lock stops two callers that both found it empty from
    // each creating a service. The mutex is not recursive, so OnCreate must not call back into
    // Instance() while this runs; it sets _instance directly.
    std::lock_guard<std::mutex> guard(_lock);
    if (TimerManager* t = _instance.Get()) return t;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        engine::Log::Error("TimerManager: no world to create the timer service in");
        return nullptr;
    }
    engine::SceneObject* obj = world->CreateObject("(Singleton)UITimerManager");
    world->KeepAcrossLoads(obj);
    TimerManager* created = obj->AddComponent<TimerManager>();
    _instance = created;
    return created;
}

void TimerManager::OnCreate() {
    if (TimerManager* existing = _instance.Get(); existing && existing != this) {
        engine::Log::Warning("TimerManager on '" + name() + "': a timer service exists already; this one removes itself");
        world().Destroy(this);
        return;
    }
    _instance = this;
    // An authored service is the process's service like a created one: its pending calls (an interstitial's delay,
    // a popup opening) must not vanish with the scene that happened to hold it.
    world().KeepAcrossLoads(&sceneObject());
}

void TimerManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

std::shared_ptr<DelayHandleInstance> TimerManager::AddDelayInvoke(float waitTime, WaitToDoHandle handle) {
    auto entry = std::make_shared<DelayHandleInstance>(Checked(waitTime, "a delay"), std::move(handle));
    _listDelayHandleInstances.push_back(entry);
    return entry;
}

std::shared_ptr<LoopHandleInstance> TimerManager::AddLoopInvoke(float initTime, float inverseTime,
                                                                std::vector<Action> actions) {
    auto entry = std::make_shared<LoopHandleInstance>(Checked(initTime, "a start delay"),
                                                      Checked(inverseTime, "a period"));
    for (auto& action : actions) entry->AddHandle(std::move(action));
    // The entry is listed even with no actions: it keeps its rhythm and runs nothing until
    // AddHandle is called on it. The returned pointer is also the key for RemoveLoopHandle.
    _listLoopHandleInstances.push_back(entry);
    return entry;
}

void TimerManager::RemoveLoopHandle(const std::shared_ptr<LoopHandleInstance>& instance) {
    if (!instance) return;
    // Clearing comes first, so a caller still holding the pointer sees HasHandle() turn false. If
    // the entry is executing right now, its current round still finishes from the copy Execute
    // took.
    instance->ClearHandle();
    std::erase(_listLoopHandleInstances, instance);
}

void TimerManager::ChangeTimeScale(float scale) {
    engine::World& w = world();
    // For example, from scale 1, ChangeTimeScale(0) remembers 1 and a following
    // ChangeTimeScale(0.5) still remembers 1. Changes are not counted, so a single
    // RecoveryTimeScale ends them all.
    if (!timeScaleChanged_) curTimeScale = w.timeScale();
    timeScaleChanged_ = true;
    w.SetTimeScale(scale);
}

void TimerManager::RecoveryTimeScale() {
    world().SetTimeScale(curTimeScale);
    timeScaleChanged_ = false;
}

void TimerManager::OnUpdate() {
    const float dt = world().time().deltaTime;

    // Last to first over the entries present now; calls added by a handle wait for the next frame.
    for (size_t i = _listDelayHandleInstances.size(); i-- > 0;) {
        if (i >= _listDelayHandleInstances.size()) continue;
        std::shared_ptr<DelayHandleInstance> entry = _listDelayHandleInstances[i];
        entry->WaitTime -= dt;
        if (entry->WaitTime <= 0) {
            // The entry leaves the list before its handle runs, so a call added by the handle
            // lands at index i or above. As the walk goes downwards, it is not met this frame:
            // with three entries and the last one due, the new call takes index 2 and the walk
            // goes on to 1.
            _listDelayHandleInstances.erase(_listDelayHandleInstances.begin() + static_cast<std::ptrdiff_t>(i));
            entry->Execute();
        }
    }

    // First to last; an entry removed by an earlier action in this walk is skipped.
    const auto loops = _listLoopHandleInstances;
    for (const auto& entry : loops) {
        if (std::find(_listLoopHandleInstances.begin(), _listLoopHandleInstances.end(), entry) ==
            _listLoopHandleInstances.end())
            continue;
        entry->InitialTime -= dt;
        if (entry->InitialTime > 0) continue;
        // CurInverseTime begins at the period, so the first call comes on the frame the start
        // delay runs out. With a delay of 0.5, a period of 2 and frames of 0.25, that is the
        // second frame, then each eighth frame after it. A period of 0 runs on each frame.
        entry->CurInverseTime += dt;
        if (entry->CurInverseTime >= entry->InverseTime) {
            entry->Execute();
            // Set after Execute, so a value an action writes to CurInverseTime is overwritten, and
            // time beyond the period is not carried over.
            entry->CurInverseTime = 0;
        }
    }
}
