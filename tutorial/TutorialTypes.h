// Registers the tutorial and camera-helper components and their fields, so scenes and templates can author them.
#pragma once

// Tutorial, TutArrow, TutorialABTestEnabler, ViewTarget, FocusOn, CameraPan, CameraPivot, ThesholdScaler,
// CameraArrow. Safe to call more than once.
void RegisterTutorialTypes();
