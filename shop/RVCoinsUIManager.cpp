// The VIP-coins offer: its figures, its slide, the extra coin cards and the three ways to triple a pile.
#include "shop/RVCoinsUIManager.h"

#include <string>

#include "channel/SDKManager.h"
#include "dining/ITable.h"
#include "economy/Coin.h"
#include "economy/CoinGroup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "flow/PlayerProfile.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "shop/PanelSlide.h"
#include "shop/ShopManager.h"
#include "ui/TextLabel.h"

namespace {
constexpr engine::Vector2 PanelOut{0, -750};
constexpr engine::Vector2 PanelIn{0, 200};

void SendEvent(const std::string& name) { platform::Services::Instance().kit->CustomEvent({name, {}, false}); }

// The list may hold handles whose coin is gone, so a pile with entries can still yield null here.
Coin* FirstCoin(const CoinGroup& group) {
    for (const auto& h : group.coins)
        if (Coin* c = h.Get()) return c;
    return nullptr;
}
}  // namespace

// The click listener holds a handle instead of a bare pointer, so a click that arrives after this
// component is gone does nothing.
void RVCoinsUIManager::OnCreate() {
    Instance = this;
    if (popup) popup->SetActive(false);
    engine::Handle<RVCoinsUIManager> self(this);
    if (engine::Button* rv = rvButton.Get()) rv->onClick.AddListener([self] {
            if (self) self->ShowRV();
        });
}

// Clears the shared handle only if it still points here; an instance that took over in the
// meantime stays registered.
void RVCoinsUIManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// The guard against paying twice: CollectCoinsCard and BuyWithGems both stop when the pile is
// gone, collected or without a live coin.
bool RVCoinsUIManager::PileHasCoins() const {
    const CoinGroup* group = coinGroup.Get();
    return group && !group->IsCollected() && FirstCoin(*group);
}

void RVCoinsUIManager::ShowUI(CoinGroup* group, ITable* payer) {
    if (showing) return;
    if (!group) {
        engine::Log::Warning("RVCoinsUIManager: asked to offer no pile; nothing shown");
        return;
    }
    // The pile and its payer are kept for the button handlers, which run later and take no pile of
    // their own.
    coinGroup = group;
    table = payer;
    showing = true;
    // Only live coins count. Two coins worth 5 each show 10 as the plain figure and 10 * 3 = 30 as
    // the multiplied one.
    int sum = 0;
    for (const auto& h : group->coins)
        if (const Coin* c = h.Get()) sum += c->value;
    if (TextLabel* t = coinCountText.Get()) t->SetText(std::to_string(sum));
    if (TextLabel* t = multipliedCoinCountText.Get()) t->SetText(std::to_string(sum * Multiplier));
    PanelSlide::In(popup.Get(), PanelOut, PanelIn);
    if (engine::Button* rv = rvButton.Get()) rv->sceneObject().SetActive(SDKManager::IsAdReady(Placement, true));
    SendEvent("ShowVIPCoinsMultiplier:");
    SDKManager::ShowInterstitial(SDKManager::Int_SingleCoins, true, 0.5f, false, false);
}

// A failure here costs only this one card: CollectCoinsCard carries on with the next and still
// collects the pile.
void RVCoinsUIManager::SpawnCard(int value, engine::Vector3 at) {
    engine::SceneObject* original = coinCardPrefab.Load(world());
    if (!original) {
        engine::Log::Error("RVCoinsUIManager: no coin card template \"" + coinCardPrefab.path +
                           "\"; an extra card of " + std::to_string(value) + " is not paid");
        return;
    }
    engine::SceneObject* copy = world().Spawn(*original, at, original->transform().rotation());
    Coin* coin = copy ? copy->GetComponent<Coin>() : nullptr;
    if (!coin) {
        engine::Log::Error("RVCoinsUIManager: coin card template \"" + coinCardPrefab.path + "\" has no Coin");
        // A copy that cannot pay is removed, or it would stay in the world as a card nobody can
        // collect.
        if (copy) world().Destroy(copy);
        return;
    }
    // A loose card: touching it pays itself, never the pile or the table again.
    coin->coinGroup.Reset();
    coin->table.Reset();
    coin->value = value;
}

// Pays the pile once and adds the extra cards. With multiplier 3 and a first coin worth 50, two
// loose cards of 50 appear 1 and 2 units above the base point, and the pile itself is the third
// share.
void RVCoinsUIManager::CollectCoinsCard(int multiplier) {
    if (!PileHasCoins()) return;
    CoinGroup* group = coinGroup.Get();
    Coin* first = FirstCoin(*group);
    if (multiplier > 1) {
        // Value and fallback position are read from the first coin before CollectAll gets to touch
        // the pile.
        const int value = first->value;
        MainPlayer* player = MainPlayer::Instance.Get();
        // Without the cook the cards fall where the pile lies, so nothing is lost.
        const engine::Vector3 base = player ? player->transform().position() : first->transform().position();
        for (int i = 1; i < multiplier; ++i) SpawnCard(value, base + engine::Vector3::up() * static_cast<float>(i));
    }
    ITable* payer = table.Get();
    group->CollectAll(1);
    // A pile may be offered without a payer; then it is collected and no table is told.
    if (payer) payer->ReportCoinCollected();
    // Only taking the pile as it is asks for this interstitial; a multiplied take skips it.
    if (multiplier == 1) SDKManager::ShowInterstitial(SDKManager::Int_SingleCoins, false, 0.5f, false, false);
}

// Takes the pile at its plain value, unlike CloseRV, which leaves it lying. Collecting comes first
// because HideUI makes the coins of an uncollected pile touchable again.
void RVCoinsUIManager::Close() {
    CollectCoinsCard(1);
    HideUI();
}

void RVCoinsUIManager::BuyFree() {
    if (!showing) return;
    CollectCoinsCard(Multiplier);
    HideUI();
    SendEvent("FreeVIPCoinsMultiplier");
}

void RVCoinsUIManager::BuyWithGems() {
    // The gems buy the tripling of the pile on offer; once it is paid or the offer closed they buy nothing.
    if (!showing || !PileHasCoins()) return;
    PlayerProfile* profile = PlayerProfile::Instance();
    // A missing profile is treated like too few gems. 14 gems are refused and 15 are enough; after
    // a refusal the offer stays open, so the player can still choose another way.
    if (!profile || profile->gems() < GemPrice) {
        ShopManager::NotEnoughGems();
        return;
    }
    // The pile was checked above, before the charge, because CollectCoinsCard returns silently on
    // an empty one.
    profile->UseGems(GemPrice);
    CollectCoinsCard(Multiplier);
    HideUI();
    platform::ResourceEventData sink;
    sink.flow = platform::ResourceFlow::Sink;
    sink.currency = "Gems";
    sink.amount = GemPrice;
    sink.itemType = "VIPCoinsMultiplier";
    platform::Services::Instance().kit->ResourceEvent(sink);
    SendEvent("BuyVIPCoinsMultiplier");
}

void RVCoinsUIManager::ShowRV() {
    if (videoPending || !showing) return;
    // Set before the request: if the callback ran at once, setting it afterwards would leave it
    // true and block every later video.
    videoPending = true;
    engine::Handle<RVCoinsUIManager> self(this);
    platform::Services::Instance().kit->ShowRewardedVideo(
        [self](bool watched) {
            if (RVCoinsUIManager* offer = self.Get()) offer->HandleRVReward(watched);
        },
        Placement);
}

// The pending mark is cleared for a watched and a skipped video alike, and both close the offer;
// only a watched one collects the pile.
void RVCoinsUIManager::HandleRVReward(bool shouldReward) {
    videoPending = false;
    if (shouldReward) {
        CollectCoinsCard(Multiplier);
        SendEvent("VIPCoinsMultiplier");
    }
    HideUI();
}

void RVCoinsUIManager::HideUI() {
    // From here ShowUI accepts a new pile, even while the panel is still sliding out; the new
    // slide stops the old one.
    showing = false;
    // A pile left on the floor (the offer closed, or its video skipped) must answer the next touch, or its table
    // would never reopen.
    if (CoinGroup* group = coinGroup.Get(); group && !group->IsCollected())
        for (const auto& h : group->coins)
            if (Coin* c = h.Get()) c->ResetTrigger();
    PanelSlide::Out(popup.Get(), PanelOut);
}
