// The other client process of the store's tests: a song file store of its
// own and named markers held on command. One command a line on standard
// input, one answer a line on standard output:
//   hold <name>              held | exists | failed
//   release <name>           released | unknown
//   client <module> <user>   first=<0|1> cache=<folder> target=<folder>
//   shutdown                 shut
// It ends at the end of its input, letting go of everything it holds.
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "host/account_record.h"
#include "music/song_file_manager.h"
#include "music/trans_center.h"
#include "os/named_event.h"

int main() {
  KOV_CLIENT::AccountRecord user{};
  KOV_CLIENT::CSongFileManager store;
  std::map<std::string, os::NamedEventHandle> held;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command, name;
    words >> command;
    if (command == "hold" && words >> name) {
      os::NamedEventCreation how = os::NamedEventCreation::kFailed;
      os::NamedEventHandle marker = os::CreateNamedEvent(name.c_str(), &how);
      if (marker != nullptr) held[name] = marker;
      std::cout << (how == os::NamedEventCreation::kCreated  ? "held"
                    : how == os::NamedEventCreation::kExists ? "exists"
                                                             : "failed")
                << std::endl;
    } else if (command == "release" && words >> name) {
      auto it = held.find(name);
      if (it == held.end()) {
        std::cout << "unknown" << std::endl;
        continue;
      }
      os::CloseNamedEvent(it->second);
      held.erase(it);
      std::cout << "released" << std::endl;
    } else if (command == "client" && words >> name >> user.account_id) {
      KOV_CLIENT::CTransCenter::Instance()->SetUserInfo(&user);
      store.SetModuleFolder(name);
      store.Init();
      std::cout << "first=" << store.IsFirstClient() << " cache=" << store.GetCacheFolder()
                << " target=" << store.GetTargetFolder() << std::endl;
    } else if (command == "shutdown") {
      store.Shutdown();
      std::cout << "shut" << std::endl;
    } else {
      std::cout << "unknown command: " << line << std::endl;
    }
  }
  for (auto& [marker_name, marker] : held) os::CloseNamedEvent(marker);
  return 0;
}
