// UI events: listeners added in code, plus persistent calls that content binds by name (target object, component
// type, method, argument) through a registry of callable methods.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

using UiArgument = std::variant<std::monostate, bool, int, float, std::string>;

// "Call `method` of the `component` on `target` with `argument`". Spawn points a target inside the copied tree at
// the copy.
struct PersistentCall {
    Handle<SceneObject> target;
    std::string component;  // type name as registered with UiMethods
    std::string method;
    UiArgument argument;
};

// Methods content may bind to UI events, by component type name and method name.
namespace UiMethods {
using Finder = std::function<Component*(SceneObject&)>;
using Caller = std::function<bool(Component&, const UiArgument&, std::string& error)>;
void Add(const std::string& component, const std::string& method, Finder find, Caller call);
bool Has(const std::string& component, const std::string& method);
// Runs the call; a missing target, component or method, or an argument of the wrong type, logs an error naming
// them and returns false.
bool Call(const PersistentCall& call);
void Clear();

namespace detail {
template <class T>
Finder FinderFor() {
    return [](SceneObject& o) -> Component* { return o.GetComponent<T>(); };
}
template <class A>
bool Take(const UiArgument& arg, A& out, std::string& error) {
    if constexpr (std::is_same_v<A, float>) {
        if (auto* i = std::get_if<int>(&arg)) {
            out = static_cast<float>(*i);
            return true;
        }
    }
    if (auto* v = std::get_if<A>(&arg)) {
        out = *v;
        return true;
    }
    error = "the argument has the wrong type";
    return false;
}
}  // namespace detail

template <class T>
void Register(const std::string& component, const std::string& method, void (T::*fn)()) {
    Add(component, method, detail::FinderFor<T>(), [fn](Component& c, const UiArgument&, std::string&) {
        (static_cast<T&>(c).*fn)();
        return true;
    });
}
template <class T, class A>
void Register(const std::string& component, const std::string& method, void (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    static_assert(std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> || std::is_same_v<Arg, float> ||
                      std::is_same_v<Arg, std::string>,
                  "UI methods take no argument, or one bool, int, float or string");
    Add(component, method, detail::FinderFor<T>(), [fn](Component& c, const UiArgument& arg, std::string& error) {
        Arg value{};
        if (!detail::Take(arg, value, error)) return false;
        (static_cast<T&>(c).*fn)(value);
        return true;
    });
}
}  // namespace UiMethods

// Invoke runs the persistent calls first, then the listeners, in the order they were added, over a snapshot: a
// listener added or removed during Invoke takes effect from the next one. A copy (Spawn) keeps the persistent
// calls and drops the listeners, which belong to the original's code.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& o) : persistentCalls(o.persistentCalls) {}
    UiEvent& operator=(const UiEvent& o) {
        persistentCalls = o.persistentCalls;
        listeners_.clear();
        return *this;
    }

    std::vector<PersistentCall> persistentCalls;

    // Returns a token for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({++nextToken_, std::move(fn)});
        return nextToken_;
    }
    void RemoveListener(int token) {
        std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        const auto calls = persistentCalls;
        for (const auto& c : calls) UiMethods::Call(c);
        const auto snapshot = listeners_;
        for (const auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int token;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextToken_ = 0;
};

}  // namespace engine
