// The booster offer: panel movement, the three ways to take a booster, and the countdown rows.
#include "boosters/RVUIManager.h"

#include <algorithm>

#include "boosters/Booster.h"
#include "boosters/BoosterManager.h"
#include "boosters/BoosterTimerUI.h"
#include "channel/OvelCanvas.h"
#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "flow/PlayerProfile.h"
#include "platform/PublisherKit.h"
#include "platform/Services.h"
#include "shop/PanelSlide.h"
#include "shop/ShopManager.h"
#include "ui/TextLabel.h"

namespace {
// Runs one booster offer at a time, from ShowUI to HideUI, and keeps the countdown rows beside it.
// ShowUI stores the pad in the booster handle, and the free, gem and video routes read it back
// from there, so it must be set before any of them can give something. Each of those routes ends
// in HideUI(true), which clears the handle and shrinks the pad away. The rows are separate from
// the offer: ReportTimer adds them and OnUpdate drops them once they run out.
constexpr engine::Vector2 PanelOut{0, -750};
constexpr engine::Vector2 PanelIn{0, 200};

// A handle that resolves to null is skipped, so a panel laid out without one of these labels still
// shows the rest.
void SetLabel(const engine::Handle<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get()) l->SetText(text);
}
void SetShown(const engine::Handle<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
// The part that grows and shrinks. Without a visual of its own the whole pad object is scaled
// instead.
engine::SceneObject& VisualOf(Booster& b) { return b.visualGO ? *b.visualGO.Get() : b.sceneObject(); }
}  // namespace

void RVUIManager::OnCreate() { Instance = this; }

void RVUIManager::OnDestroy() {
    // Clears the handle only while it still points here, so a newer manager that has already
    // registered itself stays reachable.
    if (Instance.Get() == this) Instance.Reset();
}

// Matches the internal boosterName exactly, including case and spaces, not the boosterCNName shown
// as the title. "Magnet" finds a placement, "magnet" gives an empty string.
std::string RVUIManager::AdTypeFor(const std::string& name) {
    if (name == "Free Coins") return SDKManager::Vi_Free50Coins;
    if (name == "2x Earnings") return SDKManager::Vi_DoubleEarnings;
    if (name == "Free Upgrade") return SDKManager::Vi_UpgradeCooker;
    if (name == "Infinite Stack") return SDKManager::Vi_UnlimitStack;
    if (name == "Cheese") return SDKManager::Vi_Cheese;
    if (name == "Magnet") return SDKManager::Vi_Magnet;
    return "";
}

std::string RVUIManager::GetAdType() const {
    // After HideUI(true) the handle is empty, so the placement has to be asked for while the offer
    // is still open.
    Booster* b = booster.Get();
    return b ? AdTypeFor(b->boosterName) : "";
}

void RVUIManager::MovePanelIn() { PanelSlide::In(popup.Get(), PanelOut, PanelIn); }

void RVUIManager::MovePanelOut() { PanelSlide::Out(popup.Get(), PanelOut); }

void RVUIManager::SendEvent(const std::string& name) {
    platform::CustomEventData event;
    event.name = name;
    platform::Services::Instance().kit->CustomEvent(event);
}

void RVUIManager::Give(Booster* b) {
    if (b) b->GiveBooster();
}

void RVUIManager::ShowUI(Booster* b) {
    if (!b) return;
    booster = b;
    SetLabel(titleText, b->boosterCNName);
    SetLabel(descriptionText, b->description);
    MovePanelIn();

    engine::Transform& visual = VisualOf(*b).transform();
    // A shrink started by an earlier HideUI may still be running on this visual; it is stopped so
    // that two tweens do not pull the scale in different directions.
    engine::KillTweens(visual);
    engine::DoScale(visual, 1.5f, 0.25f);
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->ReportBoosterUIOpen();

    // The flag is kept per booster name, for example "hasUsedBooster-Magnet". It reads 0 until
    // BuyFree writes 1, so each kind of booster has its own first-time offer.
    const bool firstUse = engine::Prefs::GetInt(FreeUseKey(b->boosterName), 0) == 0;
    SetShown(firstTimeGroup, firstUse);
    SetShown(defaultGroup, !firstUse);

    // With a picture the text moves to the label beside it, and the plain description set above is
    // emptied so that it does not appear twice. Without one the image is disabled, or the picture
    // of the previous offer would stay visible.
    if (auto picture = b->GetRT()) {
        if (engine::RawImage* img = rawImg.Get()) {
            img->texture = picture;
            img->SetEnabled(true);
        }
        SetLabel(descriptionText, "");
        SetLabel(imgDescText, b->description);
    } else {
        if (engine::RawImage* img = rawImg.Get()) img->SetEnabled(false);
        SetLabel(imgDescText, "");
    }

    // GetAdType reads the booster handle, so this has to come after the handle is set.
    // Availability is asked once per opening, and both buttons follow the same answer.
    const bool videoReady = platform::Services::Instance().kit->RewardedVideoAvailable(GetAdType());
    SetShown(rvButton, videoReady);
    SetShown(rvButton2, videoReady);

    SendEvent("ShowBooster:" + b->boosterName);
    SDKManager::ShowInterstitial(SDKManager::Int_CloseChance, true, 0.5f, false, false);
}

// Closing the panel and removing the pad are decided separately: either can happen without the
// other, and the close is reported to BoosterManager in every case.
void RVUIManager::HideUI(bool destroyBooster) {
    engine::SceneObject* panel = popup.Get();
    // Read before the slide starts, because the branch that returns a kept pad to normal size also
    // depends on whether the panel was up when the call began.
    const bool panelShown = panel && panel->activeInHierarchy();
    if (panelShown) MovePanelOut();
    Booster* b = booster.Get();
    if (b && destroyBooster) {
        // A taken pad goes away even without a panel on screen, so it can never be taken twice; and a later close
        // (the cook stepping off) must not bring it back.
        booster.Reset();
        engine::Transform& visual = VisualOf(*b).transform();
        // Copied now because the callback runs half a second later, when the visual's own scale
        // has reached 0.
        const engine::Vector3 restScale = b->visualRestScale;
        engine::KillTweens(visual);
        // Handles instead of raw pointers: the pad can disappear during the half second of the
        // tween, and the callback then finds null and stops.
        engine::Handle<Booster> handle(b);
        engine::Handle<engine::SceneObject> visualHandle(&visual.sceneObject());
        engine::DoScale(visual, 0.0f, 0.5f).OnComplete([handle, visualHandle, restScale] {
            Booster* pad = handle.Get();
            if (!pad) return;
            if (pad->isPermanent) {
                // Back at rest, so the pad shows again when its effect ends and it is reactivated.
                if (engine::SceneObject* v = visualHandle.Get()) v->transform().SetLocalScale(restScale);
                pad->sceneObject().SetActive(false);
            } else {
                pad->world().Destroy(&pad->sceneObject());
            }
        });
    } else if (b && panelShown) {
        engine::Transform& visual = VisualOf(*b).transform();
        // The pad stays, so only the enlargement from ShowUI is undone. Closed halfway at a scale
        // of 1.3, it goes from 1.3 back to 1; at 1 or less nothing is touched.
        if (visual.localScale().x > 1.0f) {
            engine::KillTweens(visual);
            engine::DoScale(visual, 1.0f, 0.25f);
        }
    }
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->ReportBoosterUIClose();
}

void RVUIManager::BuyFree() {
    Booster* b = booster.Get();
    if (!b) return;
    // Copied first, since HideUI(true) drops the offer and starts removing the pad, while the
    // event and the saved flag below still need the name.
    const std::string name = b->boosterName;
    Give(b);
    HideUI(true);
    SendEvent("FreeBooster:" + name);
    engine::Prefs::SetInt(FreeUseKey(name), 1);
}

void RVUIManager::BuyWithGems() {
    Booster* b = booster.Get();
    if (!b) return;
    PlayerProfile* profile = PlayerProfile::Instance();
    // A missing profile is handled like an empty purse. With 24 gems the call stops here with the
    // offer still open; with exactly 25 it goes on.
    if (!profile || profile->gems() < GemPrice) {
        ShopManager::NotEnoughGems();
        return;
    }
    const std::string name = b->boosterName;
    profile->UseGems(GemPrice);
    Give(b);
    HideUI(true);
    // The spending goes out as a resource event with price and item, next to the plain custom
    // event that only carries the name.
    platform::ResourceEventData sink;
    sink.flow = platform::ResourceFlow::Sink;
    sink.currency = "Gems";
    sink.amount = GemPrice;
    sink.itemType = "Booster";
    sink.itemId = name;
    platform::Services::Instance().kit->ResourceEvent(sink);
    SendEvent("BuyGemsBooster:" + name);
}

void RVUIManager::ShowRV() {
    if (BoosterManager* manager = BoosterManager::Instance.Get()) manager->ReportUse(30);
    // The video ends long after this call returns, and the manager may be gone by then; the handle
    // makes the late result a no-op in that case.
    engine::Handle<RVUIManager> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            if (RVUIManager* panel = self.Get()) panel->HandleRVReward(watched);
        },
        GetAdType());
}

// Only a watched video gives the booster, but the offer closes and the pad goes away with either
// result. The booster is looked up again here, so if it vanished during the video nothing is given
// and no event is sent.
void RVUIManager::HandleRVReward(bool shouldReward) {
    if (shouldReward) {
        if (Booster* b = booster.Get()) {
            Give(b);
            SendEvent("RVBooster:" + b->boosterName);
        }
    }
    HideUI(true);
}

void RVUIManager::CloseRV() { HideUI(true); }

void RVUIManager::ClickClose() {
    Booster* b = booster.Get();
    // Closing by hand removes an ordinary pad for good but leaves a permanent one standing, back
    // at its normal size.
    HideUI(b && !b->isPermanent);
    SDKManager::ShowInterstitial(SDKManager::Int_CloseChance, false, 0.5f, false, false);
}

// Only the display depends on this. Without a template or parent the row is left out and the
// effect the caller has started is not touched; the roller skates, for instance, pass 300 seconds.
void RVUIManager::ReportTimer(float t, const std::string& title) {
    engine::SceneObject* parent = timersParent.Get();
    engine::SceneObject* original = timerPrefab.Load(world());
    if (!parent || !original) {
        engine::Log::Warning("RVUIManager: no timer row template or parent; '" + title + "' runs without a countdown");
        return;
    }
    parent->SetActive(true);
    engine::SceneObject* copy = world().Spawn(*original, &parent->transform());
    BoosterTimerUI* row = copy ? copy->GetComponent<BoosterTimerUI>() : nullptr;
    if (!row) {
        engine::Log::Error("RVUIManager: timer template '" + timerPrefab.path + "' has no BoosterTimerUI");
        // A copy without the row component could never be counted down or removed by OnUpdate, so
        // it is taken away at once.
        if (copy) world().Destroy(copy);
        return;
    }
    row->Setup(t, title);
    boosterTimerUIs.emplace_back(row);
}

void RVUIManager::OnUpdate() {
    // The remaining time is read from the row, not counted here. Rows already destroyed elsewhere
    // just lose their entry; rows at 0 or below are destroyed and dropped in the same pass.
    std::erase_if(boosterTimerUIs, [this](const engine::Handle<BoosterTimerUI>& h) {
        BoosterTimerUI* row = h.Get();
        if (!row) return true;
        if (row->timer > 0) return false;
        world().Destroy(&row->sceneObject());
        return true;
    });
}
