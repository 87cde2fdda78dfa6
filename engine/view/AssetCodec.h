// A content field codec for a shared pointer to a named asset: the JSON names the asset, null clears the field.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/LoadContext.h"

namespace engine {

// T may be const. The asset comes from the file being read, else from the asset table.
template <class T>
struct AssetPtrCodec {
    using Plain = std::remove_const_t<T>;
    std::string Expected() const { return "the name of a " + Assets::KindName(typeid(Plain)) + " (or null)"; }
    bool Load(std::shared_ptr<T>& out, const nlohmann::json& j, LoadContext& ctx, std::string& error) const {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            error = ExpectedGot(Expected(), j);
            return false;
        }
        const std::string& name = j.get_ref<const std::string&>();
        std::shared_ptr<void> found = ctx.FindDeclaredAsset(typeid(Plain), name);
        if (!found) found = Assets::Get(typeid(Plain), name);
        if (!found) {
            error = "expected the name of a " + Assets::KindName(typeid(Plain)) + ", but none is named \"" + name + "\"";
            return false;
        }
        auto asset = std::static_pointer_cast<Plain>(found);
        // Declared assets are built without their declaration's name; give it to those that keep one.
        if constexpr (requires { asset->name = name; })
            if (asset->name.empty()) asset->name = name;
        out = asset;
        return true;
    }
};

}  // namespace engine
