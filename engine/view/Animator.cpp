// Animator parameters, layers and state machine steps.
#include "engine/view/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/SkinnedBody.h"
#include "engine/view/ViewSystem.h"

namespace engine {

namespace {
// Runs one state machine per layer from a shared controller that is only read here; parameter
// values and the state, time and weight of the layers live in each Animator. Public calls that use
// this data first go through Ready, directly or by way of Param or layerCount, and Ready rebuilds
// it when the controller has changed. Setters only store values; Evaluate later advances the
// layers and tests transitions against them. The layers share one set of values, so a trigger used
// up by one layer is already clear for the layers after it.
const std::string kNoState;

int StateIndex(const AnimatorLayer& L, const std::string& name) {
    for (size_t i = 0; i < L.states.size(); ++i)
        if (L.states[i].name == name) return static_cast<int>(i);
    return -1;
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}
}  // namespace

void Animator::OnEnable() { world().GetSystem<ViewSystem>().animatorList().Add(this); }
void Animator::OnDisable() {
    // The lookup may give null, so disabling also works when the world has no ViewSystem to leave.
    if (auto* vs = world().FindSystem<ViewSystem>()) vs->animatorList().Remove(this);
}

// Index i in values_ and in layers_ stands for parameter i and layer i of the controller, so both
// are rebuilt together whenever the controller differs from the one last applied.
bool Animator::Ready() const {
    // The weak pointer also tells a freed controller from a new one that took its address.
    const bool same = controller_ ? (!applied_.expired() && applied_.lock() == controller_) : applied_.expired();
    // With no controller, an expired weak pointer means either that none was ever applied or that
    // the last one has been freed. In the second case usable_ is still true, and the old data must
    // be dropped below.
    if (same && (controller_ || !usable_)) return usable_;
    // Recorded before validation, so a rejected controller is not validated and logged again on
    // each call.
    applied_ = controller_;
    usable_ = false;
    values_.clear();
    layers_.clear();
    warned_.clear();
    if (!controller_) return false;
    const std::string why = controller_->Validate();
    if (!why.empty()) {
        Log::Error("Animator on '" + name() + "': controller '" + controller_->name + "' is unusable: " + why);
        return false;
    }
    for (const auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (size_t i = 0; i < controller_->layers.size(); ++i) {
        const AnimatorLayer& L = controller_->layers[i];
        LayerState s;
        s.state = L.defaultState.empty() ? (L.states.empty() ? -1 : 0) : StateIndex(L, L.defaultState);
        s.weight = i == 0 ? 1.0f : Mathf::Clamp01(L.defaultWeight);
        layers_.push_back(s);
    }
    usable_ = true;
    return true;
}

void Animator::Warn(const std::string& key, const std::string& message) const {
    // insert reports true only for a new key, which limits each key to one warning until Ready
    // clears the set for another controller.
    if (warned_.insert(key).second) Log::Warning("Animator on '" + name() + "': " + message);
}

// Returns the parameter's index in values_, or -1 after a warning. Two types are accepted so that
// GetBool can read both bools and triggers; the other callers pass the same type twice. Both
// warnings about a parameter use its name as key, so a second kind of misuse of that name stays
// silent.
int Animator::Param(const std::string& pname, AnimatorParameterType a, AnimatorParameterType b, const char* op) const {
    if (!Ready()) {
        Warn("", "no usable controller; parameters are ignored");
        return -1;
    }
    int i = controller_->FindParameter(pname);
    if (i < 0) {
        Warn(pname, std::string(op) + ": no parameter '" + pname + "'");
        return -1;
    }
    AnimatorParameterType t = controller_->parameters[static_cast<size_t>(i)].type;
    if (t != a && t != b) {
        Warn(pname, std::string(op) + ": '" + pname + "' is " + TypeName(t));
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& n, float v) {
    int i = Param(n, AnimatorParameterType::Float, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) values_[static_cast<size_t>(i)].f = v;
}
void Animator::SetInteger(const std::string& n, int v) {
    int i = Param(n, AnimatorParameterType::Int, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) values_[static_cast<size_t>(i)].i = v;
}
void Animator::SetBool(const std::string& n, bool v) {
    int i = Param(n, AnimatorParameterType::Bool, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) values_[static_cast<size_t>(i)].b = v;
}
void Animator::SetTrigger(const std::string& n) {
    int i = Param(n, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger, "SetTrigger");
    // Triggers share the bool slot, which is why GetBool and the If and IfNot conditions need no
    // special case for them.
    if (i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    int i = Param(n, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values_[static_cast<size_t>(i)].b = false;
}
float Animator::GetFloat(const std::string& n) const {
    int i = Param(n, AnimatorParameterType::Float, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(const std::string& n) const {
    int i = Param(n, AnimatorParameterType::Int, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(const std::string& n) const {
    int i = Param(n, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, "GetBool");
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
bool Animator::HasParameter(const std::string& n) const { return Ready() && controller_->FindParameter(n) >= 0; }

int Animator::GetLayerIndex(const std::string& layerName) const {
    if (!Ready()) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    // layerCount runs Ready, so a newly assigned controller is taken in before layers_ is indexed.
    if (layer < 0 || layer >= layerCount()) {
        Warn("layer" + std::to_string(layer), "no layer " + std::to_string(layer));
        return 0;
    }
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Warn("layer" + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    // The base layer's weight stays 1, and a NaN or infinite weight leaves the old value in place.
    if (layer == 0 || !std::isfinite(weight)) return;
    layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// A negative layer searches all layers and stops at the first that has the state; otherwise only
// the given layer is tried. Weights, parameters and pending triggers are left as they are.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!Ready()) {
        Warn("", "no usable controller; Play is ignored");
        return;
    }
    for (size_t li = 0; li < layers_.size(); ++li) {
        if (layer >= 0 && static_cast<size_t>(layer) != li) continue;
        const AnimatorLayer& L = controller_->layers[li];
        int s = StateIndex(L, state);
        if (s < 0) continue;
        layers_[li].state = s;
        // Layer time is kept in seconds, so the normalized time is scaled by the length: 0.5 in a
        // 2 s state starts at 1 s.
        layers_[li].time = normalizedTime * L.states[static_cast<size_t>(s)].length;
        return;
    }
    Warn("play:" + state, "Play: no state '" + state + "'" + (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    // The result is a reference, so the fallback has to be an object that outlives the call. A
    // returned state name belongs to the controller and lives only as long as it does.
    if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return kNoState;
    return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)].name;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return 0;
    const LayerState& s = layers_[static_cast<size_t>(layer)];
    // Validate rejects lengths that are not above 0, so this never divides by zero. 2.5 s in a 2 s
    // state gives 1.25.
    return s.time / controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s.state)].length;
}

bool Animator::IsInState(const std::string& state, int layer) const {
    // The state is checked before the names are compared, so a layer without a state cannot match
    // the fallback name.
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].state >= 0 &&
           GetCurrentStateName(layer) == state;
}

Transform* Animator::GetBoneTransform(std::string_view role) const {
    // Once a SkinnedBody is found its answer is final, even when it is null; the search by name is
    // for objects without one.
    if (auto* body = sceneObject().GetComponentInChildren<SkinnedBody>(true)) return body->GetBone(role);
    // Depth-first search over the descendants; this object itself is not tested. Children are
    // pushed in reverse so that they are popped in their own order and the first match in
    // hierarchy order wins.
    std::vector<Transform*> stack(transform().children().rbegin(), transform().children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->sceneObject().name() == role) return t;
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    int i = controller_->FindParameter(c.parameter);
    if (i < 0) return false;
    const Value& v = values_[static_cast<size_t>(i)];
    const AnimatorParameterType t = controller_->parameters[static_cast<size_t>(i)].type;
    // Only the number comparisons use x. Ints are compared as floats because the threshold is a
    // float.
    const float x = t == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::If: return v.b;
        case ConditionMode::IfNot: return !v.b;
        case ConditionMode::Greater: return x > c.threshold;
        case ConditionMode::Less: return x < c.threshold;
        case ConditionMode::Equals: return x == c.threshold;
        case ConditionMode::NotEqual: return x != c.threshold;
    }
    return false;
}

// Fires the transition only if the exit time has been reached and every condition holds. An exit
// time of 0.75 in a 2 s state holds it back until 1.5 s.
bool Animator::TryTransition(size_t li, const AnimatorTransition& t) {
    const AnimatorLayer& L = controller_->layers[li];
    LayerState& ls = layers_[li];
    if (t.hasExitTime && GetCurrentStateNormalizedTime(static_cast<int>(li)) < t.exitTime) return false;
    for (const auto& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    // Triggers are reset only after all conditions have passed; resetting them while testing would
    // lose a trigger to a transition that then fails. The index needs no check, since
    // ConditionHolds is false for an unknown parameter.
    for (const auto& c : t.conditions) {
        int i = controller_->FindParameter(c.parameter);
        if (controller_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(i)].b = false;
    }
    ls.state = StateIndex(L, t.to);
    // The new state starts at 0; time by which the old state overran its exit time is not carried
    // over.
    ls.time = 0;
    return true;
}

void Animator::Evaluate(float dt) {
    if (!Ready()) return;
    for (size_t li = 0; li < layers_.size(); ++li) {
        LayerState& ls = layers_[li];
        if (ls.state < 0) continue;
        const AnimatorLayer& L = controller_->layers[li];
        // A dt of 0.1 with animator speed 2 and state speed 0.5 adds 0.1 s. Time moves before the
        // tests, so an exit time reached in this step can fire in it.
        ls.time += dt * speed * L.states[static_cast<size_t>(ls.state)].speed;
        const std::string& current = L.states[static_cast<size_t>(ls.state)].name;
        bool moved = false;
        for (const auto& t : L.transitions) {
            // Without the self check, an any-state transition whose bool stays true would restart
            // its own target on every step.
            if (!t.from.empty() || (t.to == current && !t.canTransitionToSelf)) continue;
            if ((moved = TryTransition(li, t))) break;
        }
        // One transition per layer and step: the new state's own transitions wait for the next
        // Evaluate.
        if (moved) continue;
        for (const auto& t : L.transitions)
            if (t.from == current && TryTransition(li, t)) break;
    }
}

}  // namespace engine
