#pragma once
// The factories of remote-call stubs, by factory id. A missing id is an error
// logged with the current application's id.
#include <cstdint>
#include <map>

// Made by the code that owns the stubbed operations; the arguments and the
// stub are that code's own.
class IStubFactory {
 public:
  virtual std::int32_t CreateStub(void* first, void* second) = 0;
  virtual void RecycleStub(void* stub) = 0;
  virtual std::uint32_t GetId() = 0;

 protected:
  ~IStubFactory() = default;
};

class IStubFactoryManager {
 public:
  // Enters factory under its GetId; an id already present keeps its factory.
  virtual void RegisterFactory(IStubFactory* factory) = 0;
  // null after "get stub factory error, id: <id> curr app: <own id>" (critical).
  virtual IStubFactory* GetFactory(std::uint32_t id) = 0;
  // The factory's answer; -1 after "create stub error, id: ..." for an unknown id.
  virtual std::int32_t CreateStub(std::uint32_t id, void* first, void* second) = 0;
  // Nothing but "recycle stub error, id: ..." for an unknown id.
  virtual void RecycleStub(std::uint32_t id, void* stub) = 0;
  virtual ~IStubFactoryManager() = default;
};

// Embedded in the application; it does not own the factories.
class CStubFactoryManager final : public IStubFactoryManager {
 public:
  void RegisterFactory(IStubFactory* factory) override;
  IStubFactory* GetFactory(std::uint32_t id) override;
  std::int32_t CreateStub(std::uint32_t id, void* first, void* second) override;
  void RecycleStub(std::uint32_t id, void* stub) override;

 private:
  IStubFactory* Find(std::uint32_t id, const char* error);

  std::map<std::uint32_t, IStubFactory*> factories_;
};
