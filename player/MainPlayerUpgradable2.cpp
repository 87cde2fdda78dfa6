// What the pad in use adds: faster legs for fluid gameplay, the description of the next step, the upgrade event.
#include "player/MainPlayerUpgradable2.h"

#include <string>

#include "flags/ABTestManager.h"
#include "platform/PublisherKit.h"
#include "platform/Services.h"
#include "ui/TextLabel.h"

void MainPlayerUpgradable2::AdjustLoadedSpeeds() {
    if (!ABTestManager::GameplayFluidity || speedUpgrades.empty()) return;
    for (float& speed : speedUpgrades) speed += 2;
    speedUpgrades.front() = 7;
}

void MainPlayerUpgradable2::UpdateDescription() {
    TextLabel* label = descText.Get();
    if (!label) return;
    if (GetSpeed() < GetNextSpeed())
        label->SetText("<b>升级人物:</b> \n<i>速度+1</i>");
    else if (GetStackSize() < GetNextStackSize())
        label->SetText("<b>升级人物:</b> \n<i>负重+1</i>");
}

void MainPlayerUpgradable2::ReportUpgrade() {
    if (platform::PublisherKit* kit = platform::Services::Instance().kit.get()) {
        platform::CustomEventData event;
        event.name = "MainPlayerUpgrade:Level " + std::to_string(currIdx);
        kit->CustomEvent(event);
    }
}
