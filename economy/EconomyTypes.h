// Content registration of the economy's components.
#pragma once

void RegisterEconomyTypes();
