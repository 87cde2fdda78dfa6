// The shop button's two-second availability check and the press that opens the shop.
#include "shop/OpenShopButton.h"

#include "channel/SDKManager.h"
#include "engine/core/SceneObject.h"
#include "platform/Services.h"
#include "shop/ShopManager.h"
#include "util/TimerManager.h"

// Keeps the button visible only while its video is ready, by a repeating check registered with the
// timer service, and on a press opens the shop and reports the source. The handle kept at start is
// what the teardown uses to end the check.
void OpenShopButton::OnStart() {
    TimerManager* service = TimerManager::Instance();
    if (!service) return;
    timers = service;
    engine::Handle<OpenShopButton> self(this);
    // The loop belongs to the timer service, so it can switch this object back on after having
    // hidden it.
    handleInstance = service->AddLoopInvoke(0, CheckPeriod, {[self] {
                                               if (OpenShopButton* b = self.Get())
                                                   b->sceneObject().SetActive(
                                                       SDKManager::IsAdReady(ShopManager::FreeGemsPlacement, true));
                                           }});
}

void OpenShopButton::OnDestroy() {
    if (!handleInstance) return;
    if (TimerManager* service = timers.Get()) service->RemoveLoopHandle(handleInstance);
    handleInstance.reset();
}

void OpenShopButton::Show() {
    // Without a shop nothing opens, but the event is still sent.
    if (ShopManager* shop = ShopManager::Instance.Get()) shop->ShowUI(true);
    platform::Services::Instance().kit->CustomEvent(
        {"OpenShop", {{"source", sceneObject().name()}}, true});
}
