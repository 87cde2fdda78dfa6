// What a player sees in the shipped restaurant: every pad's label read from beside the pad, the HUD's counters
// and markers, the booth panel, and a floor the cook cannot walk off.
#include "tests/scenarios/Scenario.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "boosters/RVUIManager.h"
#include "dining/Table.h"
#include "economy/CostCanvas.h"
#include "economy/UnlockArea.h"
#include "economy/Upgradable.h"
#include "economy/UpgradeGroup.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Graphic.h"
#include "engine/view/Screen.h"
#include "flow/CoinCount.h"
#include "flow/CompleteLevel.h"
#include "flow/Level.h"
#include "flow/LevelCompleteArea.h"
#include "flow/PlayerProfile.h"
#include "flow/SaveKeys.h"
#include "items/ItemCount.h"
#include "items/ItemsCount.h"
#include "items/Stack.h"
#include "items/StackItem.h"
#include "kitchen/Cooker.h"
#include "kitchen/Truck.h"
#include "player/MainPlayer.h"
#include "player/MainPlayerUpgradable2.h"
#include "player/Player.h"
#include "player/PlayerUpgradeBooth.h"
#include "tutorial/ViewTarget.h"

namespace {

using engine::Vector3;

// Boots the shipped restaurant from chosen saves and checks what reaches the player against the
// objects behind it: pad labels, HUD counters, countdown rows, the booth and the limits of the
// floor. A test builds a save, starts or restarts, lets time pass so the interface catches up,
// acts through the cook or a tap, then compares drawn texts, label values or positions with what
// the game holds. ReadPad gathers one pad's drawn texts and CheckEveryActivePad runs it over the
// level. Pointers taken before a Restart belong to the run that ended, so tests look objects up
// again afterwards.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class HudScenario : public Scenario {
protected:
    // Builds a save in which each pad named by RevealOrder() is already unlocked. The tests here
    // start a game before they call it; keep that order.
    Boot AllBought(int levelNumber = 0) {
        Boot b;
        // This assignment replaces the whole map, so it has to come before the loop that adds the
        // unlock keys.
        if (levelNumber > 0) b.ints = {{SaveKeys::LevelNumber, levelNumber}, {SaveKeys::HasPlayed, 1}};
        for (const std::string& name : RevealOrder()) b.ints[SaveKeys::LevelKey(levelNumber, name, "unlocked")] = 1;
        return b;
    }
    // Null when there is no cook or he has no player yet.
    Stack* Carried() {
        MainPlayer* cook = Cook();
        return cook && cook->player ? cook->player->stack.Get() : nullptr;
    }

    // Stands the cook beside a pad's label (on the side towards the middle of the room) and lets the camera settle;
    // then reads every text drawn on the label. Reports texts under the pad's top or off the screen.
    std::vector<app::DrawnText> ReadPad(CostCanvas& label, float padTop) {
        const Vector3 at = label.transform().position();
        // Points from the label to the room's origin. A label at (3, 4) has length 5 and direction
        // (-0.6, -0.8), which puts the cook 1.7 units along it, at about (1.98, 2.64).
        Vector3 toMiddle{-at.x, 0, -at.z};
        const float len = std::hypot(toMiddle.x, toMiddle.z);
        // A label practically on the origin has no direction to the middle, and dividing by its
        // length would blow up, so +x is taken instead.
        toMiddle = len > 0.01f ? toMiddle * (1.0f / len) : Vector3{1, 0, 0};
        PlaceCook(Vector3{at.x, 0, at.z} + toMiddle * 1.7f);
        Seconds(1);
        // Placing the cook can end a tutorial step (the start coins), whose focus shot takes the camera away.
        for (ViewTarget* view : All<ViewTarget>()) RunUntil([&] { return !view->IsViewing(); }, 5);
        // A finished shot only hands the camera back; it still has to travel to the cook, and
        // texts read on the way could count as off the screen.
        Seconds(0.5f);
        std::vector<app::DrawnText> mine;
        for (const app::DrawnText& t : Texts()) {
            // Keeps world texts up to height 1 and within 1.4 units of the label on the floor
            // plane, which leaves out the HUD, markers floating higher up and the labels of pads
            // further off. The test for a world position must stay ahead of the two that read it.
            if (t.screenSpace || !t.world || t.world->y > 1.0f || Flat(*t.world, at) > 1.4f) continue;
            mine.push_back(t);
            // These checks are EXPECT and not ASSERT because a fatal assertion returns without a
            // value, which a function that returns the texts cannot do. It also means one bad text
            // does not hide the next.
            EXPECT_GT(t.world->y, padTop) << "'" << t.text << "' lies under the top of pad " << label.transform().parent()->parent()->sceneObject().name();
            EXPECT_TRUE(t.onScreen) << "'" << t.text << "' of the pad at (" << at.x << ", " << at.z
                                    << ") is off the screen with the cook beside it";
            for (const char* tag : {"<b>", "</", "<i>", "<color", "<size"})
                EXPECT_EQ(t.text.find(tag), std::string::npos) << "a tag is drawn: " << t.text;
        }
        return mine;
    }
    // Gives the height a text must clear. Half the visual's height is added to its centre: a
    // square centred at 0.05 and 0.1 high has its top at 0.1. Without a visual the answer is 0,
    // the floor.
    static float PadTop(CostCanvas& label) {
        // The label lies on the pad whose visual is its sibling "Square".
        engine::Transform* pad = label.transform().parent();
        engine::Transform* square = pad ? pad->Find("Square") : nullptr;
        if (!square) return 0;
        return square->position().y + square->lossyScale().y * 0.5f;
    }
    // Compares whole texts, so a price of "5" is not taken as drawn just because "50" is.
    static bool Has(const std::vector<app::DrawnText>& texts, const std::string& s) {
        for (const auto& t : texts)
            if (t.text == s) return true;
        return false;
    }
    // Used only in failure messages; the brackets keep neighbouring and empty texts apart.
    static std::string Joined(const std::vector<app::DrawnText>& texts) {
        std::string all;
        for (const auto& t : texts) all += "[" + t.text + "]";
        return all;
    }
    // Every drawn pad text, and the price and level texts its label holds, for each active pad label.
    void CheckEveryActivePad(const char* stage, const char* mustShow = nullptr) {
        // Counts the pads visited, since a level with no active label would otherwise pass without
        // a single check.
        int pads = 0;
        for (CostCanvas* label : All<CostCanvas>()) {
            if (!label->sceneObject().activeInHierarchy()) continue;
            SCOPED_TRACE(std::string(stage) + ": pad " + label->transform().parent()->parent()->sceneObject().name());
            ++pads;
            const std::vector<app::DrawnText> drawn = ReadPad(*label, PadTop(*label));
            EXPECT_FALSE(drawn.empty()) << "the pad's label draws nothing";
            engine::Text* price = label->newCostText.Get();
            // A price that is missing, disabled or empty has nothing to draw and is skipped. The
            // message below follows the same rule, while a level text is expected whenever it
            // holds characters.
            if (price && price->enabled() && !price->text.empty()) {
                EXPECT_TRUE(Has(drawn, price->text)) << "price " << price->text << " not drawn: " << Joined(drawn);
            }
            engine::Text* level = label->newLevelText.Get();
            if (level && !level->text.empty()) {
                EXPECT_TRUE(Has(drawn, level->text)) << "level text not drawn: " << Joined(drawn);
            }
            engine::Text* message = label->newMessageText.Get();
            if (message && message->enabled() && !message->text.empty()) {
                EXPECT_TRUE(Has(drawn, message->text)) << "message not drawn: " << Joined(drawn);
            }
            // Only labels under an Upgradable have levels to speak of, so the required text is not
            // asked of plain unlock pads.
            if (mustShow && label->GetComponentInParent<Upgradable>()) {
                EXPECT_TRUE(Has(drawn, mustShow)) << Joined(drawn);
            }
        }
        EXPECT_GT(pads, 0);
    }
};

// ---------------------------------------------------------------- pads

TEST_F(HudScenario, EveryPadLabelReadsAboveItsPadFromBesideIt) {
    // Fresh: each unlock pad as the progression reveals it.
    Start();
    Seconds(1);
    // Switches the pads on by hand, because on a fresh save the progression has not revealed them
    // all and inactive labels are skipped by the check.
    for (const std::string& name : RevealOrder()) {
        engine::SceneObject* pad = LevelChild("Progression/" + name);
        ASSERT_NE(pad, nullptr);
        pad->SetActive(true);
    }
    Frames(2);
    CheckEveryActivePad("fresh");

    // Everything bought: the upgrade pads of the stations, the cook's, the tips, the booth's and the completion.
    Restart(AllBought());
    Seconds(1);
    CheckEveryActivePad("all bought");

    // Every station at its top level: each upgrade pad says so.
    Boot top = AllBought();
    // Reads the level counts from the all-bought game still running, so this has to happen before
    // the Restart below. The saved index counts from 0: a pad with 4 levels is stored as 3.
    for (Upgradable* pad : All<Upgradable>())
        if (pad->sceneObject().name() != "BoothUpgrade")
            top.ints[SaveKeys::LevelKey(0, pad->sceneObject().name(), "currIdx")] =
                static_cast<int>(pad->upgradeLevels.size()) - 1;
    Restart(top);
    Seconds(1);
    CheckEveryActivePad("top levels", "满级");
}

// ---------------------------------------------------------------- the HUD

TEST_F(HudScenario, TheLevelTextShowsTheLevelPlayed) {
    Start();
    Seconds(1);
    std::optional<app::DrawnText> first = FindText("第1关");
    ASSERT_TRUE(first) << "no level text on a fresh save";
    EXPECT_TRUE(first->onScreen && first->screenSpace);
    // The second half asks for an exact match, so a longer text that merely contains the word does
    // not fail the test.
    EXPECT_FALSE(FindText("餐厅") && FindText("餐厅")->text == "餐厅") << "the HUD's static title is still drawn";

    // The saved level number counts from 0 and the label from 1, so a stored 1 must read as level
    // 2.
    Restart(Boot{.ints = {{SaveKeys::LevelNumber, 1}, {SaveKeys::HasPlayed, 1}}});
    Seconds(1);
    std::optional<app::DrawnText> second = FindText("第2关");
    ASSERT_TRUE(second) << "no level text in level 2";
    EXPECT_TRUE(second->onScreen);
    EXPECT_FALSE(FindText("第1关"));
}

TEST_F(HudScenario, TheCarriedItemsPanelCountsWhatTheCookCarries) {
    Boot b;
    // Buys the one pad whose cooker the later steps drop raw food on and take dishes from.
    b.ints[SaveKeys::LevelKey(0, "BurgerUnlock", "unlocked")] = 1;
    Start(b);
    Seconds(1);
    Level* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    auto* panel = Get<ItemsCount>("HUD/CarriedPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Cook()->player->itemsCount.Get(), panel);
    Truck* truck = level->trucks.empty() ? nullptr : level->trucks[0].Get();
    ASSERT_NE(truck, nullptr);
    Stack* drop = truck->unloadedRawStack.Get();
    ASSERT_NE(drop, nullptr);

    // The panel against the carried stack: the raw counter, one counter per dish kind, and the numbers drawn in
    // the panel add up to what the cook holds.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        Stack* carried = Carried();
        ASSERT_NE(carried, nullptr);
        int raw = 0;
        std::map<std::string, int> dishes;
        for (StackItem* item : carried->Items()) {
            if (item->itemType == StackItem::ItemType::Raw) ++raw;
            // Dishes are grouped under the name ItemsCount::ItemName gives, the same key the
            // panel's counters are looked up by further down.
            if (item->itemType == StackItem::ItemType::Cooked) ++dishes[ItemsCount::ItemName(item->sceneObject().name())];
        }
        ItemCount* rawCounter = panel->rawCount.Get();
        ASSERT_NE(rawCounter, nullptr);
        // The raw counter is hidden at zero, so its text is compared only when something raw is
        // carried.
        EXPECT_EQ(rawCounter->sceneObject().activeInHierarchy(), raw > 0);
        if (raw > 0) {
            EXPECT_EQ(rawCounter->countText->text, std::to_string(raw));
        }
        // The equal sizes catch a counter left behind for a dish no longer carried, which the loop
        // below would not notice.
        EXPECT_EQ(panel->itemCounts.size(), dishes.size());
        for (const auto& [name, n] : dishes) {
            auto it = panel->itemCounts.find(name);
            ASSERT_NE(it, panel->itemCounts.end()) << "no counter for " << name;
            EXPECT_EQ(it->second->countText->text, std::to_string(n));
        }
        auto* rt = panel->GetComponent<engine::RectTransform>();
        const engine::Rect area = rt->screenRect();
        int drawnSum = 0;
        // Drawn texts are laid out 960 high with y growing downwards, the panel's rectangle in
        // screen pixels with y growing upwards. On a screen 1920 high the factor is 0.5, so a text
        // centred at (100, 200) lies at (200, 1520) for the comparison.
        const float sy = 960.0f / static_cast<float>(engine::Screen::height());
        for (const app::DrawnText& t : Texts()) {
            if (!t.screenSpace || !t.onScreen) continue;
            const float cx = t.screenRect.center().x / sy;
            const float cy = static_cast<float>(engine::Screen::height()) - t.screenRect.center().y / sy;
            if (cx < area.x || cx > area.x + area.width || cy < area.y || cy > area.y + area.height) continue;
            // atoi gives 0 for a text that does not begin with a number, so captions inside the
            // panel add nothing to the sum.
            drawnSum += std::atoi(t.text.c_str());
        }
        EXPECT_EQ(drawnSum, carried->Count()) << "the panel's numbers do not add up to the items carried";
    };
    check("empty handed");
    ASSERT_TRUE(RunUntil([&] { return drop->Count() >= 4; }, 40)) << "the truck unloaded nothing";
    ASSERT_TRUE(WalkTo(drop->transform().position(), 20, 0.4f))
        << [&] {
               std::string hits;
               for (auto* g : world().GetSystem<engine::UISystem>().RaycastAll({540, 700}))
                   hits += g->sceneObject().name() + " ";
               return hits;
           }()
        << "stuck at " << Cook()->transform().position().x << ", " << Cook()->transform().position().z << " for "
        << drop->transform().position().x << ", " << drop->transform().position().z;
    ASSERT_TRUE(RunUntil([&] { return Carried()->Count() >= 3; }, 10));
    // Moves the cook three units off the drop, so that he is not still picking up while the panel
    // and the stack are compared; the two frames let the panel follow.
    PlaceCook(Cook()->transform().position() + Vector3{0, 0, -3});
    Frames(2);
    check("after pickups");

    Cooker* cooker = level->cookers.empty() ? nullptr : level->cookers[0].Get();
    // The first cooker in the level's list may still be locked, so an active one replaces it; with
    // several active, the last wins.
    for (Cooker* c : All<Cooker>())
        if (c->sceneObject().activeInHierarchy()) cooker = c;
    ASSERT_NE(cooker, nullptr);
    // Remembered so that the wait below ends at the first item handed over, which lets the panel
    // be checked with the hands partly emptied.
    const int before = Carried()->Count();
    ASSERT_TRUE(WalkTo(cooker->rawStack->transform().position(), 20, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return Carried()->Count() < before; }, 10));
    Frames(1);
    check("after a drop");
    ASSERT_TRUE(RunUntil([&] { return Carried()->Count() == 0; }, 10));
    Frames(1);
    check("after dropping all");

    // Dishes: the cooked tray hands them out.
    ASSERT_TRUE(RunUntil([&] { return cooker->cookedStack->Count() >= 2; }, 40)) << "the cooker made nothing";
    ASSERT_TRUE(WalkTo(cooker->cookedStack->transform().position(), 20, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return Carried()->Count() >= 2; }, 10));
    PlaceCook(Vector3{0, 0, 0});
    Frames(2);
    check("carrying dishes");
    // Everything carried came from one cooker's tray, so two or more dishes still share a single
    // counter.
    EXPECT_EQ(panel->itemCounts.size(), 1u);
}

TEST_F(HudScenario, TheGemLabelShowsTheBalanceAfterTheCompletionReward) {
    Start();
    Boot b = AllBought();
    // Enough coins to pay the completion pad, whose reward raises the 7 gems below.
    b.ints[SaveKeys::Coins] = 1000;
    b.ints[SaveKeys::Gems] = 7;
    Restart(b);
    Seconds(1);
    ASSERT_TRUE(FindText("7")) << "the gem balance is not drawn";
    LevelCompleteArea* area = CurrentLevel()->levelCompleteArea.Get();
    ASSERT_NE(area, nullptr);
    UnlockArea* pad = area->unlockArea.Get();
    // Walks to the centre of the pad's collider, brought down to the floor, because the zone need
    // not be centred on the pad's own position.
    Vector3 zone = pad->transform().TransformPoint(pad->GetComponent<engine::Collider>()->center);
    zone.y = 0;
    ASSERT_TRUE(WalkTo(zone, 30, 0.4f));
    ASSERT_TRUE(RunUntil([&] { return area->completeLevel->activeInHierarchy(); }, 20));
    Seconds(1);
    engine::SceneObject* button = Find("ContinueButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TapObject(*button));
    Frames(3);
    // The size of the reward is not fixed here. Requiring more than 7 makes sure that the
    // comparison below cannot be met by the old balance.
    const int gems = PlayerProfile::Instance()->gems();
    ASSERT_GT(gems, 7) << "the completion granted no gems";
    auto* label = Get<engine::Text>("HUD/GemPanel/GemText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, std::to_string(gems));
    // The label holding the right number does not prove it is visible, so the same number must
    // also be among the texts drawn on the screen.
    bool drawn = false;
    for (const app::DrawnText& t : Texts())
        if (t.screenSpace && t.onScreen && t.text == std::to_string(gems)) drawn = true;
    EXPECT_TRUE(drawn) << "the gem balance after the reward is not drawn";
}

TEST_F(HudScenario, TheStarBalanceShowsOnlyInTheStarCohort) {
    Start();
    Seconds(1);
    engine::SceneObject* balance = Find("HUD/StarMeter/StarBalance");
    ASSERT_NE(balance, nullptr);
    EXPECT_FALSE(balance->activeInHierarchy()) << "stars are not in play, yet their balance shows";

    // The cohort comes from a flag at start, so showing the stars takes a restart and not a switch
    // in the running game.
    Restart(Boot{.flags = {"--kit.cohort=Stars"}});
    Seconds(1);
    balance = Find("HUD/StarMeter/StarBalance");
    ASSERT_TRUE(balance && balance->activeInHierarchy());
    const std::string stars = std::to_string(PlayerProfile::Instance()->stars());
    auto* label = Get<engine::Text>("HUD/StarMeter/StarBalance/StarText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, stars);
}

TEST_F(HudScenario, TheCookShowsDoubleEarningsAFullStackAndPaysCoinsThatFly) {
    // A level already started keeps its wallet.
    Boot b;
    b.ints = {{SaveKeys::LevelNumber, 1}, {SaveKeys::Coins, 200}, {SaveKeys::Started(1), 1}, {SaveKeys::HasPlayed, 1}};
    Start(b);
    Seconds(1);
    MainPlayer* cook = Cook();
    // On the cook, not the offers' "收入 ×2" button.
    const auto marker = [&]() -> std::optional<app::DrawnText> {
        for (const app::DrawnText& t : Texts())
            if (!t.screenSpace && t.text == "×2") return t;
        return std::nullopt;
    };
    EXPECT_FALSE(marker()) << "the double-earnings marker shows with no boost";
    cook->EnableDoubleEarnings(3);
    Frames(2);
    ASSERT_TRUE(marker()) << "double earnings run without a marker on the cook";
    EXPECT_TRUE(marker()->onScreen);
    // One second longer than the 3 seconds of the boost, so the marker has had time to go.
    Seconds(4);
    EXPECT_FALSE(marker()) << "the marker outlived the boost";

    // A full pile shows its marker.
    EXPECT_FALSE(FindText("满了"));
    Stack* carried = Carried();
    engine::SceneObject* patty = world().LoadTemplate("Items/RawPatty");
    ASSERT_NE(patty, nullptr);
    // Fills the pile directly, without a walk to the truck. The limit is read from the stack, so
    // the test follows a changed capacity; the loop relies on each AddItem raising the count.
    while (carried->Count() < carried->maxNumItems) {
        engine::SceneObject* item = world().Spawn(*patty);
        ASSERT_NE(item, nullptr);
        carried->AddItem(item->GetComponent<StackItem>());
    }
    Frames(2);
    std::optional<app::DrawnText> full = FindText("满了");
    ASSERT_TRUE(full) << "a full pile shows no marker";
    EXPECT_TRUE(full->onScreen);
    // The last item is the top of the pile, and the marker has to float above it to be readable.
    EXPECT_GT(full->world->y, carried->Items().back()->transform().position().y);

    // Paying a pad (the cook's own, 50 coins: some seconds of paying): coins fly from the cook into it.
    engine::SceneObject* pad = CurrentLevel()->mainPlayerUpgradable2.Get();
    ASSERT_NE(pad, nullptr);
    auto* zone = pad->GetComponent<engine::SphereCollider>();
    ASSERT_NE(zone, nullptr) << "the pad's zone is no sphere, so paid coins cannot fly into it";
    Vector3 at = pad->transform().TransformPoint(zone->center);
    at.y = 0;
    auto* upgrade = pad->GetComponent<MainPlayerUpgradable2>();
    ASSERT_NE(upgrade, nullptr);
    // What is still owed before the first stride; any payment makes it smaller.
    const int price = upgrade->GetAmountLeft();
    // In short strides, looking for a flying coin after each.
    bool flew = false;
    // A coin is in flight only briefly, so the scene is searched after every stride of at most
    // three frames. 400 strides cap the wait at about 1200 frames, and the first coin seen ends
    // it.
    for (int i = 0; i < 400 && !flew; ++i) {
        WalkTo(at, 3 * Dt, 0.3f);
        for (engine::MeshRenderer* m : All<engine::MeshRenderer>()) {
            // The mesh may sit on a child of the coin, so the name is taken from the topmost
            // parent. Only its beginning is compared, which allows for a suffix added on spawning.
            engine::Transform* root = &m->transform();
            while (root->parent()) root = root->parent();
            if (root->sceneObject().name().rfind("SpendCoin", 0) == 0) flew = true;
        }
    }
    EXPECT_LT(upgrade->GetAmountLeft(), price) << "the cook paid nothing";
    EXPECT_TRUE(flew) << "paying the pad threw no coin";
}

TEST_F(HudScenario, TheWalletPulsesOnEveryChange) {
    Start();
    Seconds(1);
    auto* text = Find("HUD/CoinPanel/CoinText");
    ASSERT_NE(text, nullptr);
    float biggest = 0;
    CoinCount::Instance->AddCoins(5);
    // The swelling is over within a few frames, so the scale is sampled after each one and the
    // largest kept. After the twelfth it must be back within 0.01 of normal size.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        biggest = std::max(biggest, text->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.1f) << "the coin label did not swell";
    EXPECT_NEAR(text->transform().localScale().x, 1.0f, 0.01f) << "the coin label did not settle";
}

TEST_F(HudScenario, HudTextsDoNotCoverEachOtherWithABoosterCountdownRunning) {
    Start(Boot{.flags = {"--kit.cohort=Stars"}});
    Seconds(1);
    auto* offers = Find("Offers");
    ASSERT_NE(offers, nullptr);
    // A double-earnings countdown row, as the booster's offer starts it.
    RVUIManager* manager = RVUIManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    // Starts the countdown row directly, 60 seconds long, so it is still running when both sizes
    // have been measured.
    manager->ReportTimer(60, "双倍收入");
    Frames(3);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        std::vector<app::DrawnText> hud;
        for (const app::DrawnText& t : Texts(w, h))
            if (t.screenSpace && t.onScreen) hud.push_back(t);
        // Without the countdown among the collected texts the overlap check would pass without
        // testing the row it is about.
        ASSERT_TRUE(std::any_of(hud.begin(), hud.end(), [](const auto& t) { return t.text == "双倍收入"; }));
        // Takes each pair once and no text with itself: 4 texts give 6 pairs.
        for (size_t i = 0; i < hud.size(); ++i)
            for (size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_FALSE(hud[i].screenRect.Overlaps(hud[j].screenRect))
                    << "'" << hud[i].text << "' and '" << hud[j].text << "' cover each other";
    }
}

// ---------------------------------------------------------------- the booth

TEST_F(HudScenario, TheUpgradeBoothIsLockedAtFirstAndSellsAStackLevelFromTheTenthRestaurant) {
    Start();
    Seconds(1);
    engine::SceneObject* button = Find("HUD/BoothButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(TapObject(*button));
    Seconds(1);
    auto* booth = Get<PlayerUpgradeBooth>("HUD/Booth/Panel");
    ASSERT_NE(booth, nullptr);
    ASSERT_TRUE(booth->sceneObject().activeInHierarchy()) << "the side button opened no booth";
    // Both groups are checked, since the locked notice could show while the sale behind it is open
    // too.
    EXPECT_TRUE(booth->lockedGroup->activeInHierarchy());
    EXPECT_FALSE(booth->unlockedGroup->activeInHierarchy());
    EXPECT_TRUE(FindText("解锁10更多餐厅"));

    Restart(Boot{.ints = {{SaveKeys::LevelNumber, 10}, {SaveKeys::HasPlayed, 1}, {SaveKeys::Gems, 100}}});
    Seconds(1);
    Stack* carried = Carried();
    ASSERT_NE(carried, nullptr);
    // Taken before the purchase, so the gain is measured against this save's own capacity.
    const int capacity = carried->maxNumItems;
    ASSERT_TRUE(TapObject(*Find("HUD/BoothButton")));
    Seconds(1);
    booth = Get<PlayerUpgradeBooth>("HUD/Booth/Panel");
    ASSERT_TRUE(booth->unlockedGroup->activeInHierarchy());
    EXPECT_TRUE(FindText("Stack size: 5"));
    engine::SceneObject* gemButton = booth->gemButton.Get();
    ASSERT_NE(gemButton, nullptr);
    ASSERT_TRUE(TapObject(*gemButton));
    Frames(3);
    // One purchase has to show in four places without a restart: the saved level, the gems (100
    // less 5), the cook's live stack and the booth's own text.
    EXPECT_EQ(engine::Prefs::GetInt(PlayerUpgradeBooth::StackLevelKey, 0), 1);
    EXPECT_EQ(PlayerProfile::Instance()->gems(), 95);
    EXPECT_EQ(carried->maxNumItems, capacity + 1) << "the cook carries no more after buying a level";
    EXPECT_TRUE(FindText("Stack size: 6"));
}

// ---------------------------------------------------------------- the floor's edges

TEST_F(HudScenario, TheCookPushedAtEveryEdgeStaysOnTheFloor) {
    // A starting point near an edge and a heading out of the room. The heading may have any
    // length, as it is normalized before the push.
    struct EdgePush {
        const char* name;
        Vector3 from, dir;
    };
    const EdgePush pushes[] = {
        {"left", {-6, 0, -1}, {-1, 0, 0}},       {"right", {6, 0, 1}, {1, 0, 0}},
        {"back", {0, 0, 9}, {0, 0, 1}},          {"front", {2, 0, -10}, {0, 0, -1}},
        {"closed doors", {-5.5f, 0, -10}, {0, 0, -1}}, {"front left corner", {-6, 0, -10}, {-1, 0, -1}},
        {"back right corner", {6, 0, 10}, {1, 0, 1}},  {"right of the doors", {-3.5f, 0, -11}, {-1, 0, -0.3f}},
    };
    for (int levelNumber : {0, 1}) {
        SCOPED_TRACE("level " + std::to_string(levelNumber + 1));
        // No game runs on the first pass, so level 0 is started; the second pass restarts that
        // game with level 1 in its save.
        if (game) Restart(Boot{.ints = {{SaveKeys::LevelNumber, levelNumber}, {SaveKeys::HasPlayed, 1}}});
        else Start(levelNumber);
        Seconds(1);
        for (const EdgePush& p : pushes) {
            SCOPED_TRACE(p.name);
            // Each push starts from its own place, so where the last one ended does not matter.
            PlaceCook(p.from);
            Frames(1);
            Push(p.dir.normalized(), 3);
            const Vector3 at = Cook()->transform().position();
            // Taking the absolute value covers the left and right edges at once; front and back
            // need a check each.
            EXPECT_LT(std::fabs(at.x), 8.0f);
            EXPECT_GT(at.z, -12.0f);
            EXPECT_LT(at.z, 12.0f);
        }
    }
}

TEST_F(HudScenario, TablesAndStationsStopTheCook) {
    Start();
    Restart(AllBought());
    Seconds(1);
    Level* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    Table* table = level->tables.empty() ? nullptr : level->tables[0].Get();
    ASSERT_NE(table, nullptr);
    const Vector3 t = table->transform().position();
    // Starts 2.5 units to the side and pushes straight at the table's centre, so only the table's
    // own collider can keep him 0.85 away.
    PlaceCook(t + Vector3{2.5f, 0, 0});
    Frames(1);
    Push({-1, 0, 0}, 2);
    EXPECT_GT(Flat(Cook()->transform().position(), t), 0.85f) << "the cook walked into a table";

    // Into the middle of the counter between kitchen and dining room.
    PlaceCook({0, 0, 3});
    Frames(1);
    Push({0, 0, 1}, 2);
    // From z = 3 the counter has to stop him within 1.85 units, although the push goes on for two
    // seconds.
    EXPECT_LT(Cook()->transform().position().z, 4.85f) << "the cook walked through the counter";
}

}  // namespace
