#pragma once
// Events: the reference-counted messages of the event pipe. Each has a class
// id (which message), a sub id and a body it writes to and reads from a
// stream.
#include <cstdint>

#include "core/stream/stream.h"
#include "corekit/event_factory_registry.h"
#include "module_base/wellknown.h"

class IEvent : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0x10000008;

  // The class name ("CEventRemoteCall", ...).
  virtual const char* GetName() = 0;
  virtual std::uint32_t GetClsid() = 0;
  virtual std::uint32_t GetSubClsid() = 0;
  // Writes (reads) the body at the stream's position. Returns 0, or the code
  // of the stream_error that stopped it (1 out of range, 2 invalid string,
  // 3 borrowed buffer overflow); other exceptions pass through.
  virtual std::int32_t Save(COStream& out) = 0;
  [[nodiscard]] virtual std::int32_t Load(CIStream& in) = 0;
  // 0 for every event of the module.
  virtual std::uint32_t GetAuxWord() = 0;
  virtual std::uint64_t GetAuxValue() = 0;

 protected:
  ~IEvent() = default;
};

// The base of every event. One made by a factory starts with one reference
// and goes back to its factory's pool when the last one is released. One made
// as a local object (outgoing events) has no factory: its owner destroys it,
// and its last Release leaves it alone.
class CEvent : public IEvent {
 public:
  CEvent() = default;
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;
  virtual ~CEvent();

  // Answers IEvent and IWellknown with the event itself (taking a
  // reference); -1 for any other id.
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return ++count_; }
  // The new count; the release that brings it to 0 hands the event to its
  // factory and returns 0.
  std::int32_t Release() override;
  std::uint32_t GetSubClsid() override { return 0; }
  std::int32_t Save(COStream& out) override;
  std::int32_t Load(CIStream& in) override;
  std::uint32_t GetAuxWord() override { return 0; }
  std::uint64_t GetAuxValue() override { return 0; }

  // Set by the factory right after construction.
  void SetFactory(IEventFactory* factory) { factory_ = factory; }
  IEventFactory* GetFactory() const { return factory_; }
  std::int32_t GetRefCount() const { return count_; }

 protected:
  // The body, which may throw stream_error.
  virtual void SaveBody(COStream& out) = 0;
  virtual void LoadBody(CIStream& in) = 0;

 private:
  IEventFactory* factory_ = nullptr;
  std::int32_t count_ = 1;
};
