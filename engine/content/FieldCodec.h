// How one C++ field type is read from JSON and, for references, pointed at the copy when a template is spawned.
//
// A codec is a small value type with
//   std::string Expected() const;                               // "a number", for error messages
//   bool Load(V& out, const nlohmann::json&, LoadContext&, std::string& error) const;
//   void Remap(V&, const RemapTable&) const;                    // only for types that hold references
// Load leaves `out` untouched on failure and sets `error` to "expected X, got Y" (the loader adds file and field).
// A new field type gets support by specialising FieldCodec<V>; a one-off format by passing a codec to
// FieldList::Add.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TransformRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class V>
struct FieldCodec;  // no primary definition: an unsupported field type fails to compile at FieldList::Add

template <class C, class V>
concept RemapsField = requires(const C& c, V& v, const RemapTable& t) { c.Remap(v, t); };

// "the string \"fast\"", "an array of 2 elements"...
std::string DescribeJson(const nlohmann::json& j);
// "expected <expected>, got <what j is>"
std::string ExpectedGot(std::string_view expected, const nlohmann::json& j);
// Whole numbers only (3 and 3.0; not 3.5), within [lo, hi].
bool LoadInteger(const nlohmann::json& j, long long lo, long long hi, long long& out, std::string& error,
                 std::string_view expected);
// "Levels/Level1": non-empty names separated by single "/", no "." or ".." segment, no backslash; false with a
// reason otherwise. Keeps content paths inside the content folder.
bool IsValidResourcePath(std::string_view path, std::string& why);
// The registered type name, or the C++ name when the type is not registered (interfaces usually are not).
std::string ComponentLabel(std::type_index type);

template <>
struct FieldCodec<bool> {
    std::string Expected() const { return "true or false"; }
    bool Load(bool& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldCodec<I> {
    std::string Expected() const { return "an integer"; }
    bool Load(I& out, const nlohmann::json& j, LoadContext&, std::string& error) const {
        constexpr long long lo = static_cast<long long>(std::numeric_limits<I>::min());
        constexpr long long hi = static_cast<unsigned long long>(std::numeric_limits<I>::max()) >
                                         static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                     ? std::numeric_limits<long long>::max()
                                     : static_cast<long long>(std::numeric_limits<I>::max());
        long long v = 0;
        if (!LoadInteger(j, lo, hi, v, error, Expected())) return false;
        out = static_cast<I>(v);
        return true;
    }
};

template <>
struct FieldCodec<float> {
    std::string Expected() const { return "a number"; }
    bool Load(float& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

template <>
struct FieldCodec<std::string> {
    std::string Expected() const { return "a string"; }
    bool Load(std::string& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

template <>
struct FieldCodec<Vector2> {
    std::string Expected() const { return "[x, y] (numbers)"; }
    bool Load(Vector2& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

template <>
struct FieldCodec<Vector3> {
    std::string Expected() const { return "[x, y, z] (numbers)"; }
    bool Load(Vector3& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

// Written as Euler angles in degrees, applied about z, then x, then y.
template <>
struct FieldCodec<Quaternion> {
    std::string Expected() const { return "Euler angles [x, y, z] in degrees"; }
    bool Load(Quaternion& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

template <>
struct FieldCodec<Color> {
    std::string Expected() const { return "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b] / [r, g, b, a] in 0..1"; }
    bool Load(Color& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

template <>
struct FieldCodec<Rect> {
    std::string Expected() const { return "[x, y, width, height] (numbers)"; }
    bool Load(Rect& out, const nlohmann::json& j, LoadContext&, std::string& error) const;
};

// ---- enums: by number, or by name when a name table is given (FieldList::AddEnum)

template <class E>
using EnumNames = std::vector<std::pair<std::string, E>>;

template <class E>
struct EnumCodec {
    EnumNames<E> names;

    std::string Expected() const {
        if (names.empty()) return "an integer";
        std::string s = "one of ";
        for (size_t i = 0; i < names.size(); ++i) s += (i ? ", \"" : "\"") + names[i].first + "\"";
        return s + " (or its number)";
    }
    bool Load(E& out, const nlohmann::json& j, LoadContext&, std::string& error) const {
        using U = std::underlying_type_t<E>;
        if (j.is_string()) {
            for (const auto& [name, value] : names)
                if (j.get_ref<const std::string&>() == name) {
                    out = value;
                    return true;
                }
            error = ExpectedGot(Expected(), j);
            return false;
        }
        long long v = 0;
        if (!LoadInteger(j, static_cast<long long>(std::numeric_limits<U>::min()),
                         static_cast<long long>(std::numeric_limits<U>::max()), v, error, Expected()))
            return false;
        if (!names.empty()) {
            bool known = false;
            for (const auto& entry : names) known = known || static_cast<long long>(entry.second) == v;
            if (!known) {
                error = ExpectedGot(Expected(), j);
                return false;
            }
        }
        out = static_cast<E>(v);
        return true;
    }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> : EnumCodec<E> {};

// ---- arrays of any supported element

template <class X, class ElementCodec = FieldCodec<X>>
struct VectorCodec {
    ElementCodec element{};

    std::string Expected() const { return "an array (each element " + element.Expected() + ")"; }
    bool Load(std::vector<X>& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const {
        if (!j.is_array()) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        std::vector<X> items;
        items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            X item{};
            if (!element.Load(item, j[i], ctx, error)) {
                ctx.PrefixErrorPointer(i);
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    void Remap(std::vector<X>& v, const RemapTable& t) const
        requires RemapsField<ElementCodec, X>
    {
        for (auto& item : v) element.Remap(item, t);
    }
};

template <class X>
struct FieldCodec<std::vector<X>> : VectorCodec<X> {};

// ---- references to objects of the same file, by path

namespace detail {
struct ObjectRefText {
    std::string path;
    std::string component;  // registered type name; empty: the first component of the field's type
};
// A path string, or {"path": "...", "component": "Type"} (component only when allowComponent).
bool ParseObjectRef(const nlohmann::json& j, bool allowComponent, ObjectRefText& out, std::string& error,
                    std::string_view expected);
// The first component on `obj` whose registered type is `typeName`.
Component* FindComponentNamed(SceneObject& obj, const std::string& typeName, std::string& error);
}  // namespace detail

template <>
struct FieldCodec<Handle<SceneObject>> {
    std::string Expected() const { return "an object path such as \"Root/Child\" (or null)"; }
    bool Load(Handle<SceneObject>& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const;
    void Remap(Handle<SceneObject>& h, const RemapTable& t) const;
};

template <>
struct FieldCodec<TransformRef> {
    std::string Expected() const { return "an object path such as \"Root/Child\" (or null)"; }
    bool Load(TransformRef& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const;
    void Remap(TransformRef& r, const RemapTable& t) const;
};

// A component (or an interface a component implements) on an object of the file.
template <class C>
struct FieldCodec<Handle<C>> {
    std::string Expected() const {
        return "a path to an object with a " + ComponentLabel(typeid(C)) +
               ", or {\"path\": ..., \"component\": \"Type\"} (or null)";
    }
    bool Load(Handle<C>& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        detail::ObjectRefText ref;
        if (!detail::ParseObjectRef(j, true, ref, error, Expected())) return false;
        SceneObject* obj = ctx.FindObject(ref.path, error);
        if (!obj) return false;
        C* found = nullptr;
        if (!ref.component.empty()) {
            Component* c = detail::FindComponentNamed(*obj, ref.component, error);
            if (!c) return false;
            found = dynamic_cast<C*>(c);
            if (!found) {
                error = "the " + ref.component + " on \"" + ref.path + "\" is not a " + ComponentLabel(typeid(C));
                return false;
            }
        } else {
            found = obj->GetComponent<C>();
            if (!found) {
                error = "\"" + ref.path + "\" has no " + ComponentLabel(typeid(C));
                return false;
            }
        }
        out = Handle<C>(found);
        return true;
    }
    void Remap(Handle<C>& h, const RemapTable& t) const {
        C* p = h.Get();
        if (!p) return;
        Object* from = dynamic_cast<Object*>(p);
        Object* to = t.Remap(from);
        if (to != from) h = Handle<C>(dynamic_cast<C*>(to));
    }
};

template <>
struct FieldCodec<TemplateRef> {
    std::string Expected() const { return "a template resource path such as \"Levels/Level1\" (or null)"; }
    bool Load(TemplateRef& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const;
};

}  // namespace engine
