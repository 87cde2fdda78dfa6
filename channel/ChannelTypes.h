// Registers the channel components for content.
#pragma once

// The ad service, the overlay kinds, the exit popup and the developer tools. Safe to call more than once.
void RegisterChannelTypes();
