// The fields content may set on the skin and emote managers, the skins sold in the shop and the skin browser.
#include "cosmetics/CosmeticsTypes.h"

#include "cosmetics/EmoteManager.h"
#include "cosmetics/OpenSkinsButton.h"
#include "cosmetics/ScrollRing.h"
#include "cosmetics/ShopUI3DRenderer.h"
#include "cosmetics/SkinManager.h"
#include "cosmetics/SkinShopButton.h"
#include "cosmetics/SkinShopItem.h"
#include "cosmetics/Skins.h"
#include "cosmetics/SkinsContainer.h"
#include "cosmetics/SkinsTouches.h"
#include "cosmetics/SkinsUI.h"
#include "cosmetics/UI3DRenderer.h"
#include "engine/content/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiEvent.h"
#include "engine/view/AssetCodec.h"
#include "engine/view/Camera.h"
#include "engine/view/Sprite.h"
#include "ui/ButtonUI.h"
#include "ui/NavBar.h"
#include "ui/TextLabel.h"

namespace {
using engine::FieldList;
using SpriteCodec = engine::AssetPtrCodec<const engine::Sprite>;
}  // namespace

// Registers the cosmetics components with the engine, each under a text name and, where it has
// any, with the fields that content may fill in. Each Add pairs a content key with a member
// pointer, so the key belongs to the content format: a member can be renamed freely, while a
// changed key cuts off content that still uses the old one. Methods meant for UI events go into a
// second table, UiMethods, keyed by component name and method name. Content that names these types
// can be read only after this has run.
void RegisterCosmeticsTypes() {
    engine::RegisterComponent<SkinManager>("SkinManager", [](engine::FieldList<SkinManager>& f) {
        f.Add("skinPrefabs", &SkinManager::skinPrefabs);
        f.Add("skinIndex", &SkinManager::skinIndex);
        f.Add("skinsContainerPrefab", &SkinManager::skinsContainerPrefab);
    });
    engine::RegisterComponent<EmoteManager>("EmoteManager", [](engine::FieldList<EmoteManager>& f) {
        // The counts must be in place before EmoteManager::OnCreate, which uses them to draw an
        // index for a kind with no saved choice and to load the unlock lists. With celebrateCount
        // at 1 and nothing saved, the index is 0 and no random number is drawn.
        f.Add("celebrateCount", &EmoteManager::celebrateCount);
        f.Add("defeatCount", &EmoteManager::defeatCount);
        f.Add("idleCount", &EmoteManager::idleCount);
        // A value given for any of the three indexes lasts only until OnCreate, where the manager
        // that becomes Instance replaces it with the saved choice or, with no saved key, a drawn
        // one.
        f.Add("celebrateIndex", &EmoteManager::celebrateIndex);
        f.Add("defeatIndex", &EmoteManager::defeatIndex);
        f.Add("idleIndex", &EmoteManager::idleIndex);
    });
    engine::RegisterComponent<SkinShopItem>("SkinShopItem", [](FieldList<SkinShopItem>& f) {
        using Currency = ShopItem::CurrencyType;
        f.Add("cost", &SkinShopItem::cost);
        // Content spells the currency as one of these words, so reordering the enum's values
        // leaves content intact. A new currency needs its own entry here before content can name
        // it.
        f.AddEnum("currencyType", &SkinShopItem::currencyType,
                  {{"Coin", Currency::Coin}, {"Gem", Currency::Gem}, {"RV", Currency::RV}, {"Money", Currency::Money}});
        f.Add("icon", &SkinShopItem::icon, SpriteCodec{});
        f.Add("itemName", &SkinShopItem::itemName);
        f.Add("itemDescription", &SkinShopItem::itemDescription);
        f.Add("unique", &SkinShopItem::unique);
        f.Add("skinIdx", &SkinShopItem::skinIdx);
    });
    engine::RegisterComponent<SkinShopButton>("SkinShopButton", [](FieldList<SkinShopButton>& f) {
        f.Add("iconImage", &SkinShopButton::iconImage);
        f.Add("itemNameText", &SkinShopButton::itemNameText);
        f.Add("currencyImage", &SkinShopButton::currencyImage);
        f.Add("costText", &SkinShopButton::costText);
        f.Add("purchasedOverlay", &SkinShopButton::purchasedOverlay);
        f.Add("gemSprite", &SkinShopButton::gemSprite, SpriteCodec{});
        f.Add("coinSprite", &SkinShopButton::coinSprite, SpriteCodec{});
        f.Add("rvSprite", &SkinShopButton::rvSprite, SpriteCodec{});
        f.Add("shopItem", &SkinShopButton::shopItem);
        f.Add("lockedBadge", &SkinShopButton::lockedBadge);
        f.Add("priceGroup", &SkinShopButton::priceGroup);
        f.Add("wornBadge", &SkinShopButton::wornBadge);
    });
    // UI events find Buy by these two strings, so the C++ method can be renamed as long as the
    // text here stays.
    engine::UiMethods::Register<SkinShopButton>("SkinShopButton", "Buy", &SkinShopButton::Buy);
    // There is no field callback because content has nothing to set. Show looks up
    // SkinManager::Instance at each press and only logs a warning when there is none.
    engine::RegisterComponent<OpenSkinsButton>("OpenSkinsButton");
    engine::UiMethods::Register<OpenSkinsButton>("OpenSkinsButton", "Show", &OpenSkinsButton::Show);

    engine::RegisterComponent<ScrollRingItem>("ScrollRingItem", [](FieldList<ScrollRingItem>& f) {
        // ScrollRing::GetClosestItemIndex returns this number and not the item's place in the
        // ring, so the two may differ. Left unset it is 0, which is also what that method returns
        // for an empty ring.
        f.Add("itemIndex", &ScrollRingItem::itemIndex);
        f.Add("card", &ScrollRingItem::card);
    });
    engine::RegisterComponent<ScrollRing>("ScrollRing", [](FieldList<ScrollRing>& f) {
        f.Add("ringMaterial", &ScrollRing::ringMaterial);
        // Degrees per frame for the opening spin, shrunk by 4% a frame until it falls below 0.4. A
        // value of 10 runs for 79 frames and turns the ring about 240 degrees; the default 0 gives
        // no visible spin.
        f.Add("autoRotateSpeed", &ScrollRing::autoRotateSpeed);
        // Item n, counted from 0, stands at n times this angle, so the default 60 fits six items;
        // a seventh would land at 360 degrees, on top of the first.
        f.Add("angleSpacing", &ScrollRing::angleSpacing);
        f.Add("itemYOffset", &ScrollRing::itemYOffset);
    });
    engine::RegisterComponent<Skins>("Skins", [](FieldList<Skins>& f) {
        f.Add("skinsUI", &Skins::skinsUI);
        f.Add("skinsScrollRing", &Skins::skinsScrollRing);
        f.Add("emotesScrollRing", &Skins::emotesScrollRing);
        f.Add("addForces", &Skins::addForces);
        f.Add("skinLocalScale", &Skins::skinLocalScale);
        f.Add("cardPrefab", &Skins::cardPrefab);
        f.Add("cards", &Skins::cards);
        f.Add("cardSpacing", &Skins::cardSpacing);
        f.Add("cardBackScale", &Skins::cardBackScale);
        f.Add("rendererCamera", &Skins::rendererCamera);
        f.Add("rawImage", &Skins::rawImage);
        f.Add("renderTextureWidth", &Skins::renderTextureWidth);
        f.Add("renderTextureHeight", &Skins::renderTextureHeight);
    });
    // The last three of these names follow the three emote kinds kept by EmoteManager, so a new
    // kind would need an entry of its own to be opened directly by a UI event.
    engine::UiMethods::Register<Skins>("Skins", "Select", &Skins::Select);
    engine::UiMethods::Register<Skins>("Skins", "Back", &Skins::Back);
    engine::UiMethods::Register<Skins>("Skins", "ShowSkins", &Skins::ShowSkins);
    engine::UiMethods::Register<Skins>("Skins", "ShowEmotes", &Skins::ShowEmotes);
    engine::UiMethods::Register<Skins>("Skins", "ShowEmotesCelebrate", &Skins::ShowEmotesCelebrate);
    engine::UiMethods::Register<Skins>("Skins", "ShowEmotesDefeat", &Skins::ShowEmotesDefeat);
    engine::UiMethods::Register<Skins>("Skins", "ShowEmotesIdle", &Skins::ShowEmotesIdle);
    engine::RegisterComponent<SkinsUI>("SkinsUI", [](FieldList<SkinsUI>& f) {
        f.Add("selectButtonUI", &SkinsUI::selectButtonUI);
        f.Add("selectedColor", &SkinsUI::selectedColor);
        f.Add("selectColor", &SkinsUI::selectColor);
        f.Add("lockedColor", &SkinsUI::lockedColor);
        f.Add("emotesNavBar", &SkinsUI::emotesNavBar);
        f.Add("topNavBar", &SkinsUI::topNavBar);
    });
    engine::RegisterComponent<SkinsContainer>("SkinsContainer", [](FieldList<SkinsContainer>& f) {
        f.Add("popup", &SkinsContainer::popup);
        f.Add("skinsRingContainer", &SkinsContainer::skinsRingContainer);
    });
    engine::RegisterComponent<SkinsTouches>("SkinsTouches", [](FieldList<SkinsTouches>& f) {
        f.Add("skins", &SkinsTouches::skins);
    });
    engine::RegisterComponent<UI3DRenderer>("UI3DRenderer", [](engine::FieldList<UI3DRenderer>&) {});
    engine::RegisterComponent<ShopUI3DRenderer>("ShopUI3DRenderer", [](engine::FieldList<ShopUI3DRenderer>& f) {
        f.Add("rawImage", &ShopUI3DRenderer::rawImage);
        f.Add("camPrefab", &ShopUI3DRenderer::camPrefab);
        f.Add("goToRend", &ShopUI3DRenderer::goToRend);
        f.Add("setupOnStart", &ShopUI3DRenderer::setupOnStart);
        f.Add("renderTextureWidth", &ShopUI3DRenderer::renderTextureWidth);
        f.Add("renderTextureHeight", &ShopUI3DRenderer::renderTextureHeight);
    });
    engine::RegisterComponent<UI3DRendererCam>("UI3DRendererCam", [](engine::FieldList<UI3DRendererCam>& f) {
        f.Add("rendererCamera", &UI3DRendererCam::rendererCamera);
    });
    engine::RegisterComponent<UI3DRendererCamPositioning>(
        "UI3DRendererCamPositioning", [](engine::FieldList<UI3DRendererCamPositioning>& f) {
            f.Add("cameraLocalOffset", &UI3DRendererCamPositioning::cameraLocalOffset);
            f.Add("cameraLocalRotation", &UI3DRendererCamPositioning::cameraLocalRotation);
            f.Add("goScale", &UI3DRendererCamPositioning::goScale);
            f.Add("goRot", &UI3DRendererCamPositioning::goRot);
            f.Add("useScale", &UI3DRendererCamPositioning::useScale);
            f.Add("useRot", &UI3DRendererCamPositioning::useRot);
        });
    engine::RegisterComponent<UI3DRendItem>("UI3DRendItem", [](engine::FieldList<UI3DRendItem>& f) {
        f.Add("goToRend", &UI3DRendItem::goToRend);
    });
    engine::RegisterComponent<Shop3dRend>("Shop3dRend", [](engine::FieldList<Shop3dRend>& f) {
        f.Add("uI3DRenderer", &Shop3dRend::uI3DRenderer);
    });
    // The empty callback still makes the type name known to content; a member added to the class
    // stays out of content's reach until it is listed here.
    engine::RegisterComponent<SkinShopCleanerEvent>("SkinShopCleanerEvent",
                                                    [](engine::FieldList<SkinShopCleanerEvent>&) {});
}
