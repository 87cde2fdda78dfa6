// The doors at the end of a level: opened by the paid completion pad or by the first star.
#include "flow/LevelCompleteArea.h"

#include "economy/EffectsManager.h"
#include "economy/StarManager.h"
#include "economy/UnlockArea.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "flow/Chain.h"
#include "player/MainPlayer.h"
#include "tutorial/ViewTarget.h"

// Opens the level's end doors once, in one of two modes that StarsShown picks. With stars on,
// OnStart hides the coin pad and OnUpdate waits for the first star, then schedules OpenDoors by
// name. With stars off, the pad stays and OnUpdate opens the doors once the completeLevel object
// is active. The coin collector calls pass straight through to the pad, and doorsOpened makes
// repeated OpenDoors calls harmless.
LevelCompleteArea::LevelCompleteArea() { RegisterInvoke("OpenDoors", &LevelCompleteArea::OpenDoors); }
// Copies field by field, so a field added to the class must be added here too, or a copy starts
// with its default value.
LevelCompleteArea::LevelCompleteArea(const LevelCompleteArea& o)
    : Component(o),
      ICoinCollector(o),
      leftDoor(o.leftDoor),
      rightDoor(o.rightDoor),
      tablesCountText(o.tablesCountText),
      tablesCountCanvas(o.tablesCountCanvas),
      starsCanvas(o.starsCanvas),
      chain(o.chain),
      doorsOpened(o.doorsOpened),
      completeLevel(o.completeLevel),
      unlockArea(o.unlockArea),
      arrowPos(o.arrowPos),
      enoughStars(o.enoughStars) {
    RegisterInvoke("OpenDoors", &LevelCompleteArea::OpenDoors);
}

bool LevelCompleteArea::StarsShown() { return StarManager::Instance && StarManager::Instance->showStars; }

void LevelCompleteArea::OnCreate() {
    // An unlock enabler elsewhere in the level switches the pad on once the level's content allows it.
    if (unlockArea) unlockArea->SetCanUnlock(false);
}

void LevelCompleteArea::OnStart() {
    // The mode is applied to the pad here, while OnUpdate asks StarsShown again each frame.
    if (StarsShown()) {
        if (starsCanvas) starsCanvas->SetActive(true);
        if (unlockArea) unlockArea->sceneObject().SetActive(false);
    } else if (unlockArea) {
        unlockArea->sceneObject().SetActive(true);
    }
}

void LevelCompleteArea::OnUpdate() {
    if (!StarsShown()) {
        if (completeLevel && completeLevel->activeInHierarchy()) OpenDoors();
        return;
    }
    StarManager* stars = StarManager::Instance.Get();
    if (!enoughStars && stars->progressBar && stars->progressBar->GetStarCount() >= 1) {
        enoughStars = true;
        Invoke("OpenDoors", 0.9f);
        if (auto* camera = world().FindFirst<ViewTarget>()) camera->View(&transform(), 2);
    }
    // Past the doors, in the area's own frame: more than 1 along its right and beyond it along its forward, the
    // side its walk out leads to. Read in world axes the test holds or fails by how a level happens to turn its
    // doors (it can hold at the spawn point). Only open doors let the cook through: the way round them is no exit.
    if (!doorsOpened || !completeLevel) return;
    if (MainPlayer* cook = MainPlayer::Instance.Get()) {
        const engine::Vector3 local = transform().InverseTransformPoint(cook->transform().position());
        if (local.x > 1 && local.z > 0) completeLevel->SetActive(true);
    }
}

void LevelCompleteArea::OpenDoors() {
    if (doorsOpened) return;
    doorsOpened = true;
    if (EffectsManager* effects = EffectsManager::Instance.Get())
        effects->SpawnConfetti(transform().position() + engine::Vector3(2, 0, 2), engine::Vector3(1.2f, 1.2f, 1.2f));
    if (chain) chain->Unlock();
    if (tablesCountCanvas) tablesCountCanvas->SetActive(false);
    if (starsCanvas) starsCanvas->SetActive(false);
    // The two doors turn by opposite angles in the same 1.5 s, so they swing as a mirrored pair; a
    // missing door is skipped.
    if (engine::Transform* left = leftDoor.Get())
        engine::DoLocalRotate(*left, {0, -125, 0}, 1.5f).SetEase(engine::Ease::OutBounce);
    if (engine::Transform* right = rightDoor.Get())
        engine::DoLocalRotate(*right, {0, 125, 0}, 1.5f).SetEase(engine::Ease::OutBounce);
}

// Without a pad the answer is true although nothing is paid in; CanTrigger is false and the amount
// left is 0 in that case.
bool LevelCompleteArea::AddCoins(int amt) { return unlockArea ? unlockArea->AddCoins(amt) : true; }
void LevelCompleteArea::EnterArea() {
    if (unlockArea) unlockArea->EnterArea();
}
void LevelCompleteArea::LeaveArea() {
    if (unlockArea) unlockArea->LeaveArea();
}
bool LevelCompleteArea::CanTrigger() { return unlockArea && unlockArea->CanTrigger() && !unlockArea->IsUnlocked(); }
int LevelCompleteArea::GetAmountLeft() { return unlockArea ? unlockArea->GetAmountLeft() : 0; }
