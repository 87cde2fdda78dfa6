// Registers the utility components for content.
#pragma once

// TimerManager. Safe to call more than once.
void RegisterUtilTypes();
