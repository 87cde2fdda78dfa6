// Registers the level generator's components and their fields, so scenes and templates can author them.
#pragma once

// LevelGenerator and LevelTemplate (the generator's record on each generator template). Safe to call more than once.
void RegisterGeneratorTypes();
