// Content registration of the channel components.
#include "channel/ChannelTypes.h"

#include "channel/AndroidManager.h"
#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/content/FieldList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RegisterChannelTypes() {
    if (engine::TypeRegistry::Get().Find(std::type_index(typeid(SDKManager)))) return;
    engine::RegisterComponent<SDKManager>("SDKManager");
    engine::RegisterComponent<AndroidManager>("AndroidManager");
    engine::RegisterComponent<OvelCanvas>("OvelCanvas", [](engine::FieldList<OvelCanvas>& f) {
        f.AddEnum("CanvasType", &OvelCanvas::CanvasType,
                  {{"other", OvelCanvasType::other},
                   {"feedbackBtn", OvelCanvasType::feedbackBtn},
                   {"feedbackWin", OvelCanvasType::feedbackWin},
                   {"oppoCenter", OvelCanvasType::oppoCenter},
                   {"tips", OvelCanvasType::tips},
                   {"exit", OvelCanvasType::exit},
                   {"privacy", OvelCanvasType::privacy},
                   {"userAgreement", OvelCanvasType::userAgreement},
                   {"miniVideo", OvelCanvasType::miniVideo},
                   {"loading", OvelCanvasType::loading}});
        f.Add("nativeRect", &OvelCanvas::nativeRect);
        f.Add("txtTips", &OvelCanvas::txtTips);
        f.Add("objTips", &OvelCanvas::objTips);
    });
}
