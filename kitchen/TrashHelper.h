// The trash prompt: points at the garbage can while the player carries a full load nobody can take.
#pragma once

#include "kitchen/HelperBase.h"

class Stack;

class TrashHelper : public HelperBase {
public:
    engine::Handle<Stack> playerStack;

    // Every bought cooker is full on both its stacks (also true when none is bought).
    bool IsRawStuck() const;
    // No table of the level is free or wants a dish of the load.
    bool IsCookedStuck() const;
    bool IsStuck() const;

    void OnStart() override;
    void OnUpdate() override;
};
