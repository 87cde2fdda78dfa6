// Component types, a struct and asset kinds that only the content tests register, plus the shared fixture.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/Content.h"
#include "engine/content/FieldList.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace contenttest {

using namespace engine;

enum class Kind { Raw = 0, Cooked = 1, Coin = 2 };

struct TestSprite {
    std::string texture;
    Vector2 size{1, 1};
};

// An asset that names another asset.
struct TestMaterial {
    AssetRef<TestSprite> sprite;
    Color color = Color::white();
};

struct Upgrade {
    int price = 10;
    float speed = 1;
    Handle<SceneObject> target;
    static void Fields(FieldList<Upgrade>& f) {
        f.Add("price", &Upgrade::price);
        f.Add("speed", &Upgrade::speed);
        f.Add("target", &Upgrade::target);
    }
};

// One field of every value type, each with a default that the tests can tell from a loaded value.
class Mover : public Component {
public:
    bool flag = true;
    int count = 3;
    uint8_t small = 0;
    float speed = 2.5f;
    std::string label = "none";
    Kind kind = Kind::Raw;
    Kind kindNumber = Kind::Raw;
    Vector2 size{1, 2};
    Vector3 offset{0, 0, 0};
    Quaternion turn;
    Color tint = Color::white();
    Rect area{0, 0, 1, 1};
    std::vector<int> levels;
    std::vector<Kind> kinds;
    std::vector<Vector3> points;
    std::vector<Upgrade> upgrades;
    AssetRef<TestSprite> icon;
    TemplateRef next;
};

struct IPing {
    virtual ~IPing() = default;
    virtual int Ping() const = 0;
};

class Pinger : public Component, public IPing {
public:
    int value = 7;
    int Ping() const override { return value; }
};

// Every kind of reference.
class Linker : public Component {
public:
    Handle<SceneObject> target;
    TransformRef anchor;
    Handle<Mover> mover;
    Handle<IPing> ping;
    std::vector<Handle<SceneObject>> list;
    std::vector<Upgrade> upgrades;
};

// Records the field value its OnCreate saw.
class Recorder : public Component {
public:
    float speed = 1;
    float seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = speed; }
};

inline void RegisterTestTypes() {
    RegisterComponent<Mover>("Mover", [](FieldList<Mover>& f) {
        f.Add("flag", &Mover::flag);
        f.Add("count", &Mover::count);
        f.Add("small", &Mover::small);
        f.Add("speed", &Mover::speed);
        f.Add("label", &Mover::label);
        f.AddEnum("kind", &Mover::kind, {{"Raw", Kind::Raw}, {"Cooked", Kind::Cooked}, {"Coin", Kind::Coin}});
        f.Add("kindNumber", &Mover::kindNumber);
        f.Add("size", &Mover::size);
        f.Add("offset", &Mover::offset);
        f.Add("turn", &Mover::turn);
        f.Add("tint", &Mover::tint);
        f.Add("area", &Mover::area);
        f.Add("levels", &Mover::levels);
        f.AddEnum("kinds", &Mover::kinds, {{"Raw", Kind::Raw}, {"Cooked", Kind::Cooked}, {"Coin", Kind::Coin}});
        f.Add("points", &Mover::points);
        f.Add("upgrades", &Mover::upgrades);
        f.Add("icon", &Mover::icon);
        f.Add("next", &Mover::next);
    });
    RegisterComponent<Pinger>("Pinger", [](FieldList<Pinger>& f) { f.Add("value", &Pinger::value); });
    RegisterComponent<Linker>("Linker", [](FieldList<Linker>& f) {
        f.Add("target", &Linker::target);
        f.Add("anchor", &Linker::anchor);
        f.Add("mover", &Linker::mover);
        f.Add("ping", &Linker::ping);
        f.Add("list", &Linker::list);
        f.Add("upgrades", &Linker::upgrades);
    });
    RegisterComponent<Recorder>("Recorder", [](FieldList<Recorder>& f) { f.Add("speed", &Recorder::speed); });
    Assets::RegisterKind<TestSprite>("TestSprite", [](FieldList<TestSprite>& f) {
        f.Add("texture", &TestSprite::texture);
        f.Add("size", &TestSprite::size);
    });
    Assets::RegisterKind<TestMaterial>("TestMaterial", [](FieldList<TestMaterial>& f) {
        f.Add("sprite", &TestMaterial::sprite);
        f.Add("color", &TestMaterial::color);
    });
}

// A fresh world per test with the test types registered and the asset table holding one sprite, "Coin".
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Assets::Clear();
        auto coin = std::make_shared<TestSprite>();
        coin->texture = "coin.png";
        Assets::Register<TestSprite>("Coin", coin);
    }
    void TearDown() override { Assets::Clear(); }

    template <class T>
    T* Get(const char* path) {
        SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // "Root/Child/Leaf" from the loaded scene's top-level objects, inactive ones included.
    SceneObject* Find(const std::string& path) {
        size_t slash = path.find('/');
        SceneObject* root = nullptr;
        for (SceneObject* r : world.activeScene()->GetRootObjects())
            if (r->name() == path.substr(0, slash)) root = r;
        if (!root || slash == std::string::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }

    Log::Capture log;  // load errors are logged; tests read them here instead of on stderr
    World world;
};

}  // namespace contenttest
