#pragma once
// A per-object directory of interfaces by interface id, through which a
// component answers queries for interfaces other than its own.
#include <cstdint>
#include <map>
#include <vector>

#include "module_base/wellknown.h"

class IInterfaceCenter {
 public:
  // Enters object under interface_id and takes a reference of it; an id
  // already present keeps its object.
  virtual void Register(std::uint32_t interface_id, IWellknown* object) = 0;
  // Removes and returns the object (its reference goes to the caller); null
  // when absent.
  virtual IWellknown* Unregister(std::uint32_t interface_id) = 0;
  // 0 with *out set to the object (no reference taken), or kWellknownFail
  // with out untouched.
  virtual std::int32_t Find(std::uint32_t interface_id, void** out) = 0;

 protected:
  ~IInterfaceCenter() = default;
};

// Lives inside its owner: AddRef answers 1 and Release 0.
class CInterfaceCenter final : public IInterfaceCenter, public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x20000001;

  CInterfaceCenter() = default;
  CInterfaceCenter(const CInterfaceCenter&) = delete;
  CInterfaceCenter& operator=(const CInterfaceCenter&) = delete;
  // Releases every object still entered, once.
  ~CInterfaceCenter();

  // The centre itself for its own id; otherwise what Find answers.
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }

  void Register(std::uint32_t interface_id, IWellknown* object) override;
  IWellknown* Unregister(std::uint32_t interface_id) override;
  std::int32_t Find(std::uint32_t interface_id, void** out) override;

  // The objects entered, in id order.
  std::vector<IWellknown*> Objects() const;

 private:
  std::map<std::uint32_t, IWellknown*> objects_;
};
