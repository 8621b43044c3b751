#pragma once
// Text commands typed on the process's console: a reader thread splits each
// line into words and queues them; the frame thread takes them and runs the
// first word's command from the process's command table. The system
// registers no command, so only "help" answers; nothing typed can run
// anything that is not in the table.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "os/console.h"

// The marker file in the working directory that keeps the reader from starting.
inline constexpr const char* kNoConsoleMarker = "no_console.ini";

namespace KOVTest {

class InputCaptureBase {
 public:
  InputCaptureBase() = default;
  InputCaptureBase(const InputCaptureBase&) = delete;
  InputCaptureBase& operator=(const InputCaptureBase&) = delete;
  virtual ~InputCaptureBase() = default;

  // Starts the reader thread, which calls ReadOnce for the rest of the
  // process, unless the marker file exists: then prints "no_console.ini
  // found, so no InputCapture" and a line end and starts nothing. The
  // thread's handle, or what the print returned.
  virtual std::intptr_t Start();
  // One read of input, queued: here one whitespace-delimited word of the
  // standard input stream, unless it is empty or a single blank.
  virtual void ReadOnce();

  // The line's count bytes, split into whitespace-delimited words, replace
  // the queue (words of an earlier line not yet taken are lost). The first
  // word is kept even when empty, so an empty line gives one empty word; a
  // line that is exactly one blank is dropped.
  void Submit(const char* bytes, std::uint32_t count);
  // Moves the queued words into out; false (out untouched) when none wait.
  bool TakeCommands(std::vector<std::string>& out);
  // Whether the reader thread was started (it then reads for good).
  bool IsRunning() const { return running_; }

 protected:
  bool running_ = false;
  std::mutex lock_;
  std::vector<std::string> queue_;

 private:
  static void ReaderThread(void* capture);
};

// The console's reader: one read of at most 255 bytes of the standard
// input per turn, then 100 ms of rest.
class InputCaptureWin32 final : public InputCaptureBase {
 public:
  InputCaptureWin32() : console_(os::GetStdInputHandle()) {}
  void ReadOnce() override;

 private:
  os::ConsoleHandle console_;
  char buffer_[256] = {};
};

}  // namespace KOVTest

class IConsoleCommand {
 public:
  // words: the line as typed, the command's own word first. true when the
  // arguments were accepted.
  virtual bool Run(void* argument, const std::vector<std::string>& words) = 0;
  virtual const char* GetDescription() = 0;
  virtual const char* GetName() = 0;
  virtual const char* GetUsage() = 0;
  virtual void Release() = 0;

 protected:
  ~IConsoleCommand() = default;
};

namespace console_result {
constexpr int kDone = 0;
constexpr int kNotFound = 1;
constexpr int kInvalidOption = 2;
}  // namespace console_result

// The process's command table: two maps by lower-case name, searched in
// order. The listed commands appear in the help and are released when the
// table goes at process exit; the unlisted ones stay their owners'.
class CConsoleCommandTable {
 public:
  static CConsoleCommandTable& Instance();

  CConsoleCommandTable() = default;
  CConsoleCommandTable(const CConsoleCommandTable&) = delete;
  CConsoleCommandTable& operator=(const CConsoleCommandTable&) = delete;
  ~CConsoleCommandTable();

  // Enters command under its name as given (lower-case names are the ones
  // typed words find); a taken name keeps its command, and the new one is
  // not entered.
  bool AddListed(IConsoleCommand* command);
  bool AddUnlisted(IConsoleCommand* command);
  // Looks the lower-cased first word up and runs its command with argument
  // and every word: kNotFound, or kDone / kInvalidOption as Run answered.
  int RunConsoleCommand(void* argument, const std::vector<std::string>& words);
  // "List information about the commands:\n", then per listed command in
  // name order "<name>(<usage>)\t<description>\n", each line cut at 254
  // characters.
  std::string GetHelpText() const;

  // Empties both maps, releasing the listed commands.
  void Clear();

 private:
  std::map<std::string, IConsoleCommand*> listed_;
  std::map<std::string, IConsoleCommand*> unlisted_;
};

// The frame thread's turn: the words of the last line typed, when there is
// one, run as a command with argument. "help" prints the help text; a word
// the table lacks prints "<word> :  command not found"; a command that
// refused its arguments prints "<word> : invalid option. Try 'help' for more
// information. "; each print ends with a line end, on standard output.
// words receives the line's words.
void g_ProcessConsoleCommands(KOVTest::InputCaptureBase& input, std::vector<std::string>& words, void* argument);
