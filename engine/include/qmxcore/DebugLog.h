#pragma once
// The engine's error logs. An entry is made in three calls, as the game writes them:
//   InitError(format, args...); ErrorAddFileAndLine(source, line); AddDebugError();
// The last call (error, warning or info) commits the entry. Logs are HTML files, one
// table row per entry, flushed per entry so a crash keeps everything logged before it.
// Every committed entry is also kept in memory (the newest few thousand) so tests can
// assert what was logged without reading files.
#include <cstdarg>
#include <string>
#include <vector>

namespace qmxcore {

enum class ELogSeverity { Error, Warning, Info };

struct SLogEntry {
    ELogSeverity severity = ELogSeverity::Info;
    std::wstring message;
    std::string source;  // e.g. "Source/Game"
    int line = 0;
    double time = 0.0;  // seconds since the log was opened
};

// One HTML log file. Three exist: the core log, the sound log and the video log.
class CDebugLog {
public:
    // Entries kept in memory; older ones are dropped in blocks once twice this many exist.
    static constexpr size_t kKeptEntries = 4096;

    CDebugLog() = default;
    CDebugLog(const CDebugLog&) = delete;
    CDebugLog& operator=(const CDebugLog&) = delete;

    // Opens (truncates) folder/file and writes the page head. With append, keeps what is
    // there (a second instance must not wipe the running one's log). false on failure;
    // entries are still kept in memory.
    bool Open(const std::wstring& folder, const std::wstring& file, bool append = false);
    void Close();
    bool IsOpen() const;

    void InitError(const wchar_t* format, va_list args);
    void ErrorAddFileAndLine(const char* source, int line);
    void Commit(ELogSeverity severity);
    // The three calls in one, for code of our own.
    void Log(ELogSeverity severity, const char* source, int line, const wchar_t* format, ...);

    const std::vector<SLogEntry>& Entries() const;
    void ClearEntries();
    // True when any kept entry's message contains the text.
    bool Contains(const std::wstring& text) const;
    int Count(const std::wstring& text) const;

    ~CDebugLog();

private:
    struct Impl;
    Impl* impl();
    Impl* mImpl = nullptr;
};

CDebugLog& CoreLog();

// The Init functions return 0 when the log file opened, negative when not (the log then
// keeps its entries in memory only).
int InitDebugSystem(const wchar_t* folder, const wchar_t* file, bool append = false);
void ReleaseDebugSystem();
void InitError(const wchar_t* format, ...);
void ErrorAddFileAndLine(const char* source, int line);
void AddDebugError();
void AddDebugWarning();
void AddDebugInfo();

// One-call form of the three calls, for code of our own.
void LogMessage(ELogSeverity severity, const char* source, int line, const wchar_t* format, ...);

}  // namespace qmxcore

namespace qmxsound {
qmxcore::CDebugLog& SoundLog();
int InitDebugSystemSound(const wchar_t* folder, const wchar_t* file, bool append = false);
void ReleaseDebugSystemSound();
}  // namespace qmxsound

namespace qmxvideo {
qmxcore::CDebugLog& VideoLog();
int InitDebugSystemVideo(const wchar_t* folder, const wchar_t* file, bool append = false);
void ReleaseDebugSystemVideo();
}  // namespace qmxvideo
