#pragma once
// The host's environment: a tree of named nodes. The child "CmdLine" of the
// root carries the command line the host was started with.

namespace KOV_CLIENT {

class I_EnvNode {
 public:
  virtual ~I_EnvNode() = default;
  // The child of that name, or null.
  virtual I_EnvNode* GetChild(const char* name) = 0;
};

class I_CmdLineEnv : public I_EnvNode {
 public:
  virtual int GetCount() = 0;
  // Argument index (0 is the program); null outside 0..GetCount()-1.
  virtual const char* GetArg(int index) = 0;
};

}  // namespace KOV_CLIENT
