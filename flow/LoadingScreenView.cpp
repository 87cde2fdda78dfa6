// Bar refresh.
#include "flow/LoadingScreenView.h"

#include "flow/LoadingController.h"
#include "ui/FillImage.h"

// Each frame copies the controller's progress to the bar; a missing bar or controller is skipped.
void LoadingScreenView::UpdateTimer(float progress) {
    if (_loadingBar) _loadingBar->SetFillAmount(progress);
}

void LoadingScreenView::OnUpdate() {
    if (_controller) UpdateTimer(_controller->LoadingProgress());
}
