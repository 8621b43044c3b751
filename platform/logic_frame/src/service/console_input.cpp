/*
 * Gathers typed words on a reader thread and runs them as commands on the thread that calls
 * g_ProcessConsoleCommands. The two meet only in the queue, which lock_ guards. Commands are
 * looked up among the listed ones, then the unlisted; the help text shows the listed ones alone.
 */
#include "module_base/console_input.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <thread>

#include "core/thread/thread_start.h"

namespace KOVTest {
namespace {

constexpr std::uint32_t kReadBytes = 255;
constexpr auto kRest = std::chrono::milliseconds(100);

}  // namespace

// With the marker file present no thread starts and the result is printf's count; otherwise it is
// g_StartThread's result.
std::intptr_t InputCaptureBase::Start() {
  if (std::FILE* marker = std::fopen(kNoConsoleMarker, "r")) {
    std::fclose(marker);
    const int printed = std::printf("no_console.ini found, so no InputCapture\n");
    std::fflush(stdout);
    return printed;
  }
  // Set before the thread starts, because its loop tests the flag at once.
  running_ = true;
  return static_cast<std::intptr_t>(g_StartThread(&InputCaptureBase::ReaderThread, this));
}

void InputCaptureBase::ReaderThread(void* capture) {
  auto* input = static_cast<InputCaptureBase*>(capture);
  // Nothing clears running: the thread reads for the rest of the process.
  while (input->running_) input->ReadOnce();
}

void InputCaptureBase::ReadOnce() {
  std::string word;
  std::cin >> word;
  if (word.empty() || word == " ") return;
  std::lock_guard guard(lock_);
  queue_.push_back(std::move(word));
}

// Replaces whatever is still queued with the words of this line: "reload all" gives "reload" and
// "all". A blank line gives one empty word, which later counts as an unknown command.
void InputCaptureBase::Submit(const char* bytes, std::uint32_t count) {
  const std::string line(bytes, count);
  if (line == " ") return;
  std::istringstream in(line);
  std::vector<std::string> words(1);
  in >> words.front();
  for (std::string word; in >> word;) words.push_back(std::move(word));
  std::lock_guard guard(lock_);
  queue_ = std::move(words);
}

// On true, out holds at least one word, which the callers' words.front() relies on; on false it is
// untouched.
bool InputCaptureBase::TakeCommands(std::vector<std::string>& out) {
  std::lock_guard guard(lock_);
  if (queue_.empty()) return false;
  out = std::move(queue_);
  queue_.clear();
  return true;
}

void InputCaptureWin32::ReadOnce() {
  const std::uint32_t count = os::ReadConsoleBytes(console_, buffer_, kReadBytes);
  if (count > 0) Submit(buffer_, count);
  // Keeps the reader loop from spinning when the console read returns at once.
  std::this_thread::sleep_for(kRest);
}

}  // namespace KOVTest

CConsoleCommandTable& CConsoleCommandTable::Instance() {
  static CConsoleCommandTable table;
  return table;
}

CConsoleCommandTable::~CConsoleCommandTable() { Clear(); }

void CConsoleCommandTable::Clear() {
  // The commands are released from a local map after both tables are emptied, so a release finds
  // no stale entry. Unlisted commands are not released here: the table does not own them.
  auto listed = std::move(listed_);
  listed_.clear();
  unlisted_.clear();
  for (auto& [name, command] : listed) command->Release();
}

// False for a null command or a name already listed; the table has then not taken the command
// over.
bool CConsoleCommandTable::AddListed(IConsoleCommand* command) {
  return command != nullptr && listed_.emplace(command->GetName(), command).second;
}

bool CConsoleCommandTable::AddUnlisted(IConsoleCommand* command) {
  return command != nullptr && unlisted_.emplace(command->GetName(), command).second;
}

int CConsoleCommandTable::RunConsoleCommand(void* argument, const std::vector<std::string>& words) {
  std::string name = words.empty() ? std::string() : words.front();
  // Only the name is lowered, the arguments keep their case. The cast matters, since tolower is
  // undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  IConsoleCommand* command = nullptr;
  // Listed commands come first and hide an unlisted one of the same name.
  for (const auto* map : {&listed_, &unlisted_}) {
    if (auto it = map->find(name); it != map->end()) {
      command = it->second;
      break;
    }
  }
  if (command == nullptr) return console_result::kNotFound;
  return command->Run(argument, words) ? console_result::kDone : console_result::kInvalidOption;
}

std::string CConsoleCommandTable::GetHelpText() const {
  std::string text = "List information about the commands:\n";
  for (const auto& [name, command] : listed_) {
    char line[255];
    // snprintf cuts a longer entry to 254 characters, so the buffer cannot overflow.
    std::snprintf(line, sizeof line, "%s(%s)\t%s\n", command->GetName(), command->GetUsage(),
                  command->GetDescription());
    text += line;
  }
  return text;
}

void g_ProcessConsoleCommands(KOVTest::InputCaptureBase& input, std::vector<std::string>& words, void* argument) {
  if (!input.TakeCommands(words)) return;
  CConsoleCommandTable& table = CConsoleCommandTable::Instance();
  if (words.front() == "help") {
    std::printf("%s\n", table.GetHelpText().c_str());
  } else {
    switch (table.RunConsoleCommand(argument, words)) {
      case console_result::kNotFound: std::printf("%s :  command not found\n", words.front().c_str()); break;
      case console_result::kInvalidOption:
        std::printf("%s : invalid option. Try 'help' for more information. \n", words.front().c_str());
        break;
      default: break;
    }
  }
  // Shows the output at once even when stdout is buffered, as it is when redirected.
  std::fflush(stdout);
}
