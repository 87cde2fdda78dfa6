// Hides the mini-video before the first frame and again after 1, 2 and 3 real seconds.
#include "channel/CloseMiniVideo.h"

#include "channel/OvelCanvas.h"

void CloseMiniVideo::OnStart() {
    OvelCanvas::HideMiniVideo();
    StartRoutine(CloseAgain());
}

engine::Routine CloseMiniVideo::CloseAgain() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        OvelCanvas::HideMiniVideo();
    }
}
