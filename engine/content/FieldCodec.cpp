// The built-in field codecs: numbers, text, vectors, colours, references and template paths.
#include "engine/content/FieldCodec.h"

#include <cxxabi.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace engine {

using nlohmann::json;

// Turns a JSON value into the "got" half of an error message. Scalars are shown by value, while
// arrays and objects give only their kind, so a large container cannot flood the message: [1, 2]
// becomes "an array of 2 elements" and [] becomes "an empty array".
std::string DescribeJson(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "the number " + j.dump();
        case json::value_t::string: {
            std::string s = j.get<std::string>();
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "the string " + json(s).dump();
        }
        case json::value_t::array:
            return j.empty() ? "an empty array"
                             : "an array of " + std::to_string(j.size()) + (j.size() == 1 ? " element" : " elements");
        case json::value_t::object: return "an object";
        default: return "a value of an unknown kind";
    }
}

std::string ExpectedGot(std::string_view expected, const json& j) {
    return "expected " + std::string(expected) + ", got " + DescribeJson(j);
}

// Accepts the three number forms the JSON library stores (signed, unsigned, floating) and brings
// each to a long long before the range test. `out` is written only at the end, so a rejected value
// leaves the caller's number as it was.
bool LoadInteger(const json& j, long long lo, long long hi, long long& out, std::string& error,
                 std::string_view expected) {
    long long v = 0;
    // is_number_integer() is also true for unsigned values, so they are excluded here and take
    // their own branch.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        v = j.get<long long>();
    } else if (j.is_number_unsigned()) {
        unsigned long long u = j.get<unsigned long long>();
        // The upper bound is tested while the value is still unsigned. Cast first,
        // 18446744073709551615 would turn into -1 and could pass as a valid signed number.
        if (u > static_cast<unsigned long long>(hi)) {
            error = ExpectedGot(std::string(expected) + " from " + std::to_string(lo) + " to " + std::to_string(hi), j);
            return false;
        }
        v = static_cast<long long>(u);
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // 3.0 is a whole number written by a tool; 3.5 is a mistake.
        if (d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
            error = ExpectedGot(expected, j);
            return false;
        }
        v = static_cast<long long>(d);
    } else {
        error = ExpectedGot(expected, j);
        return false;
    }
    // The final test for both integer branches; it is what catches values that are too low. For an
    // 8-bit unsigned field (0 to 255), -1 arrives through the signed branch and is refused here.
    if (v < lo || v > hi) {
        error = ExpectedGot(std::string(expected) + " from " + std::to_string(lo) + " to " + std::to_string(hi), j);
        return false;
    }
    out = v;
    return true;
}

// Walks the path one name at a time. For "Levels/Level1" the first slash is at 6, giving "Levels";
// start moves to 7, no further slash is found, and "Level1" is the last part. `why` is set only
// when the result is false.
bool IsValidResourcePath(std::string_view path, std::string& why) {
    if (path.empty()) {
        why = "the path is empty";
        return false;
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        why = "the path holds a backslash or a NUL";
        return false;
    }
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        size_t length = slash == std::string_view::npos ? std::string_view::npos : slash - start;
        std::string_view part = path.substr(start, length);
        // A trailing slash ends up here too: for "Levels/" start becomes 7, equal to the length,
        // where substr still works and yields an empty part.
        if (part.empty()) {
            why = "the path has an empty name (a leading, trailing or doubled \"/\")";
            return false;
        }
        if (part == "." || part == "..") {
            why = "the path may not use \".\" or \"..\"";
            return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string ComponentLabel(std::type_index type) {
    if (const ComponentTypeInfo* info = TypeRegistry::Get().Find(type)) return info->name;
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the unique_ptr must release it with free
    // rather than delete. If demangling fails, the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace {

bool LoadFloat(const json& j, float& out, std::string& error, std::string_view expected) {
    if (!j.is_number()) {
        error = ExpectedGot(expected, j);
        return false;
    }
    double d = j.get<double>();
    // The range is checked as a double because narrowing a value beyond FLT_MAX is undefined. 1e39
    // is a valid double but too large for a float, so it is refused.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        error = ExpectedGot(std::string(expected) + " within float range", j);
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// An array of exactly n numbers.
bool LoadFloats(const json& j, size_t n, float* out, std::string& error, std::string_view expected) {
    if (!j.is_array() || j.size() != n) {
        error = ExpectedGot(expected, j);
        return false;
    }
    for (size_t i = 0; i < n; ++i)
        if (!LoadFloat(j[i], out[i], error, "a number")) {
            // Replaces the message from LoadFloat with one that names the whole expected shape and
            // the index. [1, "a"] for a Vector2 gives: expected [x, y] (numbers), but element 1 is
            // the string "a".
            error = "expected " + std::string(expected) + ", but element " + std::to_string(i) + " is " +
                    DescribeJson(j[i]);
            return false;
        }
    return true;
}

bool IsHexColor(const std::string& s) {
    // Seven characters are "#" plus six digits, nine are "#" plus eight; the short three-digit
    // form is refused.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

bool FieldCodec<bool>::Load(bool& out, const json& j, LoadContext&, std::string& error) const {
    // No conversion from numbers: 0 and 1 are refused, as is the string "true".
    if (!j.is_boolean()) {
        error = ExpectedGot(Expected(), j);
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool FieldCodec<float>::Load(float& out, const json& j, LoadContext&, std::string& error) const {
    return LoadFloat(j, out, error, Expected());
}

bool FieldCodec<std::string>::Load(std::string& out, const json& j, LoadContext&, std::string& error) const {
    if (!j.is_string()) {
        error = ExpectedGot(Expected(), j);
        return false;
    }
    out = j.get<std::string>();
    return true;
}

bool FieldCodec<Vector2>::Load(Vector2& out, const json& j, LoadContext&, std::string& error) const {
    float v[2];
    if (!LoadFloats(j, 2, v, error, Expected())) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Load(Vector3& out, const json& j, LoadContext&, std::string& error) const {
    float v[3];
    if (!LoadFloats(j, 3, v, error, Expected())) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Quaternion>::Load(Quaternion& out, const json& j, LoadContext&, std::string& error) const {
    // Three angles are read, not four components, so a raw quaternion [0, 0, 0, 1] fails on its
    // element count.
    float v[3];
    if (!LoadFloats(j, 3, v, error, Expected())) return false;
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
}

bool FieldCodec<Color>::Load(Color& out, const json& j, LoadContext&, std::string& error) const {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        Color c;
        // Color::FromHex lets strtol accept signs and blanks; only plain hex digits are colours here.
        if (!IsHexColor(s) || !Color::FromHex(s.c_str(), c)) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        out = c;
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 and LoadFloats overwrites only as many entries as the array has, so
        // [1, 0, 0] loads as opaque red (1, 0, 0, 1).
        float v[4] = {0, 0, 0, 1};
        if (!LoadFloats(j, j.size(), v, error, Expected())) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    error = ExpectedGot(Expected(), j);
    return false;
}

bool FieldCodec<Rect>::Load(Rect& out, const json& j, LoadContext&, std::string& error) const {
    float v[4];
    if (!LoadFloats(j, 4, v, error, Expected())) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

namespace detail {

// Only the syntax is checked here; finding the object and component is left to the calling codec.
// `out` may be partly filled on failure, and the object form does not clear an old component, so
// pass a fresh ObjectRefText.
bool ParseObjectRef(const json& j, bool allowComponent, ObjectRefText& out, std::string& error,
                    std::string_view expected) {
    if (j.is_string()) {
        out.path = j.get<std::string>();
        out.component.clear();
        return true;
    }
    if (!j.is_object()) {
        error = ExpectedGot(expected, j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "path" && it->is_string()) {
            out.path = it->get<std::string>();
        } else if (allowComponent && key == "component" && it->is_string()) {
            // Unknown keys are errors, so a misspelt key is reported instead of ignored. Keys
            // starting with "//" are let through as notes. A "path" or "component" whose value is
            // not a string also lands here, as does "component" when allowComponent is false.
            out.component = it->get<std::string>();
        } else if (key.rfind("//", 0) != 0) {
            error = ExpectedGot(expected, j) + " with the key \"" + key + "\"";
            return false;
        }
    }
    if (!j.contains("path")) {
        error = ExpectedGot(expected, j) + " without a \"path\"";
        return false;
    }
    return true;
}

Component* FindComponentNamed(SceneObject& obj, const std::string& typeName, std::string& error) {
    const ComponentTypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info) {
        error = "expected a registered component type, got \"" + typeName + "\"";
        return nullptr;
    }
    for (const auto& c : obj.components()) {
        const Component& component = *c;
        // Compares the exact runtime type, so a component derived from the named type does not
        // match. typeid needs the dereferenced object to see the runtime type, and components
        // already being destroyed are skipped.
        if (!component.IsDestroying() && std::type_index(typeid(component)) == info->type) return c.get();
    }
    error = "\"" + obj.name() + "\" has no " + typeName;
    return nullptr;
}

}  // namespace detail

bool FieldCodec<Handle<SceneObject>>::Load(Handle<SceneObject>& out, const json& j, LoadContext& ctx,
                                           std::string& error) const {
    // An explicit null is a valid value that clears the reference; a path that finds nothing is an
    // error.
    if (j.is_null()) {
        out.Reset();
        return true;
    }
    detail::ObjectRefText ref;
    if (!detail::ParseObjectRef(j, false, ref, error, Expected())) return false;
    SceneObject* obj = ctx.FindObject(ref.path, error);
    if (!obj) return false;
    out = Handle<SceneObject>(obj);
    return true;
}

void FieldCodec<Handle<SceneObject>>::Remap(Handle<SceneObject>& h, const RemapTable& t) const {
    // An empty handle, or one whose object is gone, has nothing to redirect and stays as it is.
    SceneObject* p = h.Get();
    if (!p) return;
    Object* to = t.Remap(p);
    // The handle is rebuilt only when the table returns a different object. The table deals in
    // Object pointers, so the result is cast back to SceneObject.
    if (to != p) h = Handle<SceneObject>(dynamic_cast<SceneObject*>(to));
}

bool FieldCodec<TransformRef>::Load(TransformRef& out, const json& j, LoadContext& ctx, std::string& error) const {
    // Loads into a local handle through the object codec, so paths, null and error texts behave
    // the same for both kinds of reference, and `out` changes only on success.
    Handle<SceneObject> h;
    if (!FieldCodec<Handle<SceneObject>>{}.Load(h, j, ctx, error)) return false;
    out = TransformRef(h);
    return true;
}

void FieldCodec<TransformRef>::Remap(TransformRef& r, const RemapTable& t) const {
    // Edits the handle inside the TransformRef in place, following the same rules as a plain
    // object handle.
    FieldCodec<Handle<SceneObject>>{}.Remap(r.object(), t);
}

bool FieldCodec<TemplateRef>::Load(TemplateRef& out, const json& j, LoadContext& ctx, std::string& error) const {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        error = ExpectedGot(Expected(), j);
        return false;
    }
    std::string path = j.get<std::string>();
    std::string why;
    // The form of the path is checked before the lookup, so "../Level1" is reported with the
    // reason it is malformed and never reaches HasTemplate.
    if (!IsValidResourcePath(path, why)) {
        error = ExpectedGot(Expected(), j) + " (" + why + ")";
        return false;
    }
    if (!ctx.HasTemplate(path)) {
        error = "expected an existing template, but nothing is at the resource path \"" + path + "\"";
        return false;
    }
    // Only the path is stored, and only after both checks, so a failed load keeps the previous
    // reference.
    out.path = std::move(path);
    return true;
}

}  // namespace engine
