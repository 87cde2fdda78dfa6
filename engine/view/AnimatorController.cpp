// Consistency checks for animator controllers, run when one is loaded or assigned.
#include "engine/view/AnimatorController.h"

namespace engine {

// Walks each layer's states and transitions and gathers every problem into one string, so a single
// load or assignment reports them all. Animator relies on an empty result: it then divides by
// state lengths and uses the looked-up target states as indices without checking them again.
std::string AnimatorController::Validate() const {
    std::string err;
    auto add = [&](const std::string& s) {
        // Separates problems with a semicolon, with none before the first.
        if (!err.empty()) err += "; ";
        err += s;
    };
    for (size_t li = 0; li < layers.size(); ++li) {
        const AnimatorLayer& L = layers[li];
        const std::string where = "layer '" + L.name + "'";
        if (L.states.empty()) add(where + " has no states");
        if (!L.defaultState.empty() && !L.FindState(L.defaultState))
            add(where + ": default state '" + L.defaultState + "' does not exist");
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // lengths.
        for (const auto& s : L.states)
            if (!(s.length > 0)) add(where + ": state '" + s.name + "' needs a length above 0");
        for (const auto& t : L.transitions) {
            const std::string tw = where + ": transition '" + (t.from.empty() ? "Any" : t.from) + "' -> '" + t.to + "'";
            if (!t.from.empty() && !L.FindState(t.from)) add(tw + " starts at an unknown state");
            if (!L.FindState(t.to)) add(tw + " leads to an unknown state");
            // Such a transition would pass its tests on every step.
            if (t.conditions.empty() && !t.hasExitTime) add(tw + " has neither a condition nor an exit time");
            for (const auto& c : t.conditions) {
                int p = FindParameter(c.parameter);
                if (p < 0) {
                    add(tw + " tests unknown parameter '" + c.parameter + "'");
                    // The type check below indexes parameters with p, which is -1 here.
                    continue;
                }
                const bool boolish = parameters[p].type == AnimatorParameterType::Bool ||
                                     parameters[p].type == AnimatorParameterType::Trigger;
                const bool boolMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
                // Fails in both directions: Greater on a bool is reported, and so is If on a
                // float.
                if (boolish != boolMode) add(tw + ": condition on '" + c.parameter + "' does not fit its type");
            }
        }
    }
    return err;
}

}  // namespace engine
