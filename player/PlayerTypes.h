// Content registration of the player folder's components.
#pragma once

void RegisterPlayerTypes();
