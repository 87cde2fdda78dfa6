// Registering a component type for content: its name and its fields, once, next to the code that uses them.
//
//   engine::RegisterComponent<Stack>("Stack", [](engine::FieldList<Stack>& f) {
//       f.Add("maxNumItems", &Stack::maxNumItems);
//       f.AddEnum("type", &Stack::type, {{"Raw", ItemType::Raw}, {"Cooked", ItemType::Cooked}});
//   });
//
// A field's default is the member's default initializer: the loader default-constructs the component and only
// sets the fields the file names. Fields of base classes may be listed too (&Base::speed).
// A plain struct used as a field (or inside an array) declares `static void Fields(engine::FieldList<S>&)`.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
class FieldList {
public:
    struct Entry {
        std::string name;
        std::string expected;
        std::function<bool(T&, const nlohmann::json&, LoadContext&, std::string&)> load;
        std::function<void(T&, const RemapTable&)> remap;  // empty for plain values
    };

    template <class V, class B>
    FieldList& Add(std::string name, V B::*member) {
        return Add(std::move(name), member, FieldCodec<V>{});
    }
    // With a codec of one's own (any type with Expected/Load and, for references, Remap).
    template <class V, class B, class Codec>
    FieldList& Add(std::string name, V B::*member, Codec codec) {
        static_assert(std::is_base_of_v<B, T>, "the member must belong to the registered type or a base of it");
        if (Find(name)) {
            Log::Error("content: field '" + name + "' registered twice; the first one stays");
            return *this;
        }
        Entry e;
        e.name = std::move(name);
        e.expected = codec.Expected();
        e.load = [member, codec](T& obj, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
            return codec.Load(obj.*member, j, ctx, error);
        };
        if constexpr (RemapsField<Codec, V>)
            e.remap = [member, codec](T& obj, const RemapTable& t) { codec.Remap(obj.*member, t); };
        entries_.push_back(std::move(e));
        return *this;
    }
    // An enum read by name from `names` (its number is accepted too, if it is one of the table's values).
    template <class E, class B>
        requires std::is_enum_v<E>
    FieldList& AddEnum(std::string name, E B::*member, EnumNames<E> names) {
        return Add(std::move(name), member, EnumCodec<E>{std::move(names)});
    }
    template <class E, class B>
        requires std::is_enum_v<E>
    FieldList& AddEnum(std::string name, std::vector<E> B::*member, EnumNames<E> names) {
        return Add(std::move(name), member, VectorCodec<E, EnumCodec<E>>{EnumCodec<E>{std::move(names)}});
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    std::string Names() const {
        std::string s;
        for (const auto& e : entries_) s += (s.empty() ? "" : ", ") + e.name;
        return s.empty() ? "none" : s;
    }

private:
    std::vector<Entry> entries_;
};

// Fills `fields` into `target` from a JSON object: unknown keys are refused, keys starting with "//" are comments.
// On failure `error` holds the message and the context's error pointer the key path below the object.
template <class T>
bool LoadFields(const FieldList<T>& fields, T& target, const nlohmann::json& j, LoadContext& ctx,
                std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key.rfind("//", 0) == 0) continue;
        const auto* entry = fields.Find(key);
        if (!entry) {
            error = "unknown field \"" + key + "\" (known: " + fields.Names() + ")";
            ctx.PrefixErrorPointer(PointerSegment(key));
            return false;
        }
        if (!entry->load(target, it.value(), ctx, error)) {
            ctx.PrefixErrorPointer(PointerSegment(key));
            return false;
        }
    }
    return true;
}

template <class S>
concept ContentStruct = requires(FieldList<S>& f) { S::Fields(f); };

// A plain struct as a JSON object of its fields.
template <class S>
    requires ContentStruct<S>
struct FieldCodec<S> {
    static const FieldList<S>& Fields() {
        static const FieldList<S> list = [] {
            FieldList<S> f;
            S::Fields(f);
            return f;
        }();
        return list;
    }
    std::string Expected() const { return "an object with the fields " + Fields().Names(); }
    bool Load(S& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const {
        if (!j.is_object()) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        S value = out;
        if (!LoadFields(Fields(), value, j, ctx, error)) return false;
        out = std::move(value);
        return true;
    }
    void Remap(S& s, const RemapTable& t) const {
        for (const auto& e : Fields().entries())
            if (e.remap) e.remap(s, t);
    }
};

// Registers (or re-registers) T under `name` in TypeRegistry::Get(); T must be default-constructible.
template <class T>
ComponentTypeInfo& RegisterComponent(const std::string& name, const std::function<void(FieldList<T>&)>& fields = {}) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Component");
    FieldList<T> list;
    if (fields) fields(list);
    ComponentTypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    info.add = [](SceneObject& obj) -> Component* { return obj.AddComponent<T>(); };
    for (const auto& e : list.entries()) {
        FieldInfo f;
        f.name = e.name;
        f.expected = e.expected;
        f.load = [load = e.load](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
            return load(static_cast<T&>(c), j, ctx, error);
        };
        if (e.remap)
            f.remap = [remap = e.remap](Component& c, const RemapTable& t) { remap(static_cast<T&>(c), t); };
        info.fields.push_back(std::move(f));
    }
    return TypeRegistry::Get().Add(std::move(info));
}

}  // namespace engine
