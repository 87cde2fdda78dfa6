// Content registration of the channel components.
#include "channel/ChannelTypes.h"

#include "channel/AndroidManager.h"
#include "channel/CheatPanel.h"
#include "channel/CheatsManager.h"
#include "channel/CloseMiniVideo.h"
#include "channel/CoinsCheatHandler.h"
#include "channel/DevelopmentModeOnly.h"
#include "channel/FPSButton.h"
#include "channel/FPSCounter.h"
#include "channel/GemCheatHandler.h"
#include "channel/LevelCheatHandler.h"
#include "channel/OvelCanvas.h"
#include "channel/PopupExitGame.h"
#include "channel/ReloadCheat.h"
#include "channel/ResetLevelCheat.h"
#include "channel/SDKManager.h"
#include "engine/content/Assets.h"
#include "engine/content/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/Camera.h"

// Makes the channel components known to content by name. The first part registers each component
// type, together with the fields content may fill in; the second part registers the methods that
// buttons in content may call. Both parts use plain strings paired with C++ members, so the
// strings are the contract with content and the members can be renamed without touching it. One
// check at the top guards both parts against a second run.
void RegisterChannelTypes() {
    // SDKManager stands for the whole list: it is the first type registered, so finding it means
    // an earlier call has been through here. Registering it somewhere else beforehand would make
    // this function skip everything below, the button methods included.
    if (engine::TypeRegistry::Get().Find(std::type_index(typeid(SDKManager)))) return;
    // Registered without a field list: content can place the component but has no values to set on
    // it.
    engine::RegisterComponent<SDKManager>("SDKManager");
    engine::RegisterComponent<AndroidManager>("AndroidManager");
    engine::RegisterComponent<OvelCanvas>("OvelCanvas", [](engine::FieldList<OvelCanvas>& f) {
        // Content names the overlay kind by text. Each text is tied to its enumerator here, so a
        // new OvelCanvasType value needs a line in this table before content can use it.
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
        // Each line pairs a name with a member of the overlay. A member left out here cannot be
        // filled from content and keeps the value its class gives it, so a new reference needs its
        // line too.
        f.Add("nativeRect", &OvelCanvas::nativeRect);
        f.Add("txtTips", &OvelCanvas::txtTips);
        f.Add("objTips", &OvelCanvas::objTips);
        f.Add("miniVideoRect", &OvelCanvas::miniVideoRect);
        f.Add("targetMiniVideoRect", &OvelCanvas::targetMiniVideoRect);
        f.Add("uiCamera", &OvelCanvas::uiCamera);
        f.Add("cheatBtn", &OvelCanvas::cheatBtn);
        f.Add("cheatPanel", &OvelCanvas::cheatPanel);
        f.Add("exitGame", &OvelCanvas::exitGame);
        f.Add("btnFeedBack", &OvelCanvas::btnFeedBack);
        f.Add("feedBackWin", &OvelCanvas::feedBackWin);
        f.Add("btnFeedBackClose", &OvelCanvas::btnFeedBackClose);
        f.Add("txtFeedBackInfo", &OvelCanvas::txtFeedBackInfo);
        f.Add("btnOppoCenter", &OvelCanvas::btnOppoCenter);
        f.Add("btnPrivacy", &OvelCanvas::btnPrivacy);
        f.Add("btnUserAgreement", &OvelCanvas::btnUserAgreement);
        f.Add("imgLoading", &OvelCanvas::imgLoading);
        f.Add("imgLoadingBg", &OvelCanvas::imgLoadingBg);
        f.Add("loadingSceneName", &OvelCanvas::loadingSceneName);
        f.Add("logoSplash", &OvelCanvas::logoSplash);
    });
    // The three buttons are listed only so that content can fill the references. That does not
    // connect any click, which is why the popup has no entry among the methods at the end.
    engine::RegisterComponent<PopupExitGame>("PopupExitGame", [](engine::FieldList<PopupExitGame>& f) {
        f.Add("btnSure", &PopupExitGame::btnSure);
        f.Add("btnCancel", &PopupExitGame::btnCancel);
        f.Add("btnClose", &PopupExitGame::btnClose);
        f.Add("canvasGroup", &PopupExitGame::canvasGroup);
    });
    engine::RegisterComponent<CloseMiniVideo>("CloseMiniVideo");
    // The row templates that CheatsManager spawns under the debug menu, in the order content lists
    // them.
    engine::RegisterComponent<CheatsManager>("CheatsManager", [](engine::FieldList<CheatsManager>& f) {
        f.Add("CheatsPrefabs", &CheatsManager::CheatsPrefabs);
    });
    engine::RegisterComponent<CoinsCheatHandler>("CoinsCheatHandler", [](engine::FieldList<CoinsCheatHandler>& f) {
        f.Add("CoinText", &CoinsCheatHandler::CoinText);
    });
    // The label of the gem row is called CoinText as well. Names belong to their own component, so
    // the two do not collide, but content for the gem row has to use this name.
    engine::RegisterComponent<GemCheatHandler>("GemCheatHandler", [](engine::FieldList<GemCheatHandler>& f) {
        f.Add("CoinText", &GemCheatHandler::CoinText);
    });
    engine::RegisterComponent<LevelCheatHandler>("LevelCheatHandler", [](engine::FieldList<LevelCheatHandler>& f) {
        f.Add("LevelText", &LevelCheatHandler::LevelText);
    });
    // This and the next type have no fields; content reaches their one action through the method
    // entries further down.
    engine::RegisterComponent<ReloadCheat>("ReloadCheat");
    engine::RegisterComponent<ResetLevelCheat>("ResetLevelCheat");
    // Only the button references come from content. The 1000 coins and 1000 gems per press and the
    // two ad labels are constants of the class, so changing them takes a code change.
    engine::RegisterComponent<CheatPanel>("CheatPanel", [](engine::FieldList<CheatPanel>& f) {
        f.Add("btnClose", &CheatPanel::btnClose);
        f.Add("btnAddCoins", &CheatPanel::btnAddCoins);
        f.Add("btnAddGems", &CheatPanel::btnAddGems);
        f.Add("btnAd", &CheatPanel::btnAd);
        f.Add("btnCreateBooster", &CheatPanel::btnCreateBooster);
    });
    engine::RegisterComponent<FPSButton>("FPSButton", [](engine::FieldList<FPSButton>& f) {
        f.Add("FPSPrefab", &FPSButton::FPSPrefab);
        f.Add("OnIcon", &FPSButton::OnIcon);
        f.Add("OffIcon", &FPSButton::OffIcon);
    });
    // Besides the label, the refresh interval is open to content, so it can be tuned there without
    // a rebuild.
    engine::RegisterComponent<FPSCounter>("FPSCounter", [](engine::FieldList<FPSCounter>& f) {
        f.Add("label", &FPSCounter::label);
        f.Add("refreshSeconds", &FPSCounter::refreshSeconds);
    });
    // Has nothing to set. CheatsManager also asks this class, without needing an instance, whether
    // the build is a tester build before it adds any rows.
    engine::RegisterComponent<DevelopmentModeOnly>("DevelopmentModeOnly");

    // Buttons of the debug rows and the frame-rate toggle are bound in content; the overlay, the exit popup and
    // the cheat panel bind their own buttons in code, so content must not bind those a second time.
    using engine::UiMethods::Register;
    // The compiler checks the method pointer but not the two strings beside it. A typing error in
    // one of them still compiles, so compare them with the names content uses when adding a line.
    Register<CoinsCheatHandler>("CoinsCheatHandler", "Plus", &CoinsCheatHandler::Plus);
    Register<CoinsCheatHandler>("CoinsCheatHandler", "Minus", &CoinsCheatHandler::Minus);
    Register<GemCheatHandler>("GemCheatHandler", "Plus", &GemCheatHandler::Plus);
    Register<GemCheatHandler>("GemCheatHandler", "Minus", &GemCheatHandler::Minus);
    Register<LevelCheatHandler>("LevelCheatHandler", "Next", &LevelCheatHandler::Next);
    Register<LevelCheatHandler>("LevelCheatHandler", "Previous", &LevelCheatHandler::Previous);
    Register<ReloadCheat>("ReloadCheat", "Reload", &ReloadCheat::Reload);
    // Sits on the manager rather than on a row: it tells the publisher kit to close the menu, and
    // the manager's OnUpdate then hides the menu object to match.
    Register<CheatsManager>("CheatsManager", "CloseDebugMenu", &CheatsManager::CloseDebugMenu);
    Register<ResetLevelCheat>("ResetLevelCheat", "ResetLevel", &ResetLevelCheat::ResetLevel);
    Register<FPSButton>("FPSButton", "ToggleValueChanged", &FPSButton::ToggleValueChanged);
}
