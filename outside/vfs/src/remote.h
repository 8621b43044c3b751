#pragma once
// Where downloads come from: the server set with SetDownloadServer, else the
// one KOV_VFS_SERVER and KOV_VFS_SERVER_CA name, else a server of this
// process over the remote folder, started when first needed. Its index is
// fetched once per server.
#include <string>

#include "download_index.h"

namespace VFS {

struct RemoteServer {
  std::string base_url;  // "https://host:port", no trailing '/'
  std::string ca_pem;    // the one certificate trusted
  std::string error;     // why there is none, or ""
};

const RemoteServer& CurrentServer();
// Empty (with an error line, once) when the server cannot be reached, is
// not trusted or answers no index.
const DownloadIndex& CurrentIndex();
// The next use resolves the server again; the server of this process stops.
void ForgetServer();

}  // namespace VFS
