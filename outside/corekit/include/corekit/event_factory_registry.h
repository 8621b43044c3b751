#pragma once
// The process-wide registry of event factories, by class id. Events and their
// factories are the module's; the registry only keeps the factories and asks
// them for events.
#include <cstdint>

class IEvent;

// The pooled factory of one event class.
class IEventFactory {
 public:
  virtual const char* GetName() = 0;
  // A new event with one reference.
  virtual IEvent* Create() = 0;
  // Takes back an event of this factory whose last reference was released.
  virtual void Destroy(IEvent* event) = 0;
  // Logs the events handed out and not yet destroyed, when there are any.
  virtual void ReportLeaks() = 0;
  // Destroys the factory.
  virtual void Release() = 0;

 protected:
  ~IEventFactory() = default;
};

class IEventFactoryRegistry {
 public:
  // Keeps factory under class_id, taking it over. Returns 0; 1 when the class
  // id is taken or not below 256, in which case factory is released at once
  // (the first factory of a class stays for the process's life).
  virtual int RegisterFactory(std::uint32_t class_id, IEventFactory* factory) = 0;
  // A new event with one reference, for the caller to release; null when no
  // factory has class_id.
  virtual IEvent* CreateEvent(std::uint32_t class_id) = 0;
  // The owner of the event pipe is going away: every factory reports its
  // leaks. The factories stay registered.
  virtual void Shutdown() = 0;

 protected:
  ~IEventFactoryRegistry() = default;
};
