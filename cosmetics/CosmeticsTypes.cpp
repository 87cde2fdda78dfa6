// The fields content may set on the skin and emote managers and the skin shop's items.
#include "cosmetics/CosmeticsTypes.h"

#include "cosmetics/EmoteManager.h"
#include "cosmetics/ShopUI3DRenderer.h"
#include "cosmetics/SkinManager.h"
#include "cosmetics/SkinShopItem.h"
#include "cosmetics/UI3DRenderer.h"
#include "engine/content/FieldList.h"
#include "engine/ui/RawImage.h"
#include "engine/view/Camera.h"

void RegisterCosmeticsTypes() {
    engine::RegisterComponent<SkinManager>("SkinManager", [](engine::FieldList<SkinManager>& f) {
        f.Add("skinPrefabs", &SkinManager::skinPrefabs);
        f.Add("skinIndex", &SkinManager::skinIndex);
        f.Add("skinsContainerPrefab", &SkinManager::skinsContainerPrefab);
    });
    engine::RegisterComponent<EmoteManager>("EmoteManager", [](engine::FieldList<EmoteManager>& f) {
        f.Add("celebrateCount", &EmoteManager::celebrateCount);
        f.Add("defeatCount", &EmoteManager::defeatCount);
        f.Add("idleCount", &EmoteManager::idleCount);
        f.Add("celebrateIndex", &EmoteManager::celebrateIndex);
        f.Add("defeatIndex", &EmoteManager::defeatIndex);
        f.Add("idleIndex", &EmoteManager::idleIndex);
    });
    engine::RegisterComponent<SkinShopItem>("SkinShopItem", [](engine::FieldList<SkinShopItem>& f) {
        f.Add("skinIdx", &SkinShopItem::skinIdx);
        f.Add("price", &SkinShopItem::price);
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
    engine::RegisterComponent<SkinShopCleanerEvent>("SkinShopCleanerEvent",
                                                    [](engine::FieldList<SkinShopCleanerEvent>&) {});
}
