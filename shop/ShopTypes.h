// Content registration of the shop's components and the methods their buttons bind.
#pragma once

void RegisterShopTypes();
