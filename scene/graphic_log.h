#pragma once
// The graphic log: the scene entity layer's own text log, apart from the
// registry's logger. Each message is printed in full, stamped with the local
// time and the tag ":GRAPHIC_LOG:", cut to 999 characters and written as one
// line to "EngineLog/GraphicLog_<pid>_<y_m_d_h_m_s_ms>.log", a file made on
// the first GetGraphicLog of the process. The folder is not made: without it
// lines are dropped, and callers are not told. Frame thread only.
#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>

namespace KOV_CLIENT {

class IGraphicLogTarget {
 public:
  // One line without its newline; null is ignored.
  virtual void Write(const char* line) = 0;

 protected:
  ~IGraphicLogTarget() = default;
};

// Writes each line to its file (emptied when opened) and flushes it.
class CGraphicTarget final : public IGraphicLogTarget {
 public:
  explicit CGraphicTarget(const std::string& path);
  void Write(const char* line) override;
  bool IsOpen() const { return m_stream.is_open(); }

 private:
  std::ofstream m_stream;
};

class CGraphicLog {
 public:
  explicit CGraphicLog(std::string path);
  const std::string& GetPath() const { return m_path; }
  IGraphicLogTarget* GetTarget() const { return m_target; }
  // Lines go to target from now on (the log's own file again for null);
  // answers the one before. The caller keeps its target alive meanwhile.
  IGraphicLogTarget* SetTarget(IGraphicLogTarget* target);
  // Builds the line of message at the local time and writes it.
  void WriteMessage(const char* message);

 private:
  std::string m_path;
  CGraphicTarget m_file;
  IGraphicLogTarget* m_target;
  char m_line[1024];
};

// The log of the process, made on the first call.
CGraphicLog* GetGraphicLog();

// Formats the message printf-style and writes it. Callers pass a literal
// format and hand names over as "%s" arguments, never as the format.
void GraphicLog(CGraphicLog* log, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The log's file name for a process and the local time it was opened at.
std::string GraphicLogFileName(std::uint32_t process_id, const std::tm& local_time, int milliseconds);
// The line of a message at a local time, at most 1023 characters.
std::string GraphicLogLine(const std::tm& local_time, const char* message);

}  // namespace KOV_CLIENT
