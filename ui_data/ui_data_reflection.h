#pragma once
// Registration of the UI data records with the reflection library: every
// record's class, fields and creator, declared once at start-up. A class
// already registered by name, or whose id another name holds (logged), is
// skipped with its fields and creator, so a second call changes nothing.

// The two halves of the declaration list, in this order: ComplexInfo, the
// widget and bag records with the shared FavoriteInfo and
// EquipmentConfigInfo, the task, activity and photo records; then the shop,
// room, social, pet and home records.
void RegisterUIDataReflectionA();
void RegisterUIDataReflectionB();

// The module's export: declares the shared records (g_RegisterSharedRecords),
// then runs both halves, and returns 0.
extern "C" int _InitZkUIReflection();
