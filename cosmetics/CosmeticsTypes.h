// Content registration of the cosmetics folder's components.
#pragma once

void RegisterCosmeticsTypes();
