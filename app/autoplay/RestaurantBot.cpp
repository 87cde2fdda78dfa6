// The restaurant bot: each frame it picks a place to stand from what the level shows, and drags the joystick there.
#include "app/autoplay/RestaurantBot.h"
#include "app/autoplay/SceneLists.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/RVUIManager.h"
#include "dining/Customer.h"
#include "dining/CustomerManager.h"
#include "dining/Table.h"
#include "dining/TablePool.h"
#include "dining/TableVIP.h"
#include "economy/Coin.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/view/Screen.h"
#include "engine/ui/RectTransform.h"
#include "flow/CoinCount.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/SaveKeys.h"
#include "items/Food.h"
#include "items/ItemPool.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "kitchen/DrinkMachine.h"
#include "kitchen/IdleBooth.h"
#include "kitchen/Truck.h"
#include "player/MainPlayer.h"
#include "player/Player.h"
#include "pests/Mouse.h"
#include "player/MobileInput.h"
#include "shop/RVCoinsUIManager.h"
#include "shop/RVOfflineCoinsCanvas.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/PlayerProfile.h"
#include "ui/Popup.h"
#include "world/BuildButton.h"
#include "world/BuildGroup.h"
#include "world/BuildManager.h"
#include "world/BuildOption.h"
#include "world/BuildTown.h"
#include "world/BuildUI.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/IslandRestaurant.h"
#include "world/LevelEntry.h"
#include "world/MapUIPopup.h"
#include "world/NextWorldUI.h"
#include "world/WorldEntry.h"
#include "world/TaskButton.h"
#include "world/TaskUI.h"
#include "tutorial/TutArrow.h"
#include "tutorial/Tutorial.h"

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

// Height is ignored, so a coin lying above or below the cook's origin is as near as its floor
// position.
float FlatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Where a trigger zone's middle is, on the floor.
Vector3 ZoneCenter(engine::SceneObject& o) {
    // The collider's centre is relative to its object, so it goes through the transform to become
    // a world position. Without a collider the local point stays zero and the object's own origin
    // is used.
    Vector3 local{};
    if (auto* c = o.GetComponent<engine::Collider>()) local = c->center;
    Vector3 p = o.transform().TransformPoint(local);
    p.y = 0;
    return p;
}

// An object without a collider counts as switched off, so callers skip it just like a disabled
// zone.
bool ColliderOn(engine::SceneObject& o) {
    auto* c = o.GetComponent<engine::Collider>();
    return c && c->enabled();
}

// The zone object of a station's stack: the stack's parent carries the pool and its trigger.
engine::SceneObject* PoolOf(Stack* stack) {
    // A null stack or a stack without a parent gives null, which lets callers pass a handle's
    // result straight in and test once.
    if (!stack) return nullptr;
    engine::Transform* parent = stack->transform().parent();
    return parent ? &parent->sceneObject() : nullptr;
}

class RestaurantBot : public AutoplayBot {
public:
    std::string name() const override { return "restaurant"; }

    void Update(engine::World& world, engine::EventInput& input, float dt) override {
        clock_ += dt;
        if (TapContinue(world, input)) return;
        if (PlayTown(world, input)) return;
        if (PlayMap(world, input)) return;
        if (AnswerOfflineCoinsOffer(input)) return;
        if (AnswerVIPCoinsOffer(input)) return;
        if (AnswerBoosterOffer(input)) return;
        MainPlayer* cook = MainPlayer::Instance.Get();
        Level* level = Level::CurrentLevel.Get();
        if (!cook || !level || !cook->sceneObject().activeInHierarchy()) {
            Release(input);
            return;
        }
        NoteVariety(world, *level);
        NotePacing(world, *level);
        if (clock_ - lastReport_ >= 30.0f) {
            lastReport_ = clock_;
            Report(world, *cook, *level);
        }
        Target t = WalkOut(*level);
        if (!t.valid) t = FollowTutorial();
        if (!t.valid) t = Choose(world, *cook, *level);
        // Standing still with nothing changing for a while: step out of the zone and back in, as a person would.
        Stack* carried = cook->player ? cook->player->stack.Get() : nullptr;
        const int signature = (carried ? carried->Count() : 0) * 100003 +
                              (CoinCount::Instance ? CoinCount::Instance->Count() : 0);
        if (signature != lastSignature_ || t.what != lastWhat_) {
            lastSignature_ = signature;
            lastChange_ = clock_;
        }
        if (t.valid && clock_ - lastChange_ > 4.0f) {
            lastChange_ = clock_;
            stepOutUntil_ = clock_ + 0.7f;
            std::string inside;
            const Vector3 me = cook->transform().position();
            for (ItemPool* pool : world.FindAll<ItemPool>()) {
                auto* box = pool->GetComponent<engine::BoxCollider>();
                if (!box) continue;
                const Vector3 c = ZoneCenter(pool->sceneObject());
                if (std::fabs(me.x - c.x) < box->size.x / 2 && std::fabs(me.z - c.z) < box->size.z / 2)
                    inside += " " + pool->sceneObject().name() + "[" + std::to_string(pool->Count()) + "/" +
                              std::to_string(pool->MaxCount()) + " on=" + std::to_string(box->enabled()) + "]";
            }
            engine::Log::Info("autoplay: nothing happens at '" + t.what + "'; stepping out and back; inside:" + inside);
        }
        if (clock_ < stepOutUntil_) {
            Target away = t;
            away.at = t.at + Vector3{2.5f, 0, -2.5f};
            Steer(input, *cook, away);
            return;
        }
        Steer(input, *cook, t);
        lastTarget_ = t.at;
        if (t.what != lastWhat_) {
            engine::Log::Info("autoplay: " + t.what + " t=" + std::to_string(static_cast<int>(clock_)));
            lastWhat_ = t.what;
        }
    }

private:
    // A default Target is invalid and named "idle"; Steer lifts the finger for it, so returning {}
    // from Choose means stand still.
    struct Target {
        bool valid = false;
        Vector3 at{};
        std::string what = "idle";
    };

    // One status line now and then, so a stuck run shows where it stuck.
    void Report(engine::World& world, MainPlayer& cook, Level& level) {
        auto str = [](auto v) { return std::to_string(v); };
        // Minus one coins in the log means there is no CoinCount, as opposed to an empty wallet.
        std::string line = "autoplay status t=" + str(static_cast<int>(clock_)) +
                           " coins=" + str(CoinCount::Instance ? CoinCount::Instance->Count() : -1);
        // Carried items as itemType:foodType.
        line += " carried=[";
        if (Stack* carried = cook.player ? cook.player->stack.Get() : nullptr)
            for (StackItem* it : carried->Items())
                line += str(static_cast<int>(it->itemType)) + ":" + str(static_cast<int>(it->foodType)) + " ";
        line += "]";
        for (const auto& h : level.tables) {
            Table* t = h.Get();
            if (!t || !t->sceneObject().activeInHierarchy()) continue;
            std::string want;
            for (const auto& [food, count] : t->GetOrders())
                if (food) want += str(static_cast<int>(food->foodType)) + "x" + str(count) + ",";
            line += " " + t->sceneObject().name() + "(want=" + want + " guests=" + str(t->customers.size()) +
                    " open=" + str(t->IsOpen()) + ")";
        }
        for (const auto& h : level.cookers) {
            Cooker* c = h.Get();
            if (!c || !c->sceneObject().activeInHierarchy()) continue;
            line += " " + c->sceneObject().name() + "(raw=" + str(c->rawStack->Count()) +
                    " cooked=" + str(c->cookedStack->Count()) + ")";
        }
        line += " guests=" + str(world.FindAll<Customer>().size());
        const Vector3 me = cook.transform().position();
        line += " at=(" + str(me.x) + "," + str(me.z) + ") heading=(" + str(lastTarget_.x) + "," + str(lastTarget_.z) + ")";
        engine::Log::Info(line);
    }

    // The completion screen's button: pressed like a finger would, once it is on screen.
    bool TapContinue(engine::World& world, engine::EventInput& input) {
        if (tapFrames_ > 0) {
            if (--tapFrames_ == 0) input.PointerUp();
            return true;
        }
        for (engine::Button* b : seen_.buttons.Active(world)) {
            if (b->sceneObject().name() != "ContinueButton" || !b->IsInteractable()) continue;
            auto* rt = b->GetComponent<engine::RectTransform>();
            if (!rt) continue;
            if (clock_ - lastTap_ < 1.0f) return true;
            lastTap_ = clock_;
            Release(input);
            input.PointerDown(rt->screenRect().center());
            tapFrames_ = 2;
            engine::Log::Info("autoplay: continue at t=" + std::to_string(static_cast<int>(clock_)));
            ReportPacing();
            return true;
        }
        return false;
    }

    Target Choose(engine::World& world, MainPlayer& cook, Level& level) {
        const Vector3 me = cook.transform().position();
        Stack* carried = cook.player ? cook.player->stack.Get() : nullptr;
        const int money = CoinCount::Instance ? CoinCount::Instance->Count() : 0;
        const std::vector<StackItem*> items = carried ? carried->Items() : std::vector<StackItem*>{};
        const bool full = carried && carried->IsFull();

        // Orders waiting for dishes, by food.
        std::map<FoodType, int> wanted;
        std::vector<Table*> orderingTables;
        for (Table* table : AllTables(level)) {
            if (!table || !table->sceneObject().activeInHierarchy() || !table->hasOrdered) continue;
            bool any = false;
            for (const auto& [food, count] : table->GetOrders())
                if (food && count > 0) {
                    wanted[food->foodType] += count;
                    any = true;
                }
            if (any) orderingTables.push_back(table);
        }
        std::map<FoodType, int> carriedCooked, carriedRaw;
        for (StackItem* it : items) {
            if (it->itemType == StackItem::ItemType::Cooked) ++carriedCooked[it->foodType];
            if (it->itemType == StackItem::ItemType::Raw) ++carriedRaw[it->foodType];
        }

        // 1. Coins on the floor.
        Target best;
        float bestD = std::numeric_limits<float>::max();
        for (Coin* c : seen_.coins.Active(world)) {
            if (c->IsTriggered() || c->IsCollected() || !Touchable(*c)) continue;
            const float d = FlatDistance(me, c->transform().position());
            if (d < bestD) {
                bestD = d;
                best = {true, c->transform().position(), "coin " + c->sceneObject().name()};
            }
        }
        if (best.valid) return best;
        if (Target booth = IdleBoothTarget(world, cook); booth.valid) return booth;
        // Mice and booster pads come between jobs: while tables wait or a cooker runs dry, only a mouse raiding the
        // dishes a few steps away and a pad as near are worth the detour; farther ones wait for a quiet moment.
        const bool busy = !wanted.empty() || !carriedCooked.empty() || RunningDry(level);
        if (Target mouse = ChaseMouse(world, me, busy ? NearMouse : FarMouse, busy); mouse.valid) return mouse;
        if (carriedCooked.empty())
            if (Target pad = BoosterPad(world, me, NearPad); pad.valid) return pad;

        // 2. A pad the wallet can pay in full: unlocks first, the completion pad above all.
        int nextUnlockCost = 0;
        Target unlock, upgrade;
        int unlockCost = std::numeric_limits<int>::max();
        // Once the level's end is open the bot saves for it: extras revealed with it (the drive-through) wait.
        UnlockArea* end = level.levelCompleteArea ? level.levelCompleteArea->unlockArea.Get() : nullptr;
        const bool saving = end && !end->IsUnlocked() && ColliderOn(end->sceneObject());
        for (UnlockArea* a : seen_.unlockAreas.Active(world)) {
            if (a->IsUnlocked() || !ColliderOn(a->sceneObject())) continue;
            const int left = a->GetAmountLeft();
            const bool completion = level.levelCompleteArea && level.levelCompleteArea->unlockArea.Get() == a;
            if (saving && !completion) continue;
            const int rank = completion ? -1 : left;
            if (left <= money && rank < unlockCost) {
                unlockCost = rank;
                unlock = {true, ZoneCenter(a->sceneObject()), "pay " + a->sceneObject().name()};
            }
            if (!completion && (nextUnlockCost == 0 || left < nextUnlockCost)) nextUnlockCost = left;
        }
        if (unlock.valid) return unlock;
        if (saving) nextUnlockCost = end->GetAmountLeft();
        int upgradeCost = std::numeric_limits<int>::max();
        for (Upgradable* u : seen_.upgradables.Active(world)) {
            if (!u->HasUpgrade() || !ColliderOn(u->sceneObject())) continue;
            const int left = u->GetAmountLeft();
            if (left + nextUnlockCost <= money && left < upgradeCost) {
                upgradeCost = left;
                upgrade = {true, ZoneCenter(u->sceneObject()), "upgrade " + u->sceneObject().name()};
            }
        }
        if (upgrade.valid) return upgrade;
        if (!busy && carriedCooked.empty())
            if (Target pad = BoosterPad(world, me, std::numeric_limits<float>::max()); pad.valid) return pad;

        // 3. Carrying dishes: to a table that ordered one of them; keep filling up at a station first.
        if (!carriedCooked.empty()) {
            if (!full) {
                if (Target stay = StayAtSource(cook, level, wanted, carriedCooked); stay.valid) return stay;
            }
            for (Table* table : orderingTables)
                for (const auto& [food, count] : table->GetOrders())
                    if (food && count > 0 && carriedCooked.count(food->foodType)) {
                        engine::SceneObject* pool = table->tablePool ? &table->tablePool->sceneObject() : nullptr;
                        return {true, pool ? ZoneCenter(*pool) : table->transform().position(),
                                "serve " + table->sceneObject().name()};
                    }
        }
        // 4. Goods nothing takes as things stand: left before more is loaded on top of them.
        if (Target leave = LeaveUnwantedGoods(level, me, items, wanted, full,
                                              carried && carried->Count() == carried->maxNumItems);
            leave.valid)
            return leave;
        // A cooker about to run dry is fed before more dishes are fetched: once it stops, every order of its dish
        // waits.
        if (carriedCooked.empty())
            if (Cooker* dry = RunningDry(level)) {
                const FoodType food = dry->GetFood()->foodType;
                engine::SceneObject* tray = PoolOf(dry->rawStack.Get());
                if (carriedRaw.count(food) && tray)
                    return {true, ZoneCenter(*tray), "feed " + dry->sceneObject().name()};
                if (!full)
                    if (engine::SceneObject* pool = PoolOf(DropOffFor(level, food)))
                        return {true, ZoneCenter(*pool), "load for " + dry->sceneObject().name()};
            }
        // 5. Room in the hands: fetch an ordered dish (raw goods may ride along).
        if (!full) {
            Target fetch;
            float fd = std::numeric_limits<float>::max();
            auto consider = [&](Stack* stack, Food* food, const std::string& what) {
                if (!stack || !food || stack->Count() == 0 || !wanted.count(food->foodType)) return;
                auto have = carriedCooked.find(food->foodType);
                if (have != carriedCooked.end() && have->second >= wanted[food->foodType]) return;
                engine::SceneObject* pool = PoolOf(stack);
                if (!pool || !pool->activeInHierarchy()) return;
                const float d = FlatDistance(me, ZoneCenter(*pool));
                if (d < fd) {
                    fd = d;
                    fetch = {true, ZoneCenter(*pool), what};
                }
            };
            for (const auto& h : level.cookers)
                if (Cooker* c = h.Get(); c && c->sceneObject().activeInHierarchy())
                    consider(c->cookedStack.Get(), c->GetFood(), "take from " + c->sceneObject().name());
            for (const auto& h : level.drinkMachines)
                if (DrinkMachine* d = h.Get(); d && d->sceneObject().activeInHierarchy())
                    consider(d->filledStack.Get(), d->GetFood(), "take from " + d->sceneObject().name());
            if (fetch.valid) return fetch;
        }
        // 6. Carrying raw goods: to a cooker of that food with room.
        if (!carriedRaw.empty()) {
            if (!full)
                if (Target stay = StayAtDropOff(cook, level, carriedRaw); stay.valid) return stay;
            for (const auto& h : level.cookers) {
                Cooker* c = h.Get();
                if (!c || !c->sceneObject().activeInHierarchy() || !c->GetFood() || !c->rawStack) continue;
                if (!carriedRaw.count(c->GetFood()->foodType) || c->rawStack->IsFull()) continue;
                if (engine::SceneObject* pool = PoolOf(c->rawStack.Get()))
                    return {true, ZoneCenter(*pool), "feed " + c->sceneObject().name()};
            }
        }
        // 7. Raw goods for the cooker that is lowest on stock.
        if (!full) {
            // The cooker with the least raw stock, fed from its truck's drop-off.
            Cooker* hungriest = nullptr;
            for (const auto& h : level.cookers) {
                Cooker* c = h.Get();
                if (!c || !c->sceneObject().activeInHierarchy() || !c->GetFood() || !c->rawStack) continue;
                if (c->rawStack->IsFull()) continue;
                if (!DropOffFor(level, c->GetFood()->foodType)) continue;
                if (!hungriest || c->rawStack->Count() + c->cookedStack->Count() <
                                      hungriest->rawStack->Count() + hungriest->cookedStack->Count())
                    hungriest = c;
            }
            if (hungriest)
                if (Stack* drop = DropOffFor(level, hungriest->GetFood()->foodType))
                    if (engine::SceneObject* pool = PoolOf(drop))
                        return {true, ZoneCenter(*pool), "load for " + hungriest->sceneObject().name()};
        }
        return {};
    }

    // ---- pacing: how long a player goes with nothing the wallet can pay for

    // Something to buy: an open unlock pad, or with `upgrades` also an upgrade pad, whose price left the wallet
    // covers.
    bool SomethingAffordable(engine::World& world, bool upgrades) {
        const int money = CoinCount::Instance ? CoinCount::Instance->Count() : 0;
        for (UnlockArea* a : seen_.unlockAreas.Active(world))
            if (!a->IsUnlocked() && ColliderOn(a->sceneObject()) && a->GetAmountLeft() <= money) return true;
        if (upgrades)
            for (Upgradable* u : seen_.upgradables.Active(world))
                if (u->HasUpgrade() && ColliderOn(u->sceneObject()) && u->GetAmountLeft() <= money) return true;
        return false;
    }

    // The longest stretches of the level with nothing affordable (any pad, and unlock pads only), from the level's
    // first frame to its continue.
    void NotePacing(engine::World& world, Level& level) {
        if (pacing_.level.Get() != &level) {
            ReportPacing();
            pacing_ = {};
            pacing_.level = &level;
            pacing_.since = clock_;
            for (int k = 0; k < 2; ++k) pacing_.affordableAt[k] = pacing_.longestFrom[k] = clock_;
        }
        if (pacing_.reported) return;
        for (int k = 0; k < 2; ++k) {
            if (SomethingAffordable(world, k == 0)) pacing_.affordableAt[k] = clock_;
            if (clock_ - pacing_.affordableAt[k] > pacing_.longest[k]) {
                pacing_.longest[k] = clock_ - pacing_.affordableAt[k];
                pacing_.longestFrom[k] = pacing_.affordableAt[k];
            }
        }
    }

    // One line per level, when it ends (or a new one starts): "autoplay: pacing ..." with the longest wait.
    void ReportPacing() {
        if (!pacing_.started() || pacing_.reported) return;
        pacing_.reported = true;
        auto str = [](float v) { return std::to_string(static_cast<int>(v + 0.5f)); };
        engine::Log::Info("autoplay: pacing level time=" + str(clock_ - pacing_.since) +
                          "s longest wait with nothing affordable=" + str(pacing_.longest[0]) + "s from t=" +
                          str(pacing_.longestFrom[0]) + ", with no unlock affordable=" + str(pacing_.longest[1]) +
                          "s from t=" + str(pacing_.longestFrom[1]));
    }

    // ---- what varies a level: the VIP, mice, booster pads and their offers

    // The level's tables, the VIP bar among them.
    static std::vector<Table*> AllTables(Level& level) {
        std::vector<Table*> out;
        for (const auto& h : level.tables)
            if (Table* t = h.Get()) out.push_back(t);
        if (Table* vip = level.vipTable.Get()) out.push_back(vip);
        return out;
    }

    // One log line for each VIP guest that comes and for the first mouse seen out of its hole in a scene, so a run
    // shows what it met.
    void NoteVariety(engine::World& world, Level& level) {
        if (&level != noted_.level) {
            noted_ = {};
            noted_.level = &level;
        }
        CustomerManager* crowd = CustomerManager::Instance.Get();
        Customer* vip = crowd ? crowd->vipCustomer.Get() : nullptr;
        if (vip && vip != noted_.vip) {
            noted_.vip = vip;
            engine::Log::Info("autoplay: met a VIP guest at " + (level.vipTable ? level.vipTable->sceneObject().name()
                                                                                : std::string("no table")));
        }
        if (!noted_.mouse)
            for (Mouse* m : world.FindAll<Mouse>())
                if (m->mouseStat != Mouse::MouseStat::Hiding && !m->IsHidden()) {
                    noted_.mouse = true;
                    engine::Log::Info("autoplay: met a mouse (" + m->sceneObject().name() + ")");
                    break;
                }
    }

    // How far the cook goes after a mouse raiding the dishes while there is work, and after any mouse out of its
    // hole when there is none; how far to a booster pad while there is work.
    static constexpr float NearMouse = 4.0f;
    static constexpr float FarMouse = 8.0f;
    static constexpr float NearPad = 3.0f;

    // Work that should not wait for a mouse, a booster or another fetch: a cooker with at most one raw good left on
    // its tray, whose goods lie at a drop-off.
    static Cooker* RunningDry(Level& level) {
        for (const auto& h : level.cookers) {
            Cooker* c = h.Get();
            if (!c || !c->sceneObject().activeInHierarchy() || !c->GetFood() || !c->rawStack) continue;
            if (c->rawStack->Count() <= 1 && DropOffFor(level, c->GetFood()->foodType)) return c;
        }
        return nullptr;
    }

    // A mouse eating at a cooker (with `eatingOnly`), or also one on its way there, within `reach`. One the cook has
    // chased for 6 s without reaching it is left alone for half a minute.
    Target ChaseMouse(engine::World& world, Vector3 me, float reach, bool eatingOnly) {
        Target best;
        float bestD = reach;
        for (Mouse* m : world.FindAll<Mouse>()) {
            if (m->mouseStat != Mouse::MouseStat::Eating &&
                (eatingOnly || m->mouseStat != Mouse::MouseStat::LookingForFood))
                continue;
            auto chased = chasedSince_.find(m->GetInstanceId());
            if (chased != chasedSince_.end() && clock_ - chased->second > 6.0f) {
                if (clock_ - chased->second < 36.0f) continue;
                chasedSince_.erase(chased);
            }
            const float d = FlatDistance(me, m->transform().position());
            if (d < bestD) {
                bestD = d;
                best = {true, m->transform().position(), "chase " + m->sceneObject().name()};
                chasedSince_.try_emplace(m->GetInstanceId(), clock_);
            }
        }
        return best;
    }

    // A booster pad out on the floor (from the pool, a standing one, the cheese pad) within `reach`, until the bot
    // has tried it.
    Target BoosterPad(engine::World& world, Vector3 me, float reach) {
        Target best;
        float bestD = reach;
        for (Booster* b : world.FindAll<Booster>()) {
            auto tried = tried_.find(b->GetInstanceId());
            if ((tried != tried_.end() && clock_ < tried->second) || !ColliderOn(b->sceneObject())) continue;
            const float d = FlatDistance(me, ZoneCenter(b->sceneObject()));
            if (d < bestD) {
                bestD = d;
                best = {true, ZoneCenter(b->sceneObject()), "booster " + b->boosterName};
            }
        }
        return best;
    }

    // The booster offer on screen: free the first time, else a video when one is offered, else close it. Each pad
    // is offered once, so the bot does not stand on a pad it has turned down.
    bool AnswerBoosterOffer(engine::EventInput& input) {
        RVUIManager* offer = RVUIManager::Instance.Get();
        engine::SceneObject* panel = offer ? offer->popup.Get() : nullptr;
        Booster* b = offer ? offer->booster.Get() : nullptr;
        if (!panel || !panel->activeInHierarchy() || !b) {
            offerSince_ = -1;
            return false;
        }
        if (offerSince_ < 0) offerSince_ = clock_;
        // An offer already answered (a video playing, the panel sliding out), or one that takes no tap for a while:
        // leave it be and play on; stepping off the pad closes it.
        if (clock_ - offerSince_ > 5.0f) return false;
        Release(input);
        if (tapFrames_ > 0) return true;
        if (auto t = tried_.find(b->GetInstanceId()); t != tried_.end() && clock_ < t->second) return true;
        auto shown = [](const engine::Handle<engine::SceneObject>& h) { return h && h->activeInHierarchy(); };
        std::string how;
        engine::Button* button = nullptr;
        engine::Transform* free = offer->firstTimeGroup ? offer->firstTimeGroup->transform().Find("FreeButton") : nullptr;
        if (shown(offer->firstTimeGroup) && free) {
            button = free->sceneObject().GetComponent<engine::Button>();
            how = "for free";
        } else if (shown(offer->defaultGroup) && shown(offer->rvButton)) {
            button = offer->rvButton->GetComponent<engine::Button>();
            how = "for a video";
        } else if (engine::Transform* close = panel->transform().Find("CloseButton")) {
            button = close->sceneObject().GetComponent<engine::Button>();
            how = "turned down";
        }
        if (!button || !button->IsInteractable()) return true;
        auto* rt = button->GetComponent<engine::RectTransform>();
        if (!rt) return true;
        input.PointerDown(rt->screenRect().center());
        tapFrames_ = 2;
        // A pad turned down (no video offered) is worth another look a minute later; a taken one is gone.
        tried_[b->GetInstanceId()] = how == "turned down" ? clock_ + 60.0f : std::numeric_limits<float>::max();
        engine::Log::Info("autoplay: booster " + b->boosterName + " (" + b->boosterCNName + ") " + how);
        return true;
    }

    // The VIP's coin card offer: take the coins as they are.
    bool AnswerVIPCoinsOffer(engine::EventInput& input) {
        RVCoinsUIManager* offer = RVCoinsUIManager::Instance.Get();
        if (!offer || !offer->showing || !offer->popup) return false;
        Release(input);
        if (tapFrames_ > 0) return true;
        engine::Transform* close = offer->popup->transform().Find("CloseButton");
        engine::Button* button = close ? close->sceneObject().GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsInteractable()) return true;
        auto* rt = button->GetComponent<engine::RectTransform>();
        if (!rt) return true;
        input.PointerDown(rt->screenRect().center());
        tapFrames_ = 2;
        engine::Log::Info("autoplay: VIP coins as they are");
        return true;
    }

    // ---- goods nothing takes

    // An open cooker makes `food`; with `withRoom`, one whose raw tray also has room.
    static bool CookerFor(Level& level, FoodType food, bool withRoom) {
        for (const auto& h : level.cookers) {
            Cooker* c = h.Get();
            if (!c || !c->sceneObject().activeInHierarchy() || !c->GetFood() || !c->rawStack) continue;
            if (c->GetFood()->foodType == food && (!withRoom || !c->rawStack->IsFull())) return true;
        }
        return false;
    }

    // A drop-off is worth loading from when a cooker making its goods has room for them (a drop-off holds one food).
    static bool UsefulDropOff(Level& level, Stack& drop) {
        const std::vector<StackItem*> goods = drop.Items();
        return !goods.empty() && CookerFor(level, goods.front()->foodType, true);
    }

    // Raw goods that no cooker of their food takes (none is open, or with full hands every one is full), and with
    // full hands dishes no table ordered, are left where a station takes them or the carrying rules swap them for
    // goods that do have a taker, else thrown away. Every exchange ends in goods with a taker, so the bot never
    // trades one dead load for another. Empty when nothing carried is stranded or no place takes it now.
    // `swaps`: the hands hold exactly their capacity, the only load the carrying rules swap (hands left over-full
    // by an endless-stack booster swap nothing).
    Target LeaveUnwantedGoods(Level& level, Vector3 me, const std::vector<StackItem*>& items,
                              const std::map<FoodType, int>& wanted, bool full, bool swaps) {
        int strandedRaw = 0, unwantedDishes = 0;
        for (StackItem* it : items) {
            if (it->itemType == StackItem::ItemType::Raw && !CookerFor(level, it->foodType, full)) ++strandedRaw;
            if (full && it->itemType == StackItem::ItemType::Cooked && !wanted.count(it->foodType)) ++unwantedDishes;
        }
        if (strandedRaw == 0 && unwantedDishes == 0) return {};
        Target best;
        float bestD = std::numeric_limits<float>::max();
        auto offer = [&](engine::SceneObject* zone, const std::string& what) {
            if (!zone || !zone->activeInHierarchy() || !ColliderOn(*zone)) return;
            const float d = FlatDistance(me, ZoneCenter(*zone));
            if (d < bestD) {
                bestD = d;
                best = {true, ZoneCenter(*zone), what};
            }
        };
        if (strandedRaw > 0) {
            // A cooker's raw tray takes raw goods of any food and turns them into its own dish.
            for (const auto& h : level.cookers)
                if (Cooker* c = h.Get(); c && c->sceneObject().activeInHierarchy() && c->rawStack && !c->rawStack->IsFull())
                    offer(PoolOf(c->rawStack.Get()), "leave raw goods at " + c->sceneObject().name());
            // Every tray full: a dish station swaps them for dishes that tables ordered.
            if (!best.valid && swaps) {
                auto dishes = [&](Stack* stack, Food* food, const std::string& name) {
                    if (stack && food && stack->Count() > 0 && wanted.count(food->foodType))
                        offer(PoolOf(stack), "swap raw goods at " + name);
                };
                for (const auto& h : level.cookers)
                    if (Cooker* c = h.Get(); c && c->sceneObject().activeInHierarchy())
                        dishes(c->cookedStack.Get(), c->GetFood(), c->sceneObject().name());
                for (const auto& h : level.drinkMachines)
                    if (DrinkMachine* d = h.Get(); d && d->sceneObject().activeInHierarchy())
                        dishes(d->filledStack.Get(), d->GetFood(), d->sceneObject().name());
            }
        }
        // Dishes nobody ordered: a drop-off swaps them, one by one, for raw goods a cooker has room for.
        if (!best.valid && unwantedDishes > 0 && swaps)
            for (const auto& h : level.trucks) {
                Truck* t = h.Get();
                Stack* drop = t ? t->unloadedRawStack.Get() : nullptr;
                if (drop && UsefulDropOff(level, *drop)) offer(PoolOf(drop), "swap dishes at " + PoolOf(drop)->name());
            }
        // No exchange open: the garbage can takes anything, from the top.
        if (!best.valid)
            for (const auto& h : level.GetGarbageCans()) offer(h.Get(), "throw away at " + (h ? h->name() : ""));
        return best;
    }

    // ---- The town between levels.

    // Taps a shown, interactable button by its screen rectangle, as a finger would.
    bool TapButton(engine::SceneObject* o, const std::string& what, const char* where = "town") {
        if (!o || !o->activeInHierarchy()) return false;
        auto* b = o->GetComponent<engine::Button>();
        auto* rt = o->GetComponent<engine::RectTransform>();
        if (!b || !rt || !b->IsInteractable()) return false;
        Release(*input_);
        input_->PointerDown(rt->screenRect().center());
        tapFrames_ = 2;
        lastTownTap_ = clock_;
        engine::Log::Info(std::string("autoplay: ") + where + ": " + what);
        return true;
    }

    static engine::SceneObject* PanelOf(const engine::Handle<Popup>& popup) {
        Popup* p = popup.Get();
        engine::SceneObject* panel = p ? p->popup.Get() : nullptr;
        if (!panel || !panel->activeInHierarchy()) return nullptr;
        // Still sliding in: it takes no touches yet.
        auto* group = panel->GetComponent<engine::CanvasGroup>();
        return group && !group->interactable ? nullptr : panel;
    }

    static engine::SceneObject* ChildOf(engine::SceneObject* parent, const std::string& path) {
        engine::Transform* t = parent ? parent->transform().Find(path) : nullptr;
        return t ? &t->sceneObject() : nullptr;
    }

    // In the town: choose the next restaurant's look (a different free one each level), open a task while the stars
    // pay for one, then press play and let the cook walk into the restaurant. True while in the town.
    bool PlayTown(engine::World& world, engine::EventInput& input) {
        if (world.activeSceneName() != "TownScene") return false;
        input_ = &input;
        BuildManager* bm = BuildManager::Instance.Get();
        if (!bm) return true;
        // A person looks at the town for a moment first; the level's restaurant popup is on its way by then.
        if (townSeen_.Get() != bm) {
            townSeen_ = bm;
            townArrived_ = clock_;
            ++townVisits_;
        }
        if (clock_ - townArrived_ < 1.5f || clock_ - lastTownTap_ < 0.6f) return true;
        if (BuildUI* ui = bm->buildUI.Get()) {
            if (engine::SceneObject* panel = PanelOf(ui->buildPopup)) {
                ChooseAndBuild(*bm, *ui, panel);
                return true;
            }
        }
        if (TaskUI* tasks = bm->taskUI.Get()) {
            if (engine::SceneObject* panel = PanelOf(tasks->taskPopup)) {
                OpenAffordableTask(*tasks, panel);
                return true;
            }
        }
        engine::SceneObject* buttons = bm->buttonGroup.Get();
        if (!buttons || !buttons->activeInHierarchy() || bm->IsBuilding()) return true;
        const int stars = PlayerProfile::Instance() ? PlayerProfile::Instance()->stars() : 0;
        if (stars > 0 && bm->GetNumTasks() > 0 && clock_ - lastTaskList_ > 20.0f) {
            lastTaskList_ = clock_;
            TapButton(ChildOf(buttons, "TasksButton"), "task list (" + std::to_string(stars) + " stars)");
            return true;
        }
        // Past the town's last restaurant the map is the only way on; before that the bot looks at the map on every
        // second visit and plays the level from there, as a player who wants to see the islands does.
        const BuildTown* town = bm->buildTown.Get();
        const int level = std::max(1, engine::Prefs::GetInt(SaveKeys::LevelNumber, 0));
        if ((town && level >= town->RestaurantCount()) || townVisits_ % 2 == 0) {
            if (TapButton(ChildOf(buttons, "MapButton"), "to the map")) return true;
        }
        TapButton(ChildOf(buttons, "PlayButton"), "play");
        return true;
    }

    // ---- The islands map.

    // A map panel that is up and takes touches (it slides in first).
    static engine::SceneObject* MapPanel(const engine::Handle<MapUIPopup>& popup) {
        MapUIPopup* p = popup.Get();
        engine::SceneObject* panel = p ? p->popup.Get() : nullptr;
        if (!panel || !panel->activeInHierarchy()) return nullptr;
        auto* group = panel->GetComponent<engine::CanvasGroup>();
        return group && !group->interactable ? nullptr : panel;
    }

    // On the map: walk into the current restaurant's entry and press play on its panel; with every restaurant of
    // the island done, walk onto the pier's world entry and sail to the next island first. True while on the map.
    bool PlayMap(engine::World& world, engine::EventInput& input) {
        if (world.activeSceneName() != BuildManager::MapScene) return false;
        input_ = &input;
        IslandManager* islands = world.FindFirst<IslandManager>();
        MainPlayer* cook = MainPlayer::Instance.Get();
        if (!islands || !cook) {
            Release(input);
            return true;
        }
        if (mapSeen_.Get() != islands) {
            mapSeen_ = islands;
            mapArrived_ = clock_;
            ++mapVisits_;
            engine::Log::Info("autoplay: map visit " + std::to_string(mapVisits_) + " (island " +
                              std::to_string(islands->islandNumber) + ", " + std::to_string(islands->levelNumber) +
                              "/" + std::to_string(islands->worldLevels) + " done) t=" +
                              std::to_string(static_cast<int>(clock_)));
        }
        if (clock_ - mapArrived_ < 1.5f || clock_ - lastTownTap_ < 0.6f || clock_ < mapWaitUntil_) {
            Release(input);
            return true;
        }
        Target t;
        t.valid = true;
        if (islands->WorldCompleted()) {
            WorldEntry* pier = islands->worldEntry.Get();
            NextWorldUI* next = islands->nextWorldUI.Get();
            if (!pier || !next) {
                Release(input);
                return true;
            }
            if (MapPanel(pier->uiPopup) && next->mainButton) {
                Release(input);
                if (TapButton(&next->mainButton->sceneObject(),
                              "sail to island " + std::to_string(islands->islandNumber + 1), "map"))
                    mapWaitUntil_ = clock_ + IslandManager::SailDuration + 0.5f;
                return true;
            }
            t.at = pier->transform().position();
            t.what = "map: the pier";
        } else {
            Island* island = islands->currIsland.Get();
            IslandRestaurant* restaurant = island ? island->GetCurrRestaurant() : nullptr;
            LevelEntry* entry = restaurant ? restaurant->levelEntry.Get() : nullptr;
            if (!entry) {
                Release(input);
                return true;
            }
            if (engine::SceneObject* panel = MapPanel(entry->uiPopup)) {
                Release(input);
                // The cook walks in through the doors before the restaurant loads: one tap.
                if (TapButton(ChildOf(panel, "PlayButton"),
                              "play level " + std::to_string(restaurant->GetLevel() + 1), "map"))
                    mapWaitUntil_ = clock_ + 5.0f;
                return true;
            }
            t.at = ZoneCenter(entry->sceneObject());
            t.what = "map: restaurant " + std::to_string(restaurant->GetLevel() + 1);
        }
        t.at.y = 0;
        Steer(input, *cook, t);
        if (t.what != lastWhat_) {
            engine::Log::Info("autoplay: " + t.what + " t=" + std::to_string(static_cast<int>(clock_)));
            lastWhat_ = t.what;
        }
        return true;
    }

    // The build popup: first a look (free ones, or ones the gems pay for, taken in turn), then the build button
    // that shows for it.
    void ChooseAndBuild(BuildManager& bm, BuildUI& ui, engine::SceneObject* panel) {
        BuildGroup* site = bm.selectedBuildGroup.Get();
        if (ui.selectedIdx < 0 && site) {
            const int gems = PlayerProfile::Instance() ? PlayerProfile::Instance()->gems() : 0;
            std::vector<int> affordable;
            for (size_t i = 0; i < site->options.size() && i < ui.buildButtons.size(); ++i) {
                BuildButton* b = ui.buildButtons[i].Get();
                const ::BuildOption* o = site->options[i].Get();
                if (b && o && b->sceneObject().activeInHierarchy() && o->cost <= std::max(0, gems))
                    affordable.push_back(static_cast<int>(i));
            }
            if (!affordable.empty()) {
                const int pick = affordable[static_cast<size_t>(++townBuilds_) % affordable.size()];
                BuildButton* b = ui.buildButtons[static_cast<size_t>(pick)].Get();
                if (TapButton(&b->sceneObject(), "look " + std::to_string(pick) + " for " + site->sceneObject().name()))
                    return;
            }
        }
        if (TapButton(ui.buildButtonFree.Get(), "build for free")) return;
        if (TapButton(ui.buildButton.Get(), "build with gems")) return;
        // Nothing to pay with: closing builds a restaurant's first look, and leaves a task for later.
        TapButton(ChildOf(panel, "Close"), "close the build popup");
    }

    // The task list: the first row the stars pay for, else close it.
    void OpenAffordableTask(TaskUI& tasks, engine::SceneObject* panel) {
        const int stars = PlayerProfile::Instance() ? PlayerProfile::Instance()->stars() : 0;
        for (const auto& h : tasks.spawnedButtons) {
            engine::SceneObject* row = h.Get();
            TaskButton* task = row ? row->GetComponentInChildren<TaskButton>(true) : nullptr;
            if (!task || task->numStars > stars) continue;
            auto* group = row->GetComponent<engine::CanvasGroup>();
            if (group && !group->interactable) continue;
            if (TapButton(&task->sceneObject(), "task " + std::to_string(task->taskIdx))) return;
        }
        TapButton(ChildOf(panel, "Close"), "close the task list");
    }

    // A tutorial step that ends when the cook walks onto its floor arrow: go there, as the pointer says. Every other
    // step ends by what the bot does anyway (collect, buy, carry, serve).
    static Target FollowTutorial() {
        Tutorial* tutorial = Tutorial::Instance.Get();
        if (!tutorial || !tutorial->IsRunning()) return {};
        const int idx = tutorial->GetTutIdx();
        if (idx < 0 || idx >= static_cast<int>(tutorial->tutorialGOs.size())) return {};
        engine::SceneObject* step = tutorial->tutorialGOs[static_cast<size_t>(idx)].Get();
        TutArrow* arrow = step ? step->GetComponentInChildren<TutArrow>() : nullptr;
        if (!arrow || !ColliderOn(arrow->sceneObject())) return {};
        return {true, ZoneCenter(arrow->sceneObject()), "tutorial step " + std::to_string(idx)};
    }

    // With the star meter on there is no completion pad: the first star opens the doors and walking out through
    // them ends the level. Head for a spot outside, along the area's forward and right (where its walk out leads).
    static Target WalkOut(Level& level) {
        LevelCompleteArea* area = level.levelCompleteArea.Get();
        if (!area || !area->doorsOpened || !LevelCompleteArea::StarsShown()) return {};
        const engine::Transform& t = area->transform();
        Vector3 at = t.position() + t.forward() * 3.0f + t.right() * 3.0f;
        at.y = 0;
        return {true, at, "walk out through the open doors"};
    }

    // ---- The idle booth and its offer.

    // A coin the cook can touch: the idle booth's coins have no touch zone; the booth pays them out.
    static bool Touchable(Coin& c) {
        auto* zone = c.GetComponent<engine::Collider>();
        return zone && zone->enabled();
    }

    // A booth with a few coins: walk into its zone; standing in it already (the coins came back from an offer that did
    // not pay), step out first so that walking in empties it again.
    static Target IdleBoothTarget(engine::World& world, MainPlayer& cook) {
        const RVOfflineCoinsCanvas* offer = RVOfflineCoinsCanvas::Instance.Get();
        if (offer && offer->showing) return {};
        const Vector3 me = cook.transform().position();
        for (IdleBooth* booth : world.FindAll<IdleBooth>()) {
            auto* zone = booth->GetComponent<engine::BoxCollider>();
            // A few coins are worth the walk; a full booth always is.
            if (!zone || booth->CoinCount() < std::min(5, std::max(1, booth->maxCoins))) continue;
            const Vector3 c = ZoneCenter(booth->sceneObject());
            Vector3 out{me.x - c.x, 0, me.z - c.z};
            const float len = std::sqrt(out.x * out.x + out.z * out.z);
            out = len > 1e-3f ? Vector3{out.x / len, 0, out.z / len} : Vector3{0, 0, -1};
            // The cook's body reaches 0.4 past its middle: closer than 0.2 past the zone's edge it surely touches
            // the zone, and 1 past the edge it surely does not.
            const bool inside = std::fabs(me.x - c.x) < zone->size.x / 2 + 0.2f &&
                                std::fabs(me.z - c.z) < zone->size.z / 2 + 0.2f;
            const float half = std::max(zone->size.x, zone->size.z) / 2;
            if (inside) {
                // Out across the nearer side, 1 past its edge.
                Vector3 exit = me;
                if (std::fabs(out.x) >= std::fabs(out.z))
                    exit.x = c.x + (out.x < 0 ? -1.0f : 1.0f) * (zone->size.x / 2 + 1.0f);
                else
                    exit.z = c.z + (out.z < 0 ? -1.0f : 1.0f) * (zone->size.z / 2 + 1.0f);
                return {true, exit, "step out of " + booth->sceneObject().name()};
            }
            return {true, c + out * (half * 0.8f), "empty " + booth->sceneObject().name()};
        }
        return {};
    }

    // The idle-coins offer: the video when it is offered, unless the last one left the coins unpaid; else take
    // the coins as they are. While a video plays, wait.
    bool AnswerOfflineCoinsOffer(engine::EventInput& input) {
        RVOfflineCoinsCanvas* offer = RVOfflineCoinsCanvas::Instance.Get();
        if (!offer || !offer->showing || !offer->popup) return false;
        Release(input);
        if (clock_ - offerVideoAt_ < OfferVideoWait) return true;
        engine::Button* button = nullptr;
        engine::Button* rv = offer->rvButton.Get();
        // Offered again within a minute of a video: that video did not pay, and another may not either.
        const bool videoLately = clock_ - offerVideoAt_ < 60.0f;
        if (rv && rv->sceneObject().activeInHierarchy() && !videoLately) {
            button = rv;
        } else if (engine::Transform* close = offer->popup->transform().Find("CloseButton")) {
            button = close->sceneObject().GetComponent<engine::Button>();
        }
        // Still sliding in, or no button to press.
        if (!button || !button->IsInteractable()) return true;
        auto* rt = button->GetComponent<engine::RectTransform>();
        if (!rt) return true;
        if (button == rv) offerVideoAt_ = clock_;
        input.PointerDown(rt->screenRect().center());
        tapFrames_ = 2;
        engine::Log::Info(std::string("autoplay: idle coins ") + (button == rv ? "for a video" : "as they are"));
        return true;
    }

    // A drop-off stack holding raw goods of `food`.
    static Stack* DropOffFor(Level& level, FoodType food) {
        for (const auto& h : level.trucks) {
            Truck* t = h.Get();
            Stack* s = t ? t->unloadedRawStack.Get() : nullptr;
            if (!s) continue;
            // The first truck in level order with a matching item wins, whatever its distance or
            // amount. The whole stack is searched because it may hold several foods.
            for (StackItem* it : s->Items())
                if (it->foodType == food) return s;
        }
        return nullptr;
    }

    // Standing in a dish station that still has something ordered: stay until the hands are full.
    Target StayAtSource(MainPlayer& cook, Level& level, const std::map<FoodType, int>& wanted,
                        const std::map<FoodType, int>& carried) {
        const Vector3 me = cook.transform().position();
        auto check = [&](Stack* stack, Food* food) -> Target {
            if (!stack || !food || stack->Count() == 0) return {};
            auto w = wanted.find(food->foodType);
            auto c = carried.find(food->foodType);
            // Same limit as when fetching: staying ends once the carried count covers the orders,
            // even with room left in the hands.
            if (w == wanted.end() || (c != carried.end() && c->second >= w->second)) return {};
            engine::SceneObject* pool = PoolOf(stack);
            // The radius is wider than the 0.35 at which Steer lets go, so a cook who has arrived
            // and coasted a little still counts as standing there.
            if (!pool || FlatDistance(me, ZoneCenter(*pool)) > 0.8f) return {};
            return {true, ZoneCenter(*pool), "fill up at " + pool->name()};
        };
        for (const auto& h : level.cookers)
            if (Cooker* c = h.Get(); c && c->sceneObject().activeInHierarchy())
                if (Target t = check(c->cookedStack.Get(), c->GetFood()); t.valid) return t;
        for (const auto& h : level.drinkMachines)
            if (DrinkMachine* d = h.Get(); d && d->sceneObject().activeInHierarchy())
                if (Target t = check(d->filledStack.Get(), d->GetFood()); t.valid) return t;
        return {};
    }

    Target StayAtDropOff(MainPlayer& cook, Level& level, const std::map<FoodType, int>&) {
        const Vector3 me = cook.transform().position();
        for (const auto& h : level.trucks) {
            Truck* t = h.Get();
            Stack* s = t ? t->unloadedRawStack.Get() : nullptr;
            engine::SceneObject* pool = PoolOf(s);
            if (!s || !pool || !UsefulDropOff(level, *s)) continue;
            if (FlatDistance(me, ZoneCenter(*pool)) <= 0.8f) return {true, ZoneCenter(*pool), "load up"};
        }
        return {};
    }

    // Drags from a fixed press point in the direction of the target; lets go on arrival.
    void Steer(engine::EventInput& input, MainPlayer& cook, const Target& t) {
        const Vector3 me = cook.transform().position();
        if (!t.valid || FlatDistance(me, t.at) < 0.35f) {
            Release(input);
            return;
        }
        // Straight at the target, unless a machine, a table or a wall stands in the way: then to the next turn of
        // the way round it on the walkable floor, as a person walks round a cooker rather than into its side (the
        // walker only slides along a solid, and not at all when it meets it head on).
        Vector3 goal = t.at;
        auto& nav = cook.sceneObject().world().GetSystem<engine::NavSystem>();
        engine::NavMeshPath way;
        if (nav.hasMesh() && nav.CalculatePath(me, t.at, way))
            for (size_t i = 1; i + 1 < way.corners.size(); ++i)
                if (FlatDistance(me, way.corners[i]) > 0.35f) {
                    goal = way.corners[i];
                    break;
                }
        float wx = goal.x - me.x, wz = goal.z - me.z;
        const float len = std::sqrt(wx * wx + wz * wz);
        wx /= len;
        wz /= len;
        // Slow down for the last stretch so the cook stops inside small zones.
        const float reach = std::min(1.0f, 0.3f + FlatDistance(me, t.at));
        // The joystick turns a drag by the camera's 30 degree yaw; undo that turn.
        const float dx = 0.8660254f * wx - 0.5f * wz;
        const float dy = 0.5f * wx + 0.8660254f * wz;
        float maxDist = 0.06f * 1920.0f;
        if (auto* mobile = cook.sceneObject().GetComponentInChildren<MobileInput>(true))
            maxDist = mobile->screenPercent * static_cast<float>(engine::Screen::height());
        // The middle of the screen's lower half, clear of the HUD's side columns, at any window size (540 x 700 of
        // the 1080 x 1920 reference).
        const Vector2 anchor{0.5f * static_cast<float>(engine::Screen::width()),
                             0.3646f * static_cast<float>(engine::Screen::height())};
        // The joystick lets go of a finger when the game pauses (an ad, a focus loss); a person then lifts the
        // finger and presses again. Do the same when the cook has not moved for half a second.
        if (pressed_ && clock_ - lastMoveCheck_ >= 0.5f) {
            const bool stuck = FlatDistance(me, lastMovePos_) < 0.05f;
            lastMoveCheck_ = clock_;
            lastMovePos_ = me;
            if (stuck) {
                Release(input);
                return;
            }
        }
        if (!pressed_) {
            lastMoveCheck_ = clock_;
            lastMovePos_ = me;
            input.PointerDown(anchor);
            pressed_ = true;
            return;
        }
        input.PointerMove({anchor.x + dx * maxDist * reach, anchor.y + dy * maxDist * reach});
    }

    // May be called at any time; without a joystick press it sends nothing, so no stray PointerUp
    // reaches the game.
    void Release(engine::EventInput& input) {
        if (!pressed_) return;
        input.PointerUp();
        pressed_ = false;
    }

    // Seconds the bot leaves a video on the idle-coins offer to play out before it presses anything else there.
    static constexpr float OfferVideoWait = 15.0f;

    struct Noted {
        const Level* level = nullptr;
        const Customer* vip = nullptr;
        bool mouse = false;
    };
    Noted noted_;
    struct Pacing {
        // A handle, not a pointer: the next level's object may take the old one's place in memory.
        engine::Handle<Level> level;
        bool started() const { return since >= 0; }
        float since = -1;  // the level's first frame
        // [0]: any pad, [1]: unlock pads only. The last frame something was affordable, the longest wait and
        // when it began.
        float affordableAt[2] = {0, 0};
        float longest[2] = {0, 0};
        float longestFrom[2] = {0, 0};
        bool reported = false;
    } pacing_;
    // Booster pads whose offer the bot has answered, by instance id (never reused), and until when it leaves them.
    std::map<uint64_t, float> tried_;
    // When the booster offer on screen appeared (-1: none); mice by when the cook began to chase them.
    float offerSince_ = -1;
    std::map<uint64_t, float> chasedSince_;
    bool pressed_ = false;
    int tapFrames_ = 0;
    engine::EventInput* input_ = nullptr;
    float lastTownTap_ = -10;
    float lastTaskList_ = -100;
    int townBuilds_ = 0;
    engine::Handle<BuildManager> townSeen_;
    float townArrived_ = -10;
    int townVisits_ = 0;
    engine::Handle<IslandManager> mapSeen_;
    float mapArrived_ = -10;
    int mapVisits_ = 0;
    // Until when the map plays out what the last tap started (the crossing, the walk in through the doors).
    float mapWaitUntil_ = -10;
    float offerVideoAt_ = -100;
    float clock_ = 0;
    float lastTap_ = -10;
    float lastReport_ = 0;
    float lastMoveCheck_ = 0;
    Vector3 lastMovePos_{};
    float lastChange_ = 0;
    float stepOutUntil_ = 0;
    int lastSignature_ = -1;
    Vector3 lastTarget_{};
    std::string lastWhat_;
    // What the bot scans every frame, searched for again only when the world's index of that type changed.
    struct Seen {
        CachedFind<engine::Button> buttons;
        CachedFind<Coin> coins;
        CachedFind<UnlockArea> unlockAreas;
        CachedFind<Upgradable> upgradables;
    } seen_;
};

}  // namespace

std::unique_ptr<AutoplayBot> MakeRestaurantBot() { return std::make_unique<RestaurantBot>(); }

// Call this before Autoplay::Create; until then Create hands out the idle bot.
void RegisterRestaurantBot() { Autoplay::Register([] { return MakeRestaurantBot(); }); }

}  // namespace app
