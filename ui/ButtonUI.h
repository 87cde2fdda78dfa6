// A button that squashes while pressed and springs back on release (curves, one step per frame), carries a glare
// sweeping across it every two seconds, and dims when disabled.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "dining/AnimationCurve.h"
#include "ui/RoutineSlot.h"

class ButtonUI : public engine::Component {
public:
    bool glareEnabled = false;
    engine::Handle<engine::SceneObject> glare;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Image> buttonFront;
    // At rest (1 throughout) until the scene shapes them.
    AnimationCurve pressCurve{{{0, 1}, {1, 1}}};
    AnimationCurve releaseCurve{{{0, 1}, {1, 1}}};
    engine::Vector2 size;
    engine::Vector3 startingScale{1, 1, 1};
    bool glareShowing = false;

    static constexpr int GlareFrames = 40;
    static constexpr float GlarePause = 2.0f;
    static constexpr float DimAlpha = 0.7f;

    // Bound to the engine button's press and release when created (not to be bound again in content).
    void Pressed();
    void Released();
    void ShowGlare();
    void HideGlare();
    void EnableGlare();
    void DisableGlare();
    void SetButtonText(std::string text);
    void SetButtonColor(engine::Color color);
    void Enable();
    void Disable(bool dim);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ButtonEnabled() const;
    void SetAlphas(float a);
    engine::Routine GlareRoutine();
    engine::Routine ScaleRoutine(const AnimationCurve& curve, int steps, float stepTime);
    RoutineSlot press_;
    RoutineSlot release_;
    RoutineSlot glareRoutine_;
};
