// Tips: the two floating texts of a tip, a table's tip shown above it, the tips pad bought with videos, and the
// effect service placing its copies.
#include <algorithm>
#include <cmath>

#include "EconomyFixture.h"
#include "channel/SDKManager.h"
#include "dining/Customer.h"
#include "economy/Coin.h"
#include "dining/Table.h"
#include "economy/EconomyTypes.h"
#include "economy/EffectsManager.h"
#include "economy/FloatingText.h"
#include "economy/TipsUpgradable.h"
#include "economy/UpgradeTipsCanvas.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/UiTypes.h"
#include "engine/view/ParticleSystem.h"
#include "flow/Level.h"
#include "items/Food.h"
#include "platform/Services.h"
#include "player/MainPlayer.h"

namespace {

using engine::Vector3;

// Tolerance for position and scale comparisons made through ExpectNear, unless a call passes a
// wider one, as the mid-flight check of a rising text does.
constexpr float Eps = 1e-4f;
const engine::Color TipColor{1, 0.8f, 0, 1};
// The expected colours below are entries of this list. Combos 0 and 1 take entry 0, combo 2 takes
// entry 1, and combo 7 runs past the end and takes entry 2.
const std::vector<engine::Color> ComboColors{{1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

void ExpectNear(Vector3 a, Vector3 b, float eps = Eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// What one floating text looked like when it was read, copied by value so the comparisons don't
// depend on the object staying alive. The scale is the one the text was spawned with, not the
// transform's scale, which the curve changes over time.
struct Shown {
    std::string text;
    engine::Color color;
    Vector3 position;
    float moveUp;
    float duration;
    Vector3 scale;
    int sortingOrder;
};

class TipsTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // The popup is reached through a static instance, which outlives a single test. It is
        // emptied here and again in TearDown so that a popup from one test cannot answer for the
        // next.
        UpgradeTipsCanvas::Instance.Reset();
        // A plain emoji and ring template, and a floating text whose label sits on a child.
        for (const char* path : {"Fx/Love", "Fx/Happy"})
            world->RegisterTemplate(path, [](engine::World&, engine::SceneObject&) { return engine::LoadResult{}; });
        // With the emission rate at 0, the burst is the one source of particles, so a new ring has
        // exactly 4 and the count can be compared exactly.
        world->RegisterTemplate("Fx/Ring", [](engine::World& w, engine::SceneObject& root) {
            auto* ps = w.CreateObject("Particles", &root.transform())->AddComponent<engine::ParticleSystem>();
            ps->burstCount = 4;
            ps->emissionRate = 0;
            return engine::LoadResult{};
        });
        // The template leaves the component's text field unset, so the label on the child has to
        // be found by the component itself before an amount can be written to it.
        world->RegisterTemplate("Fx/Text", [](engine::World& w, engine::SceneObject& root) {
            w.CreateObject("Label", &root.transform())->AddComponent<engine::TextLabel3D>();
            auto* ft = root.AddComponent<FloatingText>();
            // The peak of 2 in the middle differs from the end value of 1, so a test stopping
            // half-way can tell the curve from a plain fade to the final scale.
            ft->scaleCurve.keys = {{0, 0}, {0.5f, 2}, {1, 1}};
            return engine::LoadResult{};
        });
    }
    void TearDown() override {
        UpgradeTipsCanvas::Instance.Reset();
        EconomyTest::TearDown();
    }

    // Creates the effect manager with its paths and colours filled in before the batch closes. The
    // sick emoji gets no path on purpose: one test relies on that spawn returning null.
    EffectsManager* MakeEffects() {
        world->BeginBatch();
        auto* fx = world->CreateObject("Effects")->AddComponent<EffectsManager>();
        fx->floatingTextPrefab.path = "Fx/Text";
        fx->emojiLovePrefab.path = "Fx/Love";
        fx->emojiHappyPrefab.path = "Fx/Happy";
        fx->ringPrefab.path = "Fx/Ring";
        fx->tipColor = TipColor;
        fx->comboColors = ComboColors;
        world->EndBatch();
        return fx;
    }

    // Every floating text alive, oldest first.
    std::vector<Shown> Texts() {
        // The order in which the world lists components is not relied upon. The sorting order
        // rises by one with each text spawned, so sorting by it gives the order of creation, and a
        // tip's amount comes before its name.
        std::vector<FloatingText*> all = world->FindAll<FloatingText>();
        std::sort(all.begin(), all.end(),
                  [](FloatingText* a, FloatingText* b) { return a->SortingOrder() < b->SortingOrder(); });
        std::vector<Shown> out;
        for (FloatingText* ft : all) {
            auto* label = ft->sceneObject().GetComponentInChildren<engine::TextLabel3D>(true);
            // A text without a label is reported as "<no label>", so a comparison fails with a
            // readable value instead of dereferencing null.
            out.push_back({label ? label->text : "<no label>", label ? label->color : engine::Color{},
                           ft->transform().position(), ft->MoveUpAmount(), ft->Duration(), ft->Scale(),
                           ft->SortingOrder()});
        }
        return out;
    }
};

// Checks both texts of a tip against a table. The big flag picks the longer name, and the streak
// suffix starts at a combo of 2: a big tip with combo 1 has the long name and no suffix.
TEST_F(TipsTest, ATipShowsItsAmountAndItsNameWithTheStreak) {
    struct Case {
        int tip;
        int combo;
        bool big;
        const char* label;
        engine::Color labelColor;
    };
    const Case cases[] = {
        {4, 2, true, "丰厚的小费 X2", ComboColors[1]},
        {1, 0, false, "小费", ComboColors[0]},
        {3, 1, true, "丰厚的小费", ComboColors[0]},
        {9, 7, true, "丰厚的小费 X7", ComboColors[2]},  // past the last colour the last one stays
    };
    EffectsManager* fx = MakeEffects();
    const Vector3 at{1, 5, 2};
    // The manager is new, so its first text is expected at 101. A tip uses two numbers and they
    // are not handed out again after the texts go, so the four cases expect 101/102, 103/104,
    // 105/106 and 107/108.
    int order = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fx->SpawnTip(at, 3, 2, {0.4f, 0.4f, 0.4f}, c.tip, c.combo, c.big);
        std::vector<Shown> texts = Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "+" + std::to_string(c.tip));
        EXPECT_EQ(texts[0].color, TipColor);
        ExpectNear(texts[0].position, at);
        EXPECT_FLOAT_EQ(texts[0].moveUp, 3);
        EXPECT_FLOAT_EQ(texts[0].duration, 2);
        ExpectNear(texts[0].scale, {0.4f, 0.4f, 0.4f});
        EXPECT_EQ(texts[1].text, c.label);
        EXPECT_EQ(texts[1].color, c.labelColor);
        // The name stands 1.6 below the amount: for the point (1, 5, 2) it is expected at (1, 3.4,
        // 2). Its duration and scale also differ from those passed in for the amount.
        ExpectNear(texts[1].position, at + Vector3{0, -1.6f, 0});
        EXPECT_FLOAT_EQ(texts[1].duration, 2.2f);
        ExpectNear(texts[1].scale, {0.22f, 0.22f, 0.22f});
        EXPECT_EQ(texts[0].sortingOrder, order);
        EXPECT_EQ(texts[1].sortingOrder, order + 1) << "later texts draw over earlier ones";
        order += 2;
        // The wait must outlast the name's 2.2 seconds, not just the amount's 2. A text left over
        // would make the next case count more than two.
        Seconds(2.4f);
        EXPECT_TRUE(world->FindAll<FloatingText>().empty()) << "both texts remove themselves";
    }
}

TEST_F(TipsTest, AFloatingTextRisesAndFollowsItsCurveThenGoes) {
    EffectsManager* fx = MakeEffects();
    // Starts at height 2, rises by 4 over 2 seconds, and has a shown scale of 2. The expectations
    // below follow from these numbers.
    engine::SceneObject* obj = fx->SpawnFloatingText({0, 2, 0}, 4, 2, {2, 2, 2}, "+7", TipColor);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->transform().rotation(), engine::Quaternion::identity());
    // The raw pointer dangles once the text removes itself. The handle turns false instead, so it
    // is what the end of the test asks.
    engine::Handle<engine::SceneObject> handle(obj);
    Frame();
    EXPECT_LT(obj->transform().position().y, 2.1f);
    // One frame has already been stepped, so its thirtieth of a second is taken off to land on 1
    // second, half of the duration. The height is then 2 + 4 x 0.5 = 4 and the scale 2 x 2 = 4.
    // The tolerance of 0.15 leaves room for being a frame off, in which the text rises about 0.07.
    Seconds(1.0f - 1.0f / 30.0f);
    // Half-way: half the rise, and the curve's peak of 2 times the shown scale.
    ExpectNear(obj->transform().position(), {0, 4, 0}, 0.15f);
    ExpectNear(obj->transform().localScale(), {4, 4, 4}, 0.15f);
    // This brings the total to 1.9 seconds, just short of the duration of 2. The 0.2 after it
    // brings 2.1, by which time the text must be gone.
    Seconds(0.9f);
    EXPECT_TRUE(handle) << "still rising just before the end";
    Seconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(TipsTest, BadFloatingTextsAreLoggedAndNeverLinger) {
    EffectsManager* fx = MakeEffects();
    // The capture has to exist before the first spawn, or the message about the zero duration
    // would be missed.
    engine::Log::Capture capture;
    engine::Handle<engine::SceneObject> zero(fx->SpawnFloatingText({}, 1, 0, {1, 1, 1}, "+1", TipColor));
    // A template that loads but carries no FloatingText. The spawn must return null and also clean
    // up the copy it had already made, which is why the clone is searched for by name below.
    world->RegisterTemplate("Fx/Bare", [](engine::World&, engine::SceneObject&) { return engine::LoadResult{}; });
    fx->floatingTextPrefab.path = "Fx/Bare";
    EXPECT_EQ(fx->SpawnFloatingText({}, 1, 1, {1, 1, 1}, "+2", TipColor), nullptr);
    fx->floatingTextPrefab.path.clear();
    EXPECT_EQ(fx->SpawnFloatingText({}, 1, 1, {1, 1, 1}, "+3", TipColor), nullptr);
    // Removal is checked after a frame, which gives both the zero-duration text and the rejected
    // copy time to leave the world.
    Frame();
    EXPECT_FALSE(zero) << "a zero duration removes the text at once";
    EXPECT_EQ(world->FindObject("Bare(Clone)"), nullptr);
    EXPECT_TRUE(capture.Contains("not above 0"));
    EXPECT_TRUE(capture.Contains("has no FloatingText"));
}

TEST_F(TipsTest, TheEffectServicePlacesItsCopies) {
    EffectsManager* fx = MakeEffects();
    engine::SceneObject* love = fx->SpawnEmojiLove({1, 2, 3}, {2, 2, 2});
    ASSERT_NE(love, nullptr);
    ExpectNear(love->transform().position(), {1, 2, 3});
    ExpectNear(love->transform().localScale(), {2, 2, 2});
    EXPECT_EQ(fx->SpawnEmojiSick({}, {1, 1, 1}), nullptr) << "no template: nothing, and no crash";

    const engine::Color red{1, 0, 0, 1};
    // The ring's scale is expected at three times the size passed in: 2 gives 6 on each axis.
    engine::SceneObject* ring = fx->SpawnRing({4, 0, 4}, 2, red, 0.75f);
    ASSERT_NE(ring, nullptr);
    ExpectNear(ring->transform().localScale(), {6, 6, 6});
    auto* ps = ring->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->startColor, red);
    EXPECT_FLOAT_EQ(ps->startLifetime, 0.75f);
    // No frame has been stepped since the spawn, so these four particles come from the burst on
    // enabling. Colour and lifetime must therefore be set before the copy becomes active; setting
    // them afterwards would change later particles but leave these with the template's values.
    ASSERT_EQ(ps->particleCount(), 4);
    for (const engine::Particle& p : ps->particles()) {
        EXPECT_EQ(p.color, red) << "the burst on enabling already has the asked colour";
        EXPECT_FLOAT_EQ(p.lifetime, 0.75f);
    }

    // A second manager gives way to the first.
    auto* second = world->CreateObject("Effects2")->AddComponent<EffectsManager>();
    engine::Handle<EffectsManager> secondHandle(second);
    Frame();
    EXPECT_EQ(EffectsManager::Instance.Get(), fx);
    EXPECT_FALSE(secondHandle);
}

TEST_F(TipsTest, AFloatingTextTemplateLoadsFromContent) {
    // The loader finds components by the type names in the JSON, so the UI and economy types have
    // to be registered before the template is loaded.
    engine::RegisterUiTypes();
    RegisterEconomyTypes();
    const char* json = R"({"root": {
        "name": "FromContent",
        "components": [{"type": "FloatingText", "fields": {"text": "FromContent/Label",
                        "scaleCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]}}}],
        "children": [{"name": "Label", "components": [{"type": "TextLabel3D"}]}]
    }})";
    engine::LoadResult r = engine::Content::LoadTemplateFromJson(*world, "Fx/FromContent", json);
    ASSERT_TRUE(r.ok) << r.error;
    EffectsManager* fx = MakeEffects();
    // Replaces the path that MakeEffects set, so the spawn below copies the template built from
    // JSON.
    fx->floatingTextPrefab.path = "Fx/FromContent";
    engine::SceneObject* copy = fx->SpawnFloatingText({}, 1, 2, {1, 1, 1}, "+5", TipColor);
    ASSERT_NE(copy, nullptr);
    auto* ft = copy->GetComponent<FloatingText>();
    // The JSON names the label by its path inside the template. In a copy, that reference has to
    // lead to the copy's own child; if it still led to the template, the amount would be written
    // there and the copy would stay blank.
    EXPECT_EQ(&ft->text->sceneObject(), copy->FindChild("Label")) << "the label reference points into the copy";
    EXPECT_EQ(ft->text->text, "+5");
    // Half-way between the keys 1 at time 0 and 3 at time 1 the curve gives 2, which shows that
    // both keys were read.
    EXPECT_FLOAT_EQ(ft->scaleCurve.Evaluate(0.5f), 2.0f);
}

// A table paying in code: one seated guest, three different dishes ordered, no dish coins.
class TableTipTest : public TipsTest {
protected:
    void SetUp() override {
        TipsTest::SetUp();
        world->RegisterTemplate("Coins/Coin", [](engine::World&, engine::SceneObject& root) {
            root.AddComponent<Coin>();
            return engine::LoadResult{};
        });
        fx = MakeEffects();
        player = MakePlayer();
        world->BeginBatch();
        level = world->CreateObject("Level")->AddComponent<Level>();
        table = world->CreateObject("Table")->AddComponent<Table>();
        table->coinPrefab.path = "Coins/Coin";
        // Three separate Food objects, so the order built in Serve holds three different dishes
        // and not one dish three times.
        for (int i = 0; i < 3; ++i) foods.push_back(world->CreateObject("Food")->AddComponent<Food>());
        world->EndBatch();
        Frame();
    }

    // Plays one visit in a single call: seats a guest, places the order, sets how long the table
    // has waited and lets it pay. The elapsed time is the one input that varies, and it decides
    // the tip.
    Customer* Serve(float elapsed) {
        world->BeginBatch();
        engine::SceneObject* guest = world->CreateObject("Guest");
        // The guest stands 2 away from the table, so an emoji placed over the table instead of the
        // guest's head would fail the position check.
        guest->transform().SetPosition({2, 0, 0});
        auto* customer = guest->AddComponent<Customer>();
        world->EndBatch();
        customer->state = Customer::State::AtTable;
        table->customers = {customer};
        table->hasOrdered = true;
        table->UpdateOrder({{foods[0], 0}, {foods[1], 0}, {foods[2], 0}});
        // Set after UpdateOrder so that no dish counts towards the bill. The coins spawned then
        // equal the tip, and a case can compare the two directly.
        table->numFoodOrdered = 0;
        table->elapsedTime = elapsed;
        table->Pay();
        return customer;
    }
    std::vector<std::string> TextStrings() {
        std::vector<std::string> out;
        for (const Shown& s : Texts()) out.push_back(s.text);
        return out;
    }
    // Emojis stay until the test removes them.
    void ClearEffects() {
        // The loop searches by name until nothing is found, so the object must be gone at once.
        // With a removal put off to the end of the frame, the search would return the same object
        // forever. The coins come from a list taken beforehand and don't need this.
        for (const char* name : {"Love(Clone)", "Happy(Clone)"})
            while (engine::SceneObject* o = world->FindObject(name)) world->DestroyImmediate(o);
        for (Coin* coin : world->FindAll<Coin>()) world->Destroy(&coin->sceneObject());
    }

    engine::Log::Capture quiet;  // the table has no order rows to fill; that is not what is tested here
    EffectsManager* fx = nullptr;
    MainPlayer* player = nullptr;
    Level* level = nullptr;
    Table* table = nullptr;
    std::vector<Food*> foods;
};

TEST_F(TableTipTest, ATableShowsItsTipAboveIt) {
    struct Case {
        float elapsed;
        int comboBefore;
        std::vector<std::string> texts;
        int comboAfter;
        int coins;
        const char* emoji;
    };
    // A quick table at 20 gives a tip of 4 and raises the combo from 1 to 2, and the text already
    // shows the raised value. At 60 the tip is 1 and the combo falls to 0. At 120 there is no tip,
    // text or emoji, and a combo of 3 is lost as well.
    const Case cases[] = {
        {20, 1, {"+4", "丰厚的小费 X2"}, 2, 4, "Love(Clone)"},
        {60, 1, {"+1", "小费"}, 0, 1, "Happy(Clone)"},
        {120, 3, {}, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        player->combo = c.comboBefore;
        Customer* guest = Serve(c.elapsed);
        EXPECT_EQ(TextStrings(), c.texts);
        EXPECT_EQ(player->combo, c.comboAfter);
        // The count is expected to start again with each payment: 4, then 1, then 0, and not a
        // running sum.
        EXPECT_EQ(table->coinsSpawned, c.coins) << "no dishes were counted, so the pile is the tip alone";
        if (!c.texts.empty()) {
            const Vector3 above = table->transform().position() + Vector3{0, 5, 0};
            SCOPED_TRACE("without a camera the texts stand straight above the table");
            ExpectNear(Texts()[0].position, above);
        }
        // Looks for both emojis in each case, so a wrong one appearing beside the right one is
        // noticed too.
        for (const char* emoji : {"Love(Clone)", "Happy(Clone)"}) {
            engine::SceneObject* shown = world->FindObject(emoji);
            const bool expected = c.emoji && std::string(c.emoji) == emoji;
            EXPECT_EQ(shown != nullptr, expected) << emoji;
            if (shown) ExpectNear(shown->transform().position(), guest->HeadPosition() + Vector3{0, 1, 0});
        }
        Seconds(7);  // the texts of this round are gone, the guest has left
        EXPECT_TRUE(world->FindAll<FloatingText>().empty());
        ClearEffects();
        // The same table serves the next case, so its state from this round is cleared and a frame
        // stepped before another guest is seated.
        table->ClearTable();
        Frame();
    }
}

// The tips pad with its label, collider, marker and description, the popup, and the ad service behind the video.
class TipsPadTest : public TipsTest {
protected:
    void SetUp() override {
        TipsTest::SetUp();
        // The tests need the scripted form of the channel to decide how a video ends, when its
        // answer arrives and whether one is loaded. Tests that restart fetch it again before using
        // it.
        channel = std::dynamic_pointer_cast<platform::ScriptedChannelSdk>(platform::Services::Instance().channel);
        world->CreateObject("SDK")->AddComponent<SDKManager>();
        BuildPopup();
    }

    // Builds the popup and stores its parts in the fixture's fields. Restarting tests call it
    // again, because the pointers kept here belong to the world that was built before.
    void BuildPopup() {
        world->BeginBatch();
        engine::SceneObject* root = world->CreateObject("TipsCanvas");
        panel = engine::CreateUiObject(*world, "Popup", &root->transform());
        auto widget = [&](const char* name) {
            return &engine::CreateUiObject(*world, name, &panel->transform())->sceneObject();
        };
        rv = widget("Rv")->AddComponent<engine::Button>();
        close = widget("Close")->AddComponent<engine::Button>();
        description = widget("Desc")->AddComponent<engine::Text>();
        popup = root->AddComponent<UpgradeTipsCanvas>();
        // The component sits on the canvas root and switches its child panel. Hiding the panel
        // thus leaves the component itself active, so it can be shown again.
        popup->popup = &panel->sceneObject();
        popup->rvButton = rv;
        popup->btnClose = close;
        popup->descriptionText = description;
        world->EndBatch();
    }

    // Builds a pad that can be bought upgradeCounts times and brings it to its first settled
    // state. The level number and any stored level must be set before the call, since loading
    // reads them.
    TipsUpgradable* BuildPad(int upgradeCounts) {
        world->BeginBatch();
        engine::SceneObject* o = world->CreateObject("TipsPad");
        collider = o->AddComponent<engine::BoxCollider>(Vector3{2, 1, 2});
        collider->isTrigger = true;
        label = MakeLabel(*o);
        label.canvas->imgAd = world->CreateObject("Ad", &label.canvas->transform())->AddComponent<engine::Image>();
        marker = world->CreateObject("Marker", &o->transform());
        desc = world->CreateObject("Desc", &o->transform())->AddComponent<engine::Text>();
        auto* pad = o->AddComponent<TipsUpgradable>();
        pad->costCanvas = label.canvas;
        pad->thesholdScaler = marker;
        pad->descText = desc;
        pad->upgradeCounts = upgradeCounts;
        world->EndBatch();
        // A pad that was not loaded refuses entry. The frame afterwards lets the first check for a
        // ready video run, so the state read by a test already reflects it.
        pad->Load();  // as the main player does when it sets up its pads
        Frame();
        return pad;
    }

    bool LabelShown() const { return label.canvas->sceneObject().activeSelf(); }
    // This state and the next two exclude one another: offered needs the collider on, locked needs
    // it off with the label shown, and hidden needs the label off. A mixture fits none of them and
    // fails the test.
    bool Offered() const { return LabelShown() && collider->enabled() && marker->activeSelf(); }
    bool LockedForNextLevel() const {
        return LabelShown() && !collider->enabled() && marker->activeSelf() && label.newMessageText->enabled() &&
               label.newMessageText->text == "下一关解锁等级";
    }
    bool Hidden() const { return !LabelShown() && !collider->enabled() && !marker->activeSelf(); }

    // Enter, watch the video through the popup's button, leave.
    void BuyOneLevel(TipsUpgradable& pad) {
        // The button cannot be touched until the popup has slid in, hence the wait before the
        // click. The second wait lets it slide out, so that the next purchase starts from a closed
        // popup. A failed assertion here ends this helper but not the test calling it.
        pad.EnterArea();
        Seconds(0.6f);
        ASSERT_TRUE(popup->IsShowing());
        rv->Click();
        Seconds(0.6f);
        pad.LeaveArea();
    }

    std::shared_ptr<platform::ScriptedChannelSdk> channel;
    engine::RectTransform* panel = nullptr;
    engine::Button* rv = nullptr;
    engine::Button* close = nullptr;
    engine::Text* description = nullptr;
    UpgradeTipsCanvas* popup = nullptr;
    engine::BoxCollider* collider = nullptr;
    LabelParts label;
    engine::SceneObject* marker = nullptr;
    engine::Text* desc = nullptr;
};

TEST_F(TipsPadTest, VideosRaiseTheTipsLevelUpToTwoPerLevelNumberAndItIsKept) {
    // A pad offers at most twice the level number, so level 1 allows 2 of the 3 levels built here.
    // That lets one test reach both the locked and the hidden state.
    SetLevelNumber(1);
    TipsUpgradable* pad = BuildPad(3);
    EXPECT_TRUE(Offered());
    EXPECT_TRUE(label.canvas->imgAd->enabled()) << "the label shows its video form";
    EXPECT_EQ(label.newLevelText->text, "等级1");
    // The text names the bonus the next purchase leads to, 20% for each level including that one:
    // index 0 shows 20%, index 1 shows 40% and index 3 shows 80%. The level on the label is
    // likewise the index plus one.
    EXPECT_EQ(desc->text, "小费+20%");

    pad->EnterArea();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(panel->sceneObject().activeSelf());
    EXPECT_EQ(description->text, "永久增加小费20%");
    EXPECT_FALSE(rv->IsInteractable()) << "not touchable while sliding in";
    Seconds(0.6f);
    EXPECT_NEAR(panel->anchoredPosition().y, UpgradeTipsCanvas::ShownY, 0.01f);
    EXPECT_TRUE(rv->IsInteractable());

    // Scripts a failed video for this placement. The popup has to stay open after it so that the
    // player can try again; clearing the scripted results below makes the next click succeed.
    channel->answers.results[SDKManager::Vi_UpgradeTips] = {platform::AdResult::Failed, false};
    rv->Click();
    EXPECT_EQ(pad->currIdx, 0) << "a video closed early buys nothing";
    EXPECT_TRUE(popup->IsShowing());
    channel->answers.results.clear();
    rv->Click();
    EXPECT_EQ(pad->currIdx, 1);
    EXPECT_EQ(engine::Prefs::GetInt("TipsPadcurrIdx", -1), 1);
    EXPECT_EQ(desc->text, "小费+40%");
    EXPECT_EQ(label.newLevelText->text, "等级2");
    // The popup stops counting as shown at once, while its panel stays active until the slide is
    // over.
    EXPECT_FALSE(popup->IsShowing());
    Seconds(0.6f);
    EXPECT_FALSE(panel->sceneObject().activeSelf()) << "the popup slides out and goes";
    pad->LeaveArea();

    BuyOneLevel(*pad);
    EXPECT_EQ(pad->currIdx, 2);
    EXPECT_TRUE(LockedForNextLevel()) << "level 1 offers at most two levels";
    pad->Upgrade();  // the per-level cap limits the offer, not a reward already granted
    EXPECT_EQ(pad->currIdx, 3);
    // Index 3 is both beyond the cap of 2 and at the end of the 3 levels. Having nothing left to
    // buy takes precedence, so the pad hides instead of promising more on the next level.
    EXPECT_TRUE(Hidden()) << "every level bought";
    engine::Log::Capture capture;
    pad->Upgrade();
    EXPECT_EQ(pad->currIdx, 3);
    EXPECT_TRUE(capture.Contains("every tips level"));
    EXPECT_EQ(engine::Prefs::GetInt("TipsPadcurrIdx", -1), 3);

    // After a restart, on the next level number, the stored level is back and shared.
    Restart();
    // The stored key carries no level number, so the bought levels follow the player from level 1
    // to level 2. Here the cap is 4, and the pad is built with 5 levels so that index 3 is not the
    // last.
    SetLevelNumber(2);
    channel = std::dynamic_pointer_cast<platform::ScriptedChannelSdk>(platform::Services::Instance().channel);
    BuildPopup();
    pad = BuildPad(5);
    EXPECT_EQ(pad->currIdx, 3);
    EXPECT_EQ(desc->text, "小费+80%");
    EXPECT_TRUE(Offered()) << "3 < 2 x 2";
}

TEST_F(TipsPadTest, OneVideoAtATimeAndItsRewardCountsAfterLeaving) {
    SetLevelNumber(2);
    TipsUpgradable* pad = BuildPad(5);
    // Held answers wait until the test releases them, which keeps the video playing while the
    // player taps again and walks away.
    channel->answers.openTiming = platform::Timing::Held();
    pad->EnterArea();
    Seconds(0.6f);
    rv->Click();
    rv->Click();
    EXPECT_EQ(log->Count("OpenAd"), 1) << "a second tap while the video plays asks for nothing";
    EXPECT_TRUE(popup->IsVideoPending());
    pad->LeaveArea();
    EXPECT_FALSE(popup->IsShowing());
    // One answer was waiting, matching the single request. The pad was left before it arrived, so
    // the popup must still know which pad asked for the video.
    EXPECT_EQ(channel->ReleaseHeld(), 1);
    EXPECT_EQ(pad->currIdx, 1) << "the video was watched for this pad";
    EXPECT_FALSE(popup->IsVideoPending());
    Seconds(0.6f);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
}

TEST_F(TipsPadTest, TheOfferFollowsTheVideoWithinFiveSeconds) {
    SetLevelNumber(3);
    // Must come before the pad is built, because the pad looks for a video on its first frame.
    channel->SetLoaded(SDKManager::Vi_UpgradeTips, false);
    TipsUpgradable* pad = BuildPad(3);
    EXPECT_TRUE(Hidden()) << "checked on the first frame";
    EXPECT_FALSE(pad->CanUpgradeNow());
    channel->SetLoaded(SDKManager::Vi_UpgradeTips, true);
    // A video becoming ready does not reach the pad by itself; the pad asks again every five
    // seconds. At 4.8 seconds nothing has changed yet, and at 5.1 the next check has run.
    Seconds(4.8f);
    EXPECT_TRUE(Hidden());
    Seconds(0.3f);
    EXPECT_TRUE(Offered()) << "back within five seconds of the video becoming ready";
    channel->SetLoaded(SDKManager::Vi_UpgradeTips, false);
    Seconds(5.1f);
    EXPECT_TRUE(Hidden());
}

TEST_F(TipsPadTest, StartStatesByLevelAndStore) {
    struct Case {
        const char* name;
        int levelNumber;
        int stored;  // -100: nothing stored
        int upgradeCounts;
        int currIdx;
        const char* state;
    };
    // The cap explains the first two rows: 2 x 0 leaves nothing to offer, 2 x 1 leaves two. In the
    // last row an index of 0 already equals the number of levels, so the pad counts as fully
    // bought although the cap at level 5 is 10.
    const Case cases[] = {
        {"first level: nothing before the next one", 0, -100, 3, 0, "locked"},
        {"fresh on level 1", 1, -100, 3, 0, "offered"},
        {"all bought", 4, 3, 3, 3, "hidden"},
        {"a store below 0 reads as 0", 1, -2, 3, 0, "offered"},
        {"no levels authored", 5, -100, 0, 0, "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        channel = std::dynamic_pointer_cast<platform::ScriptedChannelSdk>(platform::Services::Instance().channel);
        // Stored values survive a restart, so the key is deleted first; otherwise a case that
        // stores nothing would start from the value of the case before it.
        engine::Prefs::DeleteKey("TipsPadcurrIdx");
        if (c.stored != -100) engine::Prefs::SetInt("TipsPadcurrIdx", c.stored);
        SetLevelNumber(c.levelNumber);
        BuildPopup();
        TipsUpgradable* pad = BuildPad(c.upgradeCounts);
        EXPECT_EQ(pad->currIdx, c.currIdx);
        const std::string state = Offered() ? "offered" : LockedForNextLevel() ? "locked" : Hidden() ? "hidden" : "?";
        EXPECT_EQ(state, c.state);
    }
}

TEST_F(TipsPadTest, APadThatWasNotLoadedCannotBeEnteredAndTheBoughtLevelRaisesTips) {
    SetLevelNumber(2);
    world->BeginBatch();
    auto* unloaded = world->CreateObject("Unloaded")->AddComponent<TipsUpgradable>();
    world->EndBatch();
    EXPECT_FALSE(unloaded->CanTrigger());

    TipsUpgradable* pad = BuildPad(5);
    EXPECT_TRUE(pad->CanTrigger());
    BuyOneLevel(*pad);
    BuyOneLevel(*pad);
    ASSERT_EQ(pad->currIdx, 2);

    // The level's table reads the pad: a tip of 4 becomes 5 (4 x 1.4 = 5.6).
    EffectsManager* fx = MakeEffects();
    (void)fx;
    MainPlayer* player = MakePlayer();
    player->combo = 1;
    world->BeginBatch();
    auto* level = world->CreateObject("Level")->AddComponent<Level>();
    // The table reaches the bought tips level through this reference on the level.
    level->tipsUpgradable = &pad->sceneObject();
    auto* table = world->CreateObject("Table")->AddComponent<Table>();
    std::vector<Food*> foods;
    for (int i = 0; i < 3; ++i) foods.push_back(world->CreateObject("Food")->AddComponent<Food>());
    world->EndBatch();
    Frame();
    engine::Log::Capture quiet;  // the table has no coin template or order rows; the tip text is what counts
    table->hasOrdered = true;
    table->UpdateOrder({{foods[0], 0}, {foods[1], 0}, {foods[2], 0}});
    // The same waiting time as the quick case of the table test, where the tip without a bonus is
    // 4. Two bought levels add 40%, and the fraction of 5.6 is dropped.
    table->elapsedTime = 20;
    table->Pay();
    std::vector<Shown> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "+5");
    EXPECT_EQ(texts[1].text, "丰厚的小费 X2");
}

}  // namespace
