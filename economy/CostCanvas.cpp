// Label states of a pad: price, level, messages and the paying ring.
#include "economy/CostCanvas.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Switches a whole object with everything under it, whereas ShowOwner below switches one
// component. Both skip an empty handle, so a canvas may lack some widgets.
void ShowObject(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}
// Labels and images are switched as components, so a widget sharing an object with others hides alone.
template <class C>
void ShowOwner(const engine::Handle<C>& h, bool on) {
    if (C* c = h.Get()) c->SetEnabled(on);
}
void Write(const engine::Handle<engine::Text>& h, const std::string& s) {
    if (engine::Text* t = h.Get()) t->SetText(s);
}
void SetAlpha(const engine::Handle<engine::Image>& h, float a) {
    if (engine::Image* i = h.Get()) i->SetAlpha(a);
}
// Moves the text's parent, so anything else under that parent shifts along with it. A text without
// a parent stays where it is.
void PlaceParent(const engine::Handle<engine::Text>& h, engine::Vector3 p) {
    if (engine::Text* t = h.Get())
        if (engine::Transform* parent = t->transform().parent()) parent->SetLocalPosition(p);
}
}  // namespace

// Starts with both messages hidden and the rings at their dimmer, unoccupied strength.
void CostCanvas::OnCreate() {
    ShowOwner(messageText, false);
    ShowOwner(newMessageText, false);
    LeaveArea();
}

void CostCanvas::OnStart() {
    ShowObject(newDock, true);
    ShowObject(oldDock, false);
}

void CostCanvas::SetCost(int cost) {
    Write(costText, std::to_string(cost));
    Write(newCostText, std::to_string(cost));
}

// Puts the pad into its upgrade form. UpgradeDock and UnlockDock are switched as a pair here and
// in SetUnlock, so whichever was called last decides which one shows.
void CostCanvas::SetLevel(int lvl) {
    Write(levelText, "等级" + std::to_string(lvl));
    Write(newLevelText, "等级" + std::to_string(lvl));
    SetArrows(true);
    ShowObject(UpgradeDock, true);
    ShowObject(UnlockDock, false);
}

void CostCanvas::SetUnlock() {
    Write(levelText, "花费");
    Write(newLevelText, "花费");
    SetArrows(true);
    ShowObject(UpgradeDock, false);
    ShowObject(UnlockDock, true);
}

// The message replaces the price: cost and coin disappear and the arrows go off. A later SetLevel,
// SetUnlock or Show turns the arrows on again, so the order of calls matters.
void CostCanvas::SetLockedMessage(const std::string& s) {
    SetArrows(false);
    ShowOwner(messageText, true);
    ShowOwner(newMessageText, true);
    Write(messageText, s);
    Write(newMessageText, s);
    ShowOwner(costText, false);
    ShowOwner(newCostText, false);
    ShowObject(coin, false);
    ShowObject(newCoin, false);
}

// Hides the ad image but, unlike SetLockedMessage, leaves cost and coin as they were. After ShowAd
// those are already hidden.
void CostCanvas::SetAdLockedMessage(const std::string& s) {
    SetArrows(false);
    ShowOwner(messageText, true);
    ShowOwner(newMessageText, true);
    Write(messageText, s);
    Write(newMessageText, s);
    ShowOwner(imgAd, false);
}

// Alpha is given as a fraction of 255: the old ring goes from 70/255, about 0.27, to 220/255,
// about 0.86, and the new ones from about 0.71 to fully opaque.
void CostCanvas::EnterArea() {
    SetAlpha(ring, 220.0f / 255.0f);
    SetAlpha(newRing, 1.0f);
    SetAlpha(newRingUnlock, 1.0f);
}

void CostCanvas::LeaveArea() {
    SetAlpha(ring, 70.0f / 255.0f);
    SetAlpha(newRing, 180.0f / 255.0f);
    SetAlpha(newRingUnlock, 180.0f / 255.0f);
}

void CostCanvas::Show() {
    ShowOwner(costText, true);
    ShowOwner(newCostText, true);
    ShowObject(coin, true);
    ShowObject(newCoin, true);
    SetRingsShown(true);
    PlaceLevelLabels(true);
    SetArrows(true);
}

// The ad image takes the place of the price, so the level labels stay in their raised layout
// although cost and coin are hidden.
void CostCanvas::ShowAd() {
    ShowOwner(imgAd, true);
    ShowOwner(costText, false);
    ShowOwner(newCostText, false);
    ShowObject(coin, false);
    ShowObject(newCoin, false);
    SetRingsShown(true);
    PlaceLevelLabels(true);
    SetArrows(true);
}

// Removes price, rings and arrows but not the level objects, which have their own switch in
// HideLevel. The labels move to the centre because no price is left above them.
void CostCanvas::Hide() {
    ShowOwner(costText, false);
    ShowOwner(newCostText, false);
    ShowObject(coin, false);
    ShowObject(newCoin, false);
    SetRingsShown(false);
    PlaceLevelLabels(false);
    SetArrows(false);
}

void CostCanvas::ShowLevel() {
    ShowObject(level, true);
    ShowObject(newLevel, true);
}

void CostCanvas::HideLevel() {
    ShowObject(level, false);
    ShowObject(newLevel, false);
}

void CostCanvas::SetArrows(bool on) {
    for (const auto& a : upgradeArrows) ShowObject(a, on);
}

// Only enables or disables the images. Their alpha is left to EnterArea and LeaveArea.
void CostCanvas::SetRingsShown(bool on) {
    ShowOwner(ring, on);
    ShowOwner(newRing, on);
    ShowOwner(newRingUnlock, on);
}

// The level label sits below the price while a price shows, and centred when the price is hidden.
void CostCanvas::PlaceLevelLabels(bool raised) {
    PlaceParent(levelText, raised ? engine::Vector3{-9.24f, -15.3f, -1.2f} : engine::Vector3{0, 0, -1.2f});
    PlaceParent(newLevelText, raised ? engine::Vector3{0, -15.0f, -0.5f} : engine::Vector3{0, 0, -0.5f});
}
