// Registers the level-completion and day-cycle components for content.
#pragma once

// LevelCompleteArea, Chain, CompleteLevel, CompleteHelper, DayManager, DayStartUI, DayCompleteUI. Safe to call more than once.
void RegisterCompletionTypes();
