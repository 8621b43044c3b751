#pragma once
// The host's configuration as the window kit reads it: a settings reader over
// the host's options, and the handler of failed downloads. Every reader
// changes its output only when the key exists (and holds a value of its
// kind), so the caller's preset is the default; it answers whether it did.
// A dotted key names "section.key".
namespace KOV_CLIENT {

class SettingsReader {
 public:
  virtual bool ReadIntByKey(int* value, const char* dotted_key) = 0;
  virtual bool ReadInt(int* value, const wchar_t* key, const wchar_t* section) = 0;
  virtual bool ReadBool(bool* value, const char* dotted_key) = 0;
  // Points *text at the setting's text, valid until the setting changes.
  virtual bool ReadString(const wchar_t** text, const wchar_t* key, const wchar_t* section) = 0;
  // Answers the flag as it stands after the read (false for a null value).
  virtual bool ReadSectionBool(bool* value, const wchar_t* key, const wchar_t* section) = 0;

 protected:
  ~SettingsReader() = default;
};

class IDownloadErrorHandler {
 public:
  // A download failed for want of room or access.
  virtual void OnDownloadError() = 0;

 protected:
  ~IDownloadErrorHandler() = default;
};

class IUIConfigSource {
 public:
  virtual SettingsReader* GetSettings() = 0;
  virtual IDownloadErrorHandler* GetDownloadErrorHandler() = 0;

 protected:
  ~IUIConfigSource() = default;
};

}  // namespace KOV_CLIENT
