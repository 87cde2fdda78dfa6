// The carrying rules: one item move per interval at stations, the accelerating pay-in at pads, dumping at the trash.
#include "player/Player.h"

#include <algorithm>

#include "channel/SDKManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "flags/ABTestManager.h"
#include "flags/BrindlekitHelper.h"
#include "flow/CoinCount.h"
#include "items/ItemPool.h"
#include "items/ItemsCount.h"
#include "items/Stack.h"
#include "kitchen/GarbageCan.h"
#include "platform/Services.h"
#include "player/HumanoidAnimationControl.h"
#include "player/ICoinCollector.h"
#include "player/IVideoCollector.h"
#include "player/MainPlayer.h"
#include "shop/NoAdsSideButton.h"
#include "ui/HapticManager.h"
#include "ui/SoundManager.h"

namespace {
using engine::SceneObject;
using ItemType = StackItem::ItemType;

// Answers for this moment only. Feedback stores the result for its callback and sends the request
// whatever the answer.
bool InterstitialEligible() {
    auto& kit = *platform::Services::Instance().kit;
    return !kit.IsPremium() && kit.InterstitialConditionsMet() && kit.InterstitialAvailable();
}
}  // namespace

void Player::OnStart() {
    // Other carriers share the station and trash rules, but this flag keeps them out of pay-in,
    // zone entry and exit, sounds, haptics and ads.
    isMainPlayer = GetComponent<MainPlayer>() != nullptr;
    pickupTimer = 0;
    RefreshPanel();
}

void Player::OnUpdate() {
    SceneObject* indicator = maxIndicator.Get();
    Stack* s = stack.Get();
    if (!indicator || !s) return;
    if (!s->IsFull()) {
        indicator->SetActive(false);
        return;
    }
    indicator->SetActive(true);
    const auto items = s->Items();
    if (items.empty()) return;
    // Only the height follows the pile: a last item at 2.0 puts the sign at 2.75, with x and z
    // untouched.
    engine::Vector3 p = indicator->transform().position();
    p.y = items.back()->transform().position().y + 0.75f;
    indicator->transform().SetPosition(p);
}

// ---------------------------------------------------------------- zones

void Player::OnTriggerEnter(engine::Collider& other) {
    if (!isMainPlayer) return;
    SceneObject& zone = other.sceneObject();
    auto* collector = zone.GetComponent<ICoinCollector>();
    // CanTrigger is asked on entry alone; while the cook stays, isBuying carries the answer on to
    // OnTriggerStay.
    if (collector && collector->CanTrigger()) {
        isBuying = true;
        buyingFrom = &zone;
        collector->EnterArea();
        // Each entry restarts both accelerations of PayIn, the shrinking interval and the growing
        // amount.
        spedUpUnlockDelay = unlockDelay;
        coinsPerFrame = 1;
    }
    if (collector || zone.GetComponent<ItemPool>()) {
        // One interstitial chance per entered zone.
        adTrigger = false;
        canShowAd = true;
    }
    auto* video = zone.GetComponent<IVideoCollector>();
    if (video && video->CanTrigger()) {
        isBuying = true;
        buyingFrom = &zone;
        video->EnterArea();
        spedUpUnlockDelay = unlockDelay;
    }
}

void Player::OnTriggerExit(engine::Collider& other) {
    if (!isMainPlayer) return;
    SceneObject& zone = other.sceneObject();
    // CanTrigger is not asked here, so a pad that closed while the cook stood on it still ends the
    // purchase and gets its LeaveArea.
    if (auto* collector = zone.GetComponent<ICoinCollector>()) {
        isBuying = false;
        buyingFrom.Reset();
        collector->LeaveArea();
        spedUpUnlockDelay = unlockDelay;
        coinsPerFrame = 1;
    } else if (!zone.GetComponent<ItemPool>()) {
        if (auto* video = zone.GetComponent<IVideoCollector>()) {
            isBuying = false;
            buyingFrom.Reset();
            video->LeaveArea();
            spedUpUnlockDelay = unlockDelay;
        }
    }
}

void Player::OnTriggerStay(engine::Collider& other) {
    if (BrindlekitHelper::IsInAd) return;
    SceneObject& zone = other.sceneObject();
    ICoinCollector* collector = nullptr;
    GarbageCan* can = nullptr;
    // One rule runs per call: station first, then pad, then trash. With canPickup off, a pool zone
    // falls through to the other two. The collector lookup sits inside the condition, so for other
    // carriers it stays null.
    if (auto* pool = zone.GetComponent<ItemPool>(); pool && canPickup) {
        StationMove(*pool);
    } else if (isMainPlayer && (collector = zone.GetComponent<ICoinCollector>()) && isBuying &&
               (!buyingFrom || buyingFrom.Get() == &zone)) {
        PayIn(*collector, zone);
    } else if ((can = zone.GetComponent<GarbageCan>())) {
        Dump(*can);
    }
    // Runs after the rules because it uses up the flags they have just raised.
    Feedback();
}

// ---------------------------------------------------------------- stations

void Player::StationMove(ItemPool& pool) {
    // With a delay of 0.15 and a fixed step of 0.02, the eighth step takes the timer below zero
    // and an item may move. The timer runs only inside pool zones and is shared by all of them.
    pickupTimer -= world().time().fixedDeltaTime;
    if (pickupTimer > 0) return;
    // At most one item moves per interval, whichever rule moved it.
    if (stack) Pickup(pool) || Swap(pool) || Drop(pool);
    // Restarts even when no rule moved anything, so a failed attempt also waits a full interval.
    pickupTimer = pickupDelay;
}

bool Player::Pickup(ItemPool& pool) {
    Stack& carried = *stack;
    // Room is checked before TakeItem, since an item handed out has already left the pool.
    if (pool.poolType != ItemPool::PoolType::Source || carried.Count() >= carried.maxNumItems) return false;
    StackItem* item = pool.TakeItem();
    if (!item) return false;
    TakeOn(*item);
    return true;
}

bool Player::Swap(ItemPool& pool) {
    Stack& carried = *stack;
    if (pool.poolType != ItemPool::PoolType::Source || carried.Count() != carried.maxNumItems) return false;
    // Cooked food replaces raw goods and raw goods replace cooked food, the lowest carried one first.
    ItemType replaced;
    // Only these two types trade places; a source of another type leaves a full stack unchanged.
    if (pool.itemType == ItemType::Cooked)
        replaced = ItemType::Raw;
    else if (pool.itemType == ItemType::Raw)
        replaced = ItemType::Cooked;
    else
        return false;
    if (!carried.HasItemOfType(replaced) || pool.Count() < 1) return false;
    // Take first, so a pool that hands out nothing leaves the carried item where it is.
    StackItem* taken = pool.TakeItem();
    if (!taken) return false;
    // Removing the old item frees the slot that TakeOn needs: a pile of 5 out of 5 drops to 4,
    // then returns to 5.
    if (StackItem* old = carried.RemoveBottomItemOfType(replaced)) world().Destroy(&old->sceneObject());
    TakeOn(*taken);
    return true;
}

bool Player::Drop(ItemPool& pool) {
    Stack& carried = *stack;
    if (pool.poolType != ItemPool::PoolType::Sink || pool.Count() >= pool.MaxCount()) return false;
    StackItem* item = nullptr;
    // A cooked sink can turn down single items, so each carried one is offered until one fits.
    // Other sinks get the first item of their type.
    if (pool.itemType == ItemType::Cooked) {
        for (StackItem* candidate : carried.GetAllOfType(ItemType::Cooked))
            if (pool.CanAddItem(candidate)) {
                item = candidate;
                break;
            }
    } else {
        const auto ofType = carried.GetAllOfType(pool.itemType);
        if (!ofType.empty()) item = ofType.front();
    }
    if (!item) return false;
    // The sink takes the item before the carried stack lets go of it, so an item the sink refuses after all
    // stays carried, in its slot.
    engine::Handle<StackItem> held(item);
    if (!pool.AddItem(item)) return false;
    carried.RemoveItem(held.Get());
    RefreshPanel();
    UpdateHumanoidAnimationControl();
    MarkDrop();
    return true;
}

// Shared ending of Pickup and Swap. Layer, panel, pose and feedback change only once the stack has
// accepted the item.
void Player::TakeOn(StackItem& item) {
    if (!stack->AddItem(&item)) {
        engine::Log::Error("Player on '" + sceneObject().name() + "': the carried stack refused '" + item.name() + "'");
        return;
    }
    item.sceneObject().SetLayer("PlayerBones");
    RefreshPanel();
    UpdateHumanoidAnimationControl();
    MarkPickup();
}

// ---------------------------------------------------------------- pay-in

void Player::PayIn(ICoinCollector& collector, SceneObject& zone) {
    // Called on each physics step in the pad. The accelerations below advance on waiting steps
    // too, before the timer check returns.
    unlockTimer -= world().time().fixedDeltaTime;
    // From 0.14 the interval reaches its floor of 0.04 after about 60 steps.
    spedUpUnlockDelay = std::max(0.04f, spedUpUnlockDelay - 0.0016666667f);
    // The growth rate itself steps up: about 30 steps from 1 to 2, some 40 more to 6 and roughly
    // 50 more to 18, then over half a coin per step.
    coinsPerFrame += 0.033333335f;
    if (coinsPerFrame > 18)
        coinsPerFrame += 0.5f;
    else if (coinsPerFrame > 6)
        coinsPerFrame += 0.2f;
    else if (coinsPerFrame > 2)
        coinsPerFrame += 0.06666667f;
    // Binds the purchase to this zone, so an overlapping pad fails the buyingFrom test in
    // OnTriggerStay.
    buyingFrom = &zone;
    if (SDKManager::TestMode) coinsPerFrame += 1;
    if (unlockTimer > 0) return;

    CoinCount* wallet = CoinCount::Instance.Get();
    if (!wallet) return;
    // The smallest of three limits: with 20 left to pay, 12 in the wallet and a rate of 7.6, the
    // payment is 7. The fraction is cut off here but kept in coinsPerFrame.
    const int amount =
        std::min(collector.GetAmountLeft(), std::min(wallet->Count(), static_cast<int>(coinsPerFrame)));
    // A pad that reports nothing (or less) left takes nothing; the wallet would credit a negative amount.
    if (amount <= 0 || !wallet->UseCoins(amount)) return;
    // A finished step ends the purchase; the cook has to enter the zone again before paying
    // towards the next one.
    if (collector.AddCoins(amount)) isBuying = false;
    // Set only after a payment went through, so an empty wallet is tried again on the next step.
    unlockTimer = spedUpUnlockDelay;
    if (zone.GetComponent<engine::SphereCollider>()) PlayCoinFlight(zone);
    adTrigger = true;
    hapticTrigger = true;
    buyingTrigger = true;
}

// Purely visual: the coins were already booked by PayIn, and a missing prefab or sphere just skips
// the flight.
void Player::PlayCoinFlight(SceneObject& zone) {
    auto* sphere = zone.GetComponent<engine::SphereCollider>();
    SceneObject* original = spendCoinPrefab.Load(world());
    if (!sphere || !original) return;
    engine::Transform& z = zone.transform();
    // The sphere's centre offset is turned with the zone, but its height is ignored: centre (0.5,
    // 2, 1) in an unrotated zone at the origin gives (0.5, 0, 1).
    const engine::Vector3 target = z.position() + z.forward() * sphere->center.z + z.right() * sphere->center.x;
    SceneObject* coin = world().Spawn(*original, transform().position() + engine::Vector3(0, 1, 0),
                                      transform().rotation());
    if (!coin) return;
    // The flight lasts 0.25 seconds, during which something else may destroy the coin; the handle
    // lets the callback notice.
    engine::Handle<SceneObject> coinHandle(coin);
    engine::CreateSequence(world())
        .Append(engine::DoMove(coin->transform(), target + engine::Vector3(0, 1.5f, 0), 0.15f)
                    .SetEase(engine::Ease::OutSine))
        .Append(engine::DoMove(coin->transform(), target, 0.1f).SetEase(engine::Ease::InSine))
        .OnComplete([coinHandle] {
            if (SceneObject* c = coinHandle.Get()) c->world().Destroy(c);
        });
}

// ---------------------------------------------------------------- trash

void Player::Dump(GarbageCan& can) {
    // Separate from pickupTimer though it uses the same delay. It restarts only after an item
    // went, so standing here with nothing carried costs no wait.
    dumpTimer -= world().time().fixedDeltaTime;
    if (dumpTimer > 0 || !stack) return;
    StackItem* item = stack->RemoveTopItem();
    RefreshPanel();
    if (!item) return;
    can.Dump(*item);
    dumpTimer = pickupDelay;
    if (stack->Count() == 0)
        if (auto* anim = humanoidAnimationControl.Get()) anim->StopUpperBodyAction();
    // Dumping raises neither adTrigger nor a sound flag, so it gives a haptic tick alone and does
    // not use up the zone's ad chance.
    hapticTrigger = true;
}

// ---------------------------------------------------------------- feedback

void Player::Feedback() {
    if (isMainPlayer) {
        // Needs both a fresh entry and a real move or payment; merely walking through a zone asks
        // for no ad.
        if (canShowAd && adTrigger) {
            if (InterstitialEligible()) adConditionsMet = true;
            canShowAd = false;
            // The callback may come after this player is gone, so it holds a handle instead of the
            // bare pointer.
            engine::Handle<Player> self(this);
            BrindlekitHelper::ShowUnPausedInterstitial(
                [self] {
                    Player* p = self.Get();
                    if (!p || !p->adConditionsMet) return;
                    // Restarts the main player's count, so the timed interstitial is measured from
                    // this one.
                    if (MainPlayer* main = MainPlayer::Instance.Get()) main->adTimer = 0;
                    if (ABTestManager::TestingFlashNoAdsButton)
                        if (auto* button = p->world().FindFirst<NoAdsSideButton>()) button->Flash();
                    p->adConditionsMet = false;
                },
                false, "playerTriggerStay");
        }
        if (hapticTrigger) HapticManager::HapticLight();
        // One sound per call, pickup before drop before coin. Each branch clears just its own
        // flag, so a sound that lost its turn plays on a later call.
        if (pickupTrigger || dropTrigger || buyingTrigger) {
            SoundManager* sound = SoundManager::Instance();
            if (pickupTrigger) {
                if (sound) sound->PlayPickupSound();
                pickupTrigger = false;
            } else if (dropTrigger) {
                if (sound) sound->PlayDropSound();
                dropTrigger = false;
            } else {
                if (sound) sound->PlaySpendCoinSound();
                buyingTrigger = false;
            }
        }
    }
    // Cleared for every carrier, so an action counts only in the call that made it.
    adTrigger = false;
    hapticTrigger = false;
}

// ---------------------------------------------------------------- pose and panel

void Player::SetHumanoidAnimationControl() {
    auto* anim = humanoidAnimationControl.Get();
    if (!anim) return;
    // A missing stack counts as empty hands here, whereas the per-item update below leaves the
    // pose alone without one.
    if (!stack || stack->Count() == 0)
        anim->StopUpperBodyAction();
    else
        anim->Hold();
}

void Player::UpdateHumanoidAnimationControl() {
    auto* anim = humanoidAnimationControl.Get();
    if (!anim || !stack) return;
    // Going from two items to one also lands on 1 and simply asks for the hold pose again.
    const int count = stack->Count();
    if (count == 1)
        anim->Hold();
    else if (count == 0)
        anim->StopUpperBodyAction();
}

void Player::RefreshPanel() {
    if (auto* panel = itemsCount.Get(); panel && stack) panel->UpdateItemsCount(stack.Get());
}

// Sets flags instead of playing anything, since Feedback at the end of the same trigger call
// decides what the carrier may sound, shake or show.
void Player::MarkPickup() {
    adTrigger = true;
    hapticTrigger = true;
    pickupTrigger = true;
}

void Player::MarkDrop() {
    adTrigger = true;
    hapticTrigger = true;
    dropTrigger = true;
}
