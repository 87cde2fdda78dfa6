// The animator: parameters, layer weights, speed and one state machine per layer; the front-end turns the current
// states into poses.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/view/AnimatorController.h"

namespace engine {

class Transform;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Advanced once a frame after tweens (ViewSystem). Each layer, in index order, first advances its state's time by
// dt × speed × state speed, then takes at most one transition: any-state transitions first, then the current
// state's own, each in authored order. A trigger stays set until a transition that tests it fires (which resets it)
// or ResetTrigger; a trigger that no transition can take yet waits. Transitions are immediate (no cross-fade).
class Animator : public Component {
public:
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // A new controller (also one set by content) resets parameters to its defaults and every layer to its default
    // state and weight before the next call. A controller that does not validate logs an error and counts as none.
    void SetController(std::shared_ptr<const AnimatorController> controller) { controller_ = std::move(controller); }
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    bool hasController() const { return Ready(); }

    // A name the controller does not declare, or one of another type, logs a warning (once per name) and is ignored.
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    // Also reads whether a trigger is set.
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    int layerCount() const {
        Ready();
        return static_cast<int>(layers_.size());
    }
    int GetLayerIndex(const std::string& layerName) const;  // -1 when absent
    // Weights are clamped to 0..1; the base layer always weighs 1. A bad index logs a warning.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to the state at once. layer -1: the first layer that has it. An unknown state logs a warning.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    const std::string& GetCurrentStateName(int layer = 0) const;
    // Time in the state divided by its length; keeps growing past 1 (a looping state is in its second pass).
    float GetCurrentStateNormalizedTime(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const;

    // The bone for a role ("Hips", "Head"...): from a SkinnedBody on this object or below, else the descendant of
    // that name. Null when absent.
    Transform* GetBoneTransform(std::string_view role) const;

    // One step of the machine; the view system calls it with the frame's dt (public for tools and tests).
    void Evaluate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;  // index into the layer's states
        float time = 0;  // seconds in the state (already scaled by speeds)
        float weight = 1;
    };
    int Param(const std::string& name, AnimatorParameterType a, AnimatorParameterType b, const char* op) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool TryTransition(size_t layer, const AnimatorTransition& t);
    void Warn(const std::string& key, const std::string& message) const;
    // Takes in a changed controller; true when there is a usable one.
    bool Ready() const;

    friend void RegisterViewTypes();
    std::shared_ptr<const AnimatorController> controller_;
    // State derived from the controller, rebuilt when it changes (hence mutable: getters notice the change too).
    mutable std::weak_ptr<const AnimatorController> applied_;
    mutable bool usable_ = false;
    mutable std::vector<Value> values_;
    mutable std::vector<LayerState> layers_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
