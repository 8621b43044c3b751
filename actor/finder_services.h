#pragma once
// FinderServices: the three objects the item resource finders are created
// with, kept for the whole process. Whichever finder's Instance creates its
// instance stores them (a later Instance call leaves them); every finder
// operation and ActionScriptHelper::startScript read them at the time of the
// call. Nothing here is owned: the host and the logged-in player keep them
// alive for the process. Frame thread only.
//
// The least form the action scripts need; the finders fill it.
class IResourceNameTable;  // resource name to file name (host/resource_name_table.h)
class IWellknown;

namespace KOV_CLIENT {

class IEngineObject;  // the host's engine object (host/host_ui.h)

struct FinderServices {
  IResourceNameTable* nameTable = nullptr;
  // The player object: 26372 the item player, 32001 the action library (the
  // action data source), each asked for one operation and released.
  IWellknown* player = nullptr;
  IEngineObject* engine = nullptr;
};

void SetFinderServices(const FinderServices& services);
const FinderServices& GetFinderServices();

}  // namespace KOV_CLIENT
