// An animator controller asset: parameters, layers and a small state machine per layer, shared by animators.
#pragma once

#include <string>
#include <vector>

namespace engine {

template <class T>
class FieldList;  // engine/content/FieldList.h: the content fields, registered in ViewTypes.cpp

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Fields(FieldList<AnimatorParameter>& f);
};

// If / IfNot test a bool or trigger; Greater, Less, Equals and NotEqual compare an int or float with `threshold`.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    static void Fields(FieldList<AnimatorCondition>& f);
};

// An empty `from` is a transition from any state of the layer.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of `from` at which the transition may fire
    bool canTransitionToSelf = false;  // any-state transitions only
    static void Fields(FieldList<AnimatorTransition>& f);
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one pass at speed 1
    float speed = 1;
    bool loop = true;
    static void Fields(FieldList<AnimatorState>& f);
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;  // the base layer (index 0) is always weighted 1
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in order, any-state ones first

    const AnimatorState* FindState(const std::string& stateName) const {
        for (const auto& s : states)
            if (s.name == stateName) return &s;
        return nullptr;
    }
    static void Fields(FieldList<AnimatorLayer>& f);
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(const std::string& parameterName) const {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == parameterName) return static_cast<int>(i);
        return -1;
    }
    // Empty when the controller is consistent; otherwise what is wrong (unknown states or parameters, conditions
    // that do not fit the parameter's type, a transition that could fire every frame).
    std::string Validate() const;
};

}  // namespace engine
