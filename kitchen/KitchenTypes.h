// Content registration of the kitchen's components and of the food catalogue's records.
#pragma once

void RegisterKitchenTypes();
