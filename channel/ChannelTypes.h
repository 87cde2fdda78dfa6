// Registers the channel components for content.
#pragma once

// SDKManager, OvelCanvas and AndroidManager. Safe to call more than once.
void RegisterChannelTypes();
