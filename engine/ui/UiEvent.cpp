// The registry of methods that persistent UI calls can name.
#include "engine/ui/UiEvent.h"

#include <map>

#include "engine/core/Log.h"

namespace engine::UiMethods {

namespace {
// Keeps one table for the whole program, from component and method name to a function that finds
// the component and one that runs the method. Content loading asks Has before accepting a binding;
// Call looks the pair up again when an event fires and logs whichever step fails.
struct Entry {
    Finder find;
    Caller call;
};
std::map<std::pair<std::string, std::string>, Entry>& Table() {
    // Built on first use, so registration from another file's static initialisers finds it ready.
    static std::map<std::pair<std::string, std::string>, Entry> table;
    return table;
}
}  // namespace

void Add(const std::string& component, const std::string& method, Finder find, Caller call) {
    // Adding the same pair again replaces the earlier entry.
    Table()[{component, method}] = {std::move(find), std::move(call)};
}

bool Has(const std::string& component, const std::string& method) { return Table().count({component, method}) > 0; }

bool Call(const PersistentCall& pc) {
    const std::string what = pc.component + "." + pc.method;
    SceneObject* target = pc.target.Get();
    if (!target) {
        Log::Error("UI call " + what + ": the target object is gone");
        return false;
    }
    auto it = Table().find({pc.component, pc.method});
    if (it == Table().end()) {
        Log::Error("UI call " + what + " on '" + target->name() + "': no such method is registered");
        return false;
    }
    Component* c = it->second.find(*target);
    if (!c) {
        Log::Error("UI call " + what + ": '" + target->name() + "' has no " + pc.component);
        return false;
    }
    std::string error;
    if (!it->second.call(*c, pc.argument, error)) {
        Log::Error("UI call " + what + " on '" + target->name() + "': " + error);
        return false;
    }
    return true;
}

void Clear() { Table().clear(); }

}  // namespace engine::UiMethods
