/*
 * Implements the root command, whose two fields the derived commands carry along, and keeps a
 * per-thread count of failed field reads. Field reads and writes go through the templates of
 * field_stream.h, with GameCommandBase as the static type. Derived classes replace them through
 * GameCommandImpl, but their named form still starts with the one written here.
 */
#include "game_command/game_command.h"

#include "core/log/log.h"

namespace KOV_CLIENT {

namespace {
thread_local std::uint32_t g_failed_field_reads = 0;
}  // namespace

void LogFieldReadError(const char* class_name) {
  ++g_failed_field_reads;
  g_Log<LogCat::SystemLog, LogLevel::error>("input ERROR", class_name);
}

// The count is never reset here, so compare it before and after a read: 3, then 4, means one
// failure in between.
std::uint32_t FailedFieldReads() { return g_failed_field_reads; }

int GameCommandBase::GetCommandId() const { return CommandInfo<GameCommandBase>::id; }
std::string GameCommandBase::GetCommandName() const { return CommandInfo<GameCommandBase>::name; }

// The command must have been created with new, and no pointer to it may be used afterwards.
void GameCommandBase::Release() { delete this; }

void GameCommandBase::WriteFields(COStream& out) const { WriteReflectedFields(out, *this); }
void GameCommandBase::ReadFields(CIStream& in) { ReadFieldsLogged(in, *this); }

void GameCommandBase::WriteCompact(COStream&) const {}
void GameCommandBase::ReadCompact(CIStream&) {}

PlayerId GameCommandBase::GetPlayerId() const { return m_player_id; }
PlayerId GameCommandBase::GetCommandPlayerId() const { return m_player_id; }
void GameCommandBase::SetPlayerId(PlayerId player_id) { m_player_id = player_id; }

I_GameCommand* GameCommandBase::Clone() const {
  // Creates exactly a GameCommandBase; without GameCommandImpl's override a derived command would
  // lose its own fields here.
  auto* copy = new GameCommandBase();
  *copy = *this;
  return copy;
}

bool GameCommandBase::WriteToVariant(variant& root) const {
  // GetCommandId is virtual, so a derived command writes its own id although this body belongs to
  // the base.
  variant_form::Scalar<int>().Write(root, "CommandId", GetCommandId());
  variant_form::Scalar<PlayerId>().Write(root, "PlayerId", GetCommandPlayerId());
  return true;
}

bool GameCommandBase::ReadFromVariant(variant& root) {
  using namespace variant_form;
  return Keys<GameCommandBase>(Key("PlayerId", &GameCommandBase::m_player_id)).ReadFrom(root, *this);
}

}  // namespace KOV_CLIENT
