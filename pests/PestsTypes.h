// Registers the pest components and their fields, so scenes and templates can author them.
#pragma once

// Mouse, Rock, CheeseTrapManager, CheeseTrap and MouseTrapABManager. Safe to call more than once.
void RegisterPestsTypes();
