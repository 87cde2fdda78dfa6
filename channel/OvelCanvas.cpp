// Forwards the overlay's banner and mini-video requests to the ad service.
#include "channel/OvelCanvas.h"

#include "channel/SDKManager.h"

void OvelCanvas::ShowBanner() { SDKManager::ShowBanner(); }

void OvelCanvas::ShowMiniVideo(engine::Transform* /*target*/) {}

void OvelCanvas::HideMiniVideo() {
    IsShowingMiniVideo = false;
    SDKManager::HideMiniVideo();
}
