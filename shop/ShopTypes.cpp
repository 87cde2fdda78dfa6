// Field and button-method registration of the offers.
#include "shop/ShopTypes.h"

#include "economy/CoinGroup.h"
#include "engine/content/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "shop/RVOfflineCoinsCanvas.h"
#include "ui/TextLabel.h"

void RegisterShopTypes() {
    using engine::FieldList;
    engine::RegisterComponent<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", [](FieldList<RVOfflineCoinsCanvas>& f) {
        f.Add("popup", &RVOfflineCoinsCanvas::popup);
        f.Add("titleText", &RVOfflineCoinsCanvas::titleText);
        f.Add("descriptionText", &RVOfflineCoinsCanvas::descriptionText);
        f.Add("rvButton", &RVOfflineCoinsCanvas::rvButton);
        f.Add("coinCountText", &RVOfflineCoinsCanvas::coinCountText);
        f.Add("multipliedCoinCountText", &RVOfflineCoinsCanvas::multipliedCoinCountText);
    });
    engine::UiMethods::Register<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", "Close", &RVOfflineCoinsCanvas::Close);
    engine::UiMethods::Register<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", "CloseRV", &RVOfflineCoinsCanvas::CloseRV);
    engine::UiMethods::Register<RVOfflineCoinsCanvas>("RVOfflineCoinsCanvas", "ShowRV", &RVOfflineCoinsCanvas::ShowRV);
}
