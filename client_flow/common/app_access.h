#pragma once
// The flow's reach into the registry's active application: its components
// by number and the pipe of its event pipe with that pipe's router. Each is
// null while there is no application (or no such part).
class CPipeAppBase;
class IComponentClient;
class IPipeRouter;

namespace KOV_CLIENT {

// The application's component client of a type (51 queue, 52 login, 53,
// 153, 156 global community).
IComponentClient* AppComponent(int type);
IComponentClient* AppLoginComponent();
CPipeAppBase* AppPipe();
IPipeRouter* AppPipeRouter();

}  // namespace KOV_CLIENT
