// The coin's touch, its flight into the cook and the credit on landing.
#include "economy/Coin.h"

#include <algorithm>

#include "dining/ITable.h"
#include "economy/CoinGroup.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "flow/CoinCount.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"
#include "shop/RVCoinsUIManager.h"
#include "ui/HapticManager.h"

namespace {
constexpr const char* TripleCoinsPlacement = "box_mfzs";
}

// Tokens count up from 1 and are not handed out twice, so an old token cannot remove a later
// subscriber.
int CoinEvent::Subscribe(std::function<void()> fn) {
    const int token = nextToken_++;
    handlers_.emplace_back(token, std::move(fn));
    return token;
}

void CoinEvent::Unsubscribe(int token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

// Because the loop runs over a copy, a handler removed by an earlier one is still called in this
// round, and one added during it waits for the next.
void CoinEvent::Raise() const {
    // A handler may unsubscribe itself while the event runs.
    const auto copy = handlers_;
    for (const auto& h : copy)
        if (h.second) h.second();
}

void Coin::OnCreate() {
    rb = GetComponent<engine::Rigidbody>();
    startScale = transform().localScale();
}

void Coin::OnTriggerEnter(engine::Collider& other) {
    if (collected || triggered) return;
    if (!other.sceneObject().CompareTag("Player")) return;
    Triggered();
}

// Decides how a touched coin is paid: alone when it has no pile, otherwise through its pile,
// either at once or after the rewarded offer. The flag is set first and stays set while the offer
// is open, until ResetTrigger clears it.
void Coin::Triggered() {
    if (triggered) return;
    triggered = true;
    CoinGroup* group = coinGroup.Get();
    if (!group) {
        Collect(true);
    } else if (!group->rewardedMultiplier) {
        group->CollectAll(1);
    } else {
        RVCoinsUIManager* offer = RVCoinsUIManager::Instance.Get();
        // Without an offer panel in the scene the pile is paid out plainly rather than left untouchable.
        if (offer && platform::Services::Instance().kit->RewardedVideoAvailable(TripleCoinsPlacement))
            offer->ShowUI(group, table.Get());
        else
            group->CollectAll(1);
    }
    if (CollectCoinsInvoke.HasSubscribers()) CollectCoinsInvoke.Raise();
}

// Starts the flight and returns at once; the money is added later by Credit. The first call wins,
// so a coin cannot fly or pay twice.
void Coin::Collect(bool destroy) {
    if (collected) return;
    collected = true;
    MainPlayer* player = MainPlayer::Instance.Get();
    if (!CoinCount::Instance || !player) return;

    // Physics and both collider kinds are switched off so that neither forces nor further touches
    // disturb the tweens.
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = true;
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);

    engine::Transform& t = transform();
    const float burstLength = engine::Random::Range(3.0f, 5.0f);
    const engine::Vector3 tilt{engine::Random::Range(-45.0f, 45.0f), engine::Random::Range(-45.0f, 45.0f),
                               engine::Random::Range(-45.0f, 45.0f)};
    // A point 3 to 5 units away, along the up vector tilted by up to 45 degrees on each axis. It
    // is computed in world space before the coin changes parent.
    const engine::Vector3 burst =
        t.position() + engine::Quaternion::Euler(tilt) * (engine::Vector3::up() * burstLength);

    // Parenting to the player lets the second leg use local coordinates, so the coin homes in on a
    // player who keeps walking.
    t.SetParent(&player->transform(), true);
    const float d = engine::Random::Range(0.5f, 0.8f);
    using engine::Ease;

    // Each axis has its own sequence so that it can ease differently. All run for d plus 0.4
    // seconds, 0.9 to 1.2 in total, and end at local (0, 1, 0).
    engine::CreateSequence()
        .Append(engine::DoMoveX(t, burst.x, d))
        .Append(engine::DoLocalMoveX(t, 0, 0.4f).SetEase(Ease::InSine));
    engine::CreateSequence().Append(engine::DoMoveY(t, burst.y, d)).Append(engine::DoLocalMoveY(t, 1, 0.4f));
    // The callback holds a handle instead of a raw pointer because the coin may be destroyed in
    // mid-flight; then nothing is credited.
    engine::Handle<Coin> self(this);
    engine::CreateSequence()
        .Append(engine::DoMoveZ(t, burst.z, d))
        .Append(engine::DoLocalMoveZ(t, 0, 0.4f).SetEase(Ease::InSine))
        .OnComplete([self, destroy] {
            if (Coin* c = self.Get()) c->Credit(destroy);
        });
    const engine::Vector3 spin{engine::Random::Range(-180.0f, 180.0f), engine::Random::Range(-180.0f, 180.0f),
                               engine::Random::Range(-180.0f, 180.0f)};
    engine::CreateSequence()
        .Append(engine::DoRotate(t, spin, d).SetEase(Ease::InExpo))
        .Append(engine::DoRotate(t, engine::Vector3{0, 0, 0}, 0.4f).SetEase(Ease::OutExpo));
    engine::CreateSequence()
        .Append(engine::DoScale(t, startScale * 2.0f, d).SetEase(Ease::InExpo))
        .Append(engine::DoScale(t, startScale * 0.7f, 0.4f));

    // The payer hears of the coin at take-off, not when it lands.
    if (ITable* payer = table.Get()) payer->ReportCoinCollected();
}

void Coin::Credit(bool destroy) {
    MainPlayer* player = MainPlayer::Instance.Get();
    if (player) player->Pulse();
    // Double earnings are read as each coin lands, whatever the payer applied.
    if (addValue && CoinCount::Instance) {
        // This factor comes on top of the pile's multiplier, which is already part of value. A
        // coin of 2 collected with multiplier 3 holds 6, and a coinMultiplier of 2 credits 12.
        const int multiplier = player ? player->coinMultiplier : 1;
        CoinCount::Instance->AddCoins(value * multiplier);
    }
    HapticManager::HapticLight();
    if (destroy)
        world().Destroy(&sceneObject());
    else
        sceneObject().SetActive(false);
}
