#pragma once
// Game commands: the messages of a running match. The in-round module and
// the host's network layer, outside this module, call these operations by
// position, so the declaration order of the virtual operations is binding.
// Commands are plain values: copies are deep, and an object obtained from a
// creator, Clone or a command event belongs to the caller, who ends it with
// Release.
#include <cstdint>
#include <memory>
#include <string>

#include "core/generic_id.h"
#include "core/released.h"
#include "core/stream/stream.h"
#include "game_command/command_pool.h"
#include "game_command/command_table.h"
#include "game_command/field_stream.h"
#include "game_command/variant_form.h"

class IEvent;

namespace KOV_CLIENT {

class GLEvent_GameCommand;

// A player's id.
using PlayerId = TGenericID<long long, 2>;

// The interface of every command (slots 0 to 16).
class I_GameCommand {
 public:
  virtual ~I_GameCommand() = default;
  // The class's command id and "CMD_" name; constant per class.
  virtual int GetCommandId() const = 0;
  virtual std::string GetCommandName() const = 0;
  // Ends the command.
  virtual void Release() = 0;
  // The command written into a new command event (transform, mode and
  // parameter are the caller's, handed through); the event is the caller's.
  virtual GLEvent_GameCommand* WriteToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter) = 0;
  // The command read back from a command event; false when it is none.
  [[nodiscard]] virtual bool ReadFromEvent(IEvent* event, bool transform, std::uint32_t mode,
                                           std::uint32_t parameter) = 0;
  // The field stream: the class's reflected fields, then each base's, each
  // by its codec. Writing lets errors pass; reading never throws: it logs
  // "input ERROR" and the class name, and keeps what it had read.
  virtual void WriteFields(COStream& out) const = 0;
  virtual void ReadFields(CIStream& in) = 0;
  // The compact form of the note and bar results; others have none.
  virtual void WriteCompact(COStream& out) const = 0;
  virtual void ReadCompact(CIStream& in) = 0;
  // The player the command concerns (two getters of one value).
  virtual PlayerId GetPlayerId() const = 0;
  virtual PlayerId GetCommandPlayerId() const = 0;
  virtual void SetPlayerId(PlayerId player_id) = 0;
  // What the in-round module asks about delivery; nothing here reads them.
  virtual bool IsNeedToNet() const { return true; }
  virtual bool IsNeedToLocal() const { return true; }
  virtual bool IsSpecialCommand() const { return false; }
  // A new command of the receiver's own class with equal fields.
  virtual I_GameCommand* Clone() const = 0;
};

// A command released with its owner (unless released from it first).
using OwnedCommand = Released<I_GameCommand>;

// The concrete base, itself command 0 "CMD_Null" (slots 0 to 20).
class GameCommandBase : public I_GameCommand {
 public:
  KOV_POOLED_COMMAND(GameCommandBase)

  int GetCommandId() const override;
  std::string GetCommandName() const override;
  // Deletes the command through its virtual destructor (its block goes back
  // to its class's pool).
  void Release() override;
  // A new command event holding the field stream, sent through
  // OnSendTransform (command_event.cpp); null when no event could be made.
  GLEvent_GameCommand* WriteToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter) override;
  // The field stream read from a command event of this command's id, after
  // OnReceiveTransform; false, nothing changed, for any other event.
  bool ReadFromEvent(IEvent* event, bool transform, std::uint32_t mode, std::uint32_t parameter) override;
  void WriteFields(COStream& out) const override;
  void ReadFields(CIStream& in) override;
  // No compact form: nothing written or read.
  void WriteCompact(COStream& out) const override;
  void ReadCompact(CIStream& in) override;
  PlayerId GetPlayerId() const override;
  PlayerId GetCommandPlayerId() const override;
  void SetPlayerId(PlayerId player_id) override;
  I_GameCommand* Clone() const override;

  // Slots 17 and 18: the named-field variant form (variant_form.h). Writing
  // appends "CommandId" and "PlayerId" to root (a compound); reading sets
  // the player id from "PlayerId" (0 when it is missing or unreadable) and
  // never reads "CommandId", a command's id being its class's. Both answer
  // true, also for a root that takes no children.
  virtual bool WriteToVariant(variant& root) const;
  [[nodiscard]] virtual bool ReadFromVariant(variant& root);
  // Slots 19 and 20: the body transform (body_transform.cpp). Sending with
  // transform on transforms a plain body by mode (1 to 5; other modes leave
  // it) and marks it transformed; receiving with transform on turns a
  // transformed body back and marks it plain. Otherwise nothing changes.
  virtual void OnSendTransform(bool transform, std::uint32_t mode, std::uint32_t parameter, GLEvent_GameCommand* event);
  virtual void OnReceiveTransform(bool transform, std::uint32_t mode, std::uint32_t parameter,
                                  GLEvent_GameCommand* event);

  // The fields (the interface has none to compare).
  bool operator==(const GameCommandBase& other) const {
    return m_player_id == other.m_player_id && m_extra_value == other.m_extra_value;
  }

  PlayerId m_player_id;
  // Copied with the command; its low 24 bits travel in the compact forms.
  std::int32_t m_extra_value = 0;

 protected:
  // event as a command event of this command's id; null, logging a
  // mismatched id, for any other.
  GLEvent_GameCommand* CommandEventFor(IEvent* event) const;
  // A new command event of this command's id whose body write(stream)
  // fills, sent through OnSendTransform (command_event.h); null when no
  // event could be made. What write throws passes out, the event released.
  template <class Write>
  GLEvent_GameCommand* EncodeToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter, Write&& write);
};

// What every command class but the base has of its row (CommandInfo<T>):
// its id and name, its field stream through its own description, its
// named-field form through its own key table, and Clone.
// A class derives from GameCommandImpl<itself, its base in the tree>.
template <class T, class Base>
class GameCommandImpl : public Base {
 public:
  KOV_POOLED_COMMAND(T)

  int GetCommandId() const override { return CommandInfo<T>::id; }
  std::string GetCommandName() const override { return CommandInfo<T>::name; }
  void WriteFields(COStream& out) const override { WriteReflectedFields(out, Self()); }
  void ReadFields(CIStream& in) override { ReadFieldsLogged(in, static_cast<T&>(*this)); }
  // The base's form, then the keys of T's own VariantKeys() when it has one.
  // Reading answers false only when the table finds a required key missing.
  bool WriteToVariant(variant& root) const override {
    if (!Base::WriteToVariant(root)) return false;
    if constexpr (variant_form::HasOwnKeys<T>) T::VariantKeys().WriteInto(root, Self());
    return true;
  }
  bool ReadFromVariant(variant& root) override {
    if (!Base::ReadFromVariant(root)) return false;
    if constexpr (variant_form::HasOwnKeys<T>) return T::VariantKeys().ReadFrom(root, static_cast<T&>(*this));
    return true;
  }
  I_GameCommand* Clone() const override {
    T* copy = new T();
    *copy = Self();
    return copy;
  }

  bool operator==(const GameCommandImpl&) const = default;

 private:
  const T& Self() const { return static_cast<const T&>(*this); }
};

}  // namespace KOV_CLIENT
