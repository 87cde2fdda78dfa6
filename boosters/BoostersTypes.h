// Registers the booster components and their fields, so scenes and templates can author them.
#pragma once

// BoosterManager, BoosterHolder, every booster kind, BoosterTimerUI, BoostButton, BoosterCam, NewBoostersABManager,
// RVUIManager, and the button methods of the offer panel and the double-earnings button. Safe to call more than once.
void RegisterBoostersTypes();
