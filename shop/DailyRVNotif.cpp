// Showing the daily offer's badge while it is available.
#include "shop/DailyRVNotif.h"

#include "shop/RVShopScriptable.h"

void DailyRVNotif::OnStart() {
    if (RVShopScriptable* data = Data.Get()) data->Init();
}

void DailyRVNotif::OnUpdate() {
    RVShopScriptable* data = Data.Get();
    if (engine::SceneObject* badge = Notif.Get()) badge->SetActive(data && data->Available());
}
