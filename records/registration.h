#pragma once
// The class descriptions of the shared records, which drive their generic
// stream forms (and the variant and JSON forms of every record). The modules
// that share the records are not here, so this module declares the
// descriptions itself, one block per class beside its records, fields in
// declaration order. The registry skips a class whose name or id is already
// taken: a description another module registered first keeps its list.

// Declares every shared record's description, once per process however
// often and from whichever threads it is called. It runs from the module's
// start-up (_InitZkUIReflection, which also declares FavoriteInfo and
// EquipmentConfigInfo) and from tests and stand-ins, before any stream form
// is used. Then it runs the declarations added below, in the order added.
void g_RegisterSharedRecords();

// Adds the declarations of a library above the records (the game commands'
// descriptions), so that the one call above declares them too; called from
// that library's load-time initialisers. Once the call has run, declare runs
// at once. Declarations never run at the same time as each other.
void g_AddSharedDeclarations(void (*declare)());
