#pragma once
// Registration of the UI data records with the reflection library: every
// record's class, fields and creator, declared once at start-up. The records
// arrive with their families; so far the first half declares the two shared
// records whose lists this module owns (FavoriteInfo, EquipmentConfigInfo).

// The two halves of the declaration list, in this order.
void RegisterUIDataReflectionA();
void RegisterUIDataReflectionB();

// The module's export: declares the shared records (g_RegisterSharedRecords),
// then runs both halves, and returns 0. A second call changes nothing.
extern "C" int _InitZkUIReflection();
