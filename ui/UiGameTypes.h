// Registers the UI kit and feedback components, their fields and the methods their buttons call, for content.
#pragma once

// SoundManager, HapticManager, SettingsManager, OldGenericRewardAnimator and the widget kit (Pulse with its curve
// included, so call this after RegisterFlowContentTypes, which registers Pulse's first fields). Safe to call more
// than once.
void RegisterUiGameTypes();
