// The zoom is a tween of the orthographic size, replaced by the next one.
#include "world/MapCam.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/view/Camera.h"

void MapCam::OnCreate() {
    Instance = this;
    // A camera assigned beforehand is kept; the children are searched only when the handle is
    // empty.
    if (!cam) cam = GetComponentInChildren<engine::Camera>(true);
}

void MapCam::OnDestroy() {
    // Another MapCam may have taken over Instance since, so it is reset only while it still points
    // here.
    if (Instance.Get() == this) Instance.Reset();
}

// onBoat starts true, so this can take effect at once, while a first SetBoat returns without
// touching the size.
void MapCam::SetIsland(bool tween) {
    if (!onBoat) return;
    onBoat = false;
    Zoom(IslandSize, tween);
}

void MapCam::SetBoat(bool tween) {
    if (onBoat) return;
    onBoat = true;
    Zoom(BoatSize, tween);
}

void MapCam::Zoom(float size, bool tween) {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    // Needed for the instant path too: a zoom still running would overwrite the size set here.
    engine::KillTweens(*camera);
    if (!tween) {
        camera->orthographicSize = size;
        return;
    }
    engine::DoFloat([camera] { return camera->orthographicSize; }, [camera](float v) { camera->orthographicSize = v; },
                    size, ZoomDuration, camera);
}
