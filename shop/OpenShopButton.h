// The button that opens the gem shop; it shows only while a free-gems video can be offered.
#pragma once

#include <memory>

#include "engine/core/Component.h"

class LoopHandleInstance;
class TimerManager;

class OpenShopButton : public engine::Component {
public:
    static constexpr float CheckPeriod = 2.0f;

    std::shared_ptr<LoopHandleInstance> handleInstance;

    void Show();

    void OnStart() override;
    void OnDestroy() override;

private:
    // The service the check was registered with; never created anew while the button goes.
    engine::Handle<TimerManager> timers;
};
