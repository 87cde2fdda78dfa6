// The timer service: one-shot and repeating calls counted in scaled game time, and an undoable pause.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

using WaitToDoHandle = std::function<void()>;
using Action = std::function<void()>;

// A pending one-shot call.
class DelayHandleInstance {
public:
    DelayHandleInstance(float waitTime, WaitToDoHandle handle) : WaitTime(waitTime), Handle(std::move(handle)) {}

    // Seconds still to wait.
    float WaitTime = 0;
    // May be empty: the entry still leaves the list when due, and runs nothing.
    WaitToDoHandle Handle;

    // Runs a copy, so the handle may clear or replace itself while it runs.
    void Execute() {
        if (WaitToDoHandle h = Handle) h();
    }
    void ClearHandle() { Handle = nullptr; }
    void Reset(float waitTime) { WaitTime = waitTime; }
};

// A repeating call; its actions are kept with ids because callbacks cannot be compared.
class LoopHandleInstance {
public:
    LoopHandleInstance(float initTime, float inverseTime)
        : InitialTime(initTime), InverseTime(inverseTime), CurInverseTime(inverseTime) {}

    std::vector<std::pair<int, Action>> LoopHandle;
    // Seconds before the first call.
    float InitialTime = 0;
    // The period in seconds.
    float InverseTime = 0;
    // Seconds since the last call; starts at the period, so the first call comes as soon as the wait is over.
    float CurInverseTime = 0;

    // Runs every action added before the call began, even if one of them removes another.
    void Execute();
    // The id that RemoveHandle takes.
    int AddHandle(Action action);
    void RemoveHandle(int id);
    void ClearHandle() { LoopHandle.clear(); }
    bool HasHandle() const { return !LoopHandle.empty(); }

private:
    int nextId_ = 1;
};

class TimerManager : public engine::Component {
public:
    // The time scale remembered by the pause that is in force (or by the last one).
    float curTimeScale = 1;

    // The service, created on first use on an object that survives scene loads; null only with no world.
    static TimerManager* Instance();

    std::shared_ptr<DelayHandleInstance> AddDelayInvoke(float waitTime, WaitToDoHandle handle);
    std::shared_ptr<LoopHandleInstance> AddLoopInvoke(float initTime, float inverseTime, std::vector<Action> actions);
    // Empties the entry and drops it; harmless for an entry already removed, or none.
    void RemoveLoopHandle(const std::shared_ptr<LoopHandleInstance>& instance);
    // Remembers the current time scale, then sets `scale`. While a change is not yet recovered, a further change
    // keeps the first remembered scale, so overlapping pauses still end at the scale from before them.
    void ChangeTimeScale(float scale);
    void RecoveryTimeScale();

    int PendingDelayCount() const { return static_cast<int>(_listDelayHandleInstances.size()); }
    int LoopCount() const { return static_cast<int>(_listLoopHandleInstances.size()); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<DelayHandleInstance>> _listDelayHandleInstances;
    std::vector<std::shared_ptr<LoopHandleInstance>> _listLoopHandleInstances;
    bool timeScaleChanged_ = false;

    static inline engine::Handle<TimerManager> _instance;
    static inline std::mutex _lock;
};
