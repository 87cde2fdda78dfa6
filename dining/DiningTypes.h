// Registers the dining-room components and their fields, so scenes and templates can author them.
#pragma once

// TablePool, Table, TableVIP, the seat layouts, Customer, CustomerManager, Emoji, Waiter. Safe to call more than once.
void RegisterDiningTypes();
