// Named assets (sprites, materials, audio clips, fonts...) of every kind, process-wide, and the fields that name them.
//
// A module registers a kind once, with the fields content files may set on a declared asset:
//   engine::Assets::RegisterKind<Sprite>("Sprite", [](engine::FieldList<Sprite>& f) { f.Add("size", &Sprite::size); });
// and registers assets it makes in code with Assets::Register<Sprite>("Coin", sprite). Content declares assets in
// files under content/assets/ (see content/README.md); a component field of type AssetRef<Sprite> then names one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/content/FieldList.h"

namespace engine {

class Assets {
public:
    struct Kind {
        std::string name;
        std::type_index type = std::type_index(typeid(void));
        // Builds one asset from the "fields" object of its declaration.
        std::function<std::shared_ptr<void>(const nlohmann::json& fields, LoadContext&, std::string& error)> build;
    };

    // T must be default-constructible; its field defaults are the member initializers.
    template <class T>
    static void RegisterKind(const std::string& name, const std::function<void(FieldList<T>&)>& fields = {}) {
        auto list = std::make_shared<FieldList<T>>();
        if (fields) fields(*list);
        Kind k;
        k.name = name;
        k.type = std::type_index(typeid(T));
        k.build = [list](const nlohmann::json& j, LoadContext& ctx, std::string& error) -> std::shared_ptr<void> {
            auto asset = std::make_shared<T>();
            if (!j.is_null() && !LoadFields(*list, *asset, j, ctx, error)) return nullptr;
            return asset;
        };
        AddKind(std::move(k));
    }
    static const Kind* FindKind(const std::string& name);
    // The registered kind name of T, or "asset" when T has no kind.
    static std::string KindName(std::type_index type);

    // A later registration under the same kind and name replaces the earlier one (holders keep the old asset).
    template <class T>
    static void Register(const std::string& name, std::shared_ptr<T> asset) {
        Put(std::type_index(typeid(T)), name, std::move(asset));
    }
    template <class T>
    static std::shared_ptr<T> Find(const std::string& name) {
        return std::static_pointer_cast<T>(Get(std::type_index(typeid(T)), name));
    }
    static void Put(std::type_index type, const std::string& name, std::shared_ptr<void> asset);
    static std::shared_ptr<void> Get(std::type_index type, const std::string& name);
    static size_t Count();
    // Drops every asset (kinds stay registered); for tests.
    static void Clear();

private:
    static void AddKind(Kind k);
};

// A field naming an asset of kind T; the asset is resolved when the file loads, so a missing name is a load error.
template <class T>
struct AssetRef {
    std::string name;
    std::shared_ptr<T> asset;

    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    std::string Expected() const { return "the name of a " + Assets::KindName(typeid(T)) + " (or null)"; }
    bool Load(AssetRef<T>& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        const std::string& name = j.get_ref<const std::string&>();
        std::shared_ptr<void> found = ctx.FindDeclaredAsset(typeid(T), name);
        if (!found) found = Assets::Get(typeid(T), name);
        if (!found) {
            error = "expected the name of a " + Assets::KindName(typeid(T)) + ", but no " +
                    Assets::KindName(typeid(T)) + " is named \"" + name + "\"";
            return false;
        }
        out.name = name;
        out.asset = std::static_pointer_cast<T>(found);
        return true;
    }
};

}  // namespace engine
