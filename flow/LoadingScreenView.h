// The loading bar: its fill follows the controller's progress.
#pragma once

#include "engine/core/Component.h"

class FillImage;
class LoadingController;

class LoadingScreenView : public engine::Component {
public:
    engine::Handle<FillImage> _loadingBar;
    engine::Handle<LoadingController> _controller;

    void UpdateTimer(float progress);
    void OnUpdate() override;
};
