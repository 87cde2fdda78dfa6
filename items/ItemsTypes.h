// Registers the item components and their fields, so scenes and templates can author them.
#pragma once

#include "engine/content/FieldCodec.h"
#include "items/FoodType.h"
#include "items/ItemPool.h"
#include "items/StackItem.h"

// StackItem, Stack, SingleStack, StackCount, ItemPool, ItemsCount, ItemCount. Safe to call more than once.
void RegisterItemsTypes();

// Enumeration names as content writes them ("Cooked", "ChocolateCake").
const engine::EnumNames<StackItem::ItemType>& ItemTypeNames();
const engine::EnumNames<FoodType>& FoodTypeNames();
const engine::EnumNames<ItemPool::PoolType>& PoolTypeNames();
