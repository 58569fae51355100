/*
 * Keeps logs as HTML tables on disk and as entries in memory that can be searched. A message is
 * built in steps: InitError formats the text, ErrorAddFileAndLine adds its origin, and Commit
 * stamps it with a time and severity, writes the row and stores the entry. The unfinished entry
 * belongs to the calling thread, so all the steps must run on one thread, while the file and the
 * stored entries are shared under a mutex. The core, sound and video logs are separate objects
 * with separate default files.
 */
#include "qmxcore/DebugLog.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "platform/Paths.h"
#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"

namespace qmxcore {

namespace {

using Clock = std::chrono::steady_clock;

// The entry being built by InitError/ErrorAddFileAndLine, per thread and per log, so a
// sound or video thread logging at the same time cannot splice its text into ours.
std::unordered_map<const CDebugLog*, SLogEntry>& PendingEntries() {
    thread_local std::unordered_map<const CDebugLog*, SLogEntry> pending;
    return pending;
}

const char* SeverityName(ELogSeverity severity) {
    switch (severity) {
        case ELogSeverity::Error:
            return "Error";
        case ELogSeverity::Warning:
            return "Warning";
        case ELogSeverity::Info:
            // Leaving the switch instead of returning here gives a value outside the enum the Info
            // name as well.
            break;
    }
    return "Info";
}

const char* SeverityClass(ELogSeverity severity) {
    switch (severity) {
        case ELogSeverity::Error:
            return "e";
        case ELogSeverity::Warning:
            return "w";
        case ELogSeverity::Info:
            break;
    }
    return "i";
}

// Makes text fit for a table cell, so a message holding markup shows as text and cannot break the
// row. "a<b" followed by "\r\n" becomes "a&lt;b<br>". UTF-8 passes through whole, since the bytes
// of its longer sequences never equal an ASCII character.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\n':
                out += "<br>";
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

constexpr const char* kPageHead =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Log</title>\n"
    "<style>body{font-family:monospace}td{padding:0 8px}.e{color:#c00}.w{color:#a60}"
    ".i{color:#222}</style></head><body>\n<table>\n"
    "<tr><th>Time</th><th>Severity</th><th>Source</th><th>Message</th></tr>\n";
// Written by Close, so the page lacks its closing tags while the log is open or after a crash.
constexpr const char* kPageTail = "</table>\n</body></html>\n";

}  // namespace

struct CDebugLog::Impl {
    // Held while a row is written and its entry stored, so rows from two threads do not mix and
    // both places keep the same order.
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::vector<SLogEntry> entries;
    Clock::time_point opened = Clock::now();
};

// Made on first need by Open or Commit. Until then the queries answer as for a closed, empty log
// without creating anything.
CDebugLog::Impl* CDebugLog::impl() {
    if (!mImpl)
        mImpl = new Impl;
    return mImpl;
}

CDebugLog::~CDebugLog() {
    // The pending map is thread_local and may already be gone at exit: leave it alone.
    Close();
    delete mImpl;
}

bool CDebugLog::Open(const std::wstring& folder, const std::wstring& file, bool append) {
    // A log that is already open gets its page tail and is closed before the new file is opened.
    // Stored entries survive the change.
    Close();
    Impl* d = impl();
    // The save folder comes in the game's own spelling, backslashes and all.
    std::wstring path = folder;
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/')
        path += L'/';
    path += file;
    // A fresh log is emptied first, but every copy writes at the end: rows a second
    // start appends while this one runs are not overwritten by this one's next rows. A
    // link in its place is never followed: it could point at any file of the user's.
    std::FILE* opened = platform::OpenOwnFileForAppend(path, !append);

    std::lock_guard lock(d->mutex);
    // Entry times count from here, so they start again near zero with each Open, whereas entries
    // kept from before hold their old times.
    d->opened = Clock::now();
    d->file = opened;
    if (!d->file)
        return false;
    // Only an empty file gets the page head; appending to a log with rows in it must not start a
    // second page.
    if (std::ftell(d->file) == 0)
        std::fputs(kPageHead, d->file);
    std::fflush(d->file);
    return true;
}

void CDebugLog::Close() {
    if (!mImpl)
        return;
    std::lock_guard lock(mImpl->mutex);
    // Makes a second Close harmless: the tail is written once, and the destructor may call this
    // after an explicit close.
    if (!mImpl->file)
        return;
    std::fputs(kPageTail, mImpl->file);
    std::fclose(mImpl->file);
    mImpl->file = nullptr;
}

bool CDebugLog::IsOpen() const {
    if (!mImpl)
        return false;
    std::lock_guard lock(mImpl->mutex);
    return mImpl->file != nullptr;
}

void CDebugLog::InitError(const wchar_t* format, va_list args) {
    SLogEntry entry;
    entry.message = FormatWideV(format, args);
    // Replaces the whole pending entry, dropping any source and line set earlier.
    // ErrorAddFileAndLine therefore has to come after this call.
    PendingEntries()[this] = std::move(entry);
}

void CDebugLog::ErrorAddFileAndLine(const char* source, int line) {
    SLogEntry& entry = PendingEntries()[this];
    entry.source = source ? source : "";
    entry.line = line;
}

void CDebugLog::Commit(ELogSeverity severity) {
    auto& pending = PendingEntries();
    SLogEntry entry;
    // The entry is moved out and erased, so the next Commit on this thread cannot repeat it. With
    // nothing pending, a row with an empty message is still logged.
    if (auto it = pending.find(this); it != pending.end()) {
        entry = std::move(it->second);
        pending.erase(it);
    }
    entry.severity = severity;

    Impl* d = impl();
    std::lock_guard lock(d->mutex);
    // Taken under the lock, since Open may change the starting point on another thread.
    entry.time = std::chrono::duration<double>(Clock::now() - d->opened).count();
    // Without an open file the entry is still kept in memory, where Count and Contains can find
    // it.
    if (d->file) {
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", entry.time);
        std::string row = "<tr class=\"";
        row += SeverityClass(severity);
        row += "\"><td>";
        row += time;
        row += "</td><td>";
        row += SeverityName(severity);
        row += "</td><td>";
        row += EscapeHtml(entry.source);
        row += ':';
        row += std::to_string(entry.line);
        row += "</td><td>";
        row += EscapeHtml(ToUtf8(entry.message));
        row += "</td></tr>\n";
        std::fputs(row.c_str(), d->file);
        // Flushed after each row so that the last messages before a crash are in the file.
        std::fflush(d->file);
    }
    // Dropping half at once spares shifting the whole vector on every message. If kKeptEntries
    // were 100, the commit that finds 200 entries would erase the oldest 100 and leave 101 after
    // adding its own.
    if (d->entries.size() >= 2 * kKeptEntries) {
        d->entries.erase(d->entries.begin(), d->entries.begin() + kKeptEntries);
    }
    d->entries.push_back(std::move(entry));
}

void CDebugLog::Log(ELogSeverity severity, const char* source, int line, const wchar_t* format,
                    ...) {
    va_list args;
    va_start(args, format);
    InitError(format, args);
    va_end(args);
    ErrorAddFileAndLine(source, line);
    Commit(severity);
}

const std::vector<SLogEntry>& CDebugLog::Entries() const {
    static const std::vector<SLogEntry> kNone;
    return mImpl ? mImpl->entries : kNone;
}

void CDebugLog::ClearEntries() {
    if (!mImpl)
        return;
    std::lock_guard lock(mImpl->mutex);
    mImpl->entries.clear();
}

bool CDebugLog::Contains(const std::wstring& text) const {
    return Count(text) > 0;
}

// Counts entries, not occurrences: a message holding the text twice adds one, and an empty text
// matches every entry. Entries already trimmed by Commit or cleared are not seen, even if their
// rows are in the file.
int CDebugLog::Count(const std::wstring& text) const {
    if (!mImpl)
        return 0;
    std::lock_guard lock(mImpl->mutex);
    int count = 0;
    for (const SLogEntry& entry : mImpl->entries) {
        if (entry.message.find(text) != std::wstring::npos)
            ++count;
    }
    return count;
}

CDebugLog& CoreLog() {
    // Built on first use, so code running during static initialisation can log too. Its destructor
    // closes the page at exit.
    static CDebugLog log;
    return log;
}

// Returns 0 on success and -1 on failure, the reverse of Open's bool when tested as a condition. A
// null folder leaves a bare file name, relative to the working folder.
int InitDebugSystem(const wchar_t* folder, const wchar_t* file, bool append) {
    return CoreLog().Open(folder ? folder : L"", file ? file : L"log.html", append) ? 0 : -1;
}

void ReleaseDebugSystem() {
    CoreLog().Close();
}

void InitError(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    CoreLog().InitError(format, args);
    va_end(args);
}

void ErrorAddFileAndLine(const char* source, int line) {
    CoreLog().ErrorAddFileAndLine(source, line);
}

void AddDebugError() {
    CoreLog().Commit(ELogSeverity::Error);
}
void AddDebugWarning() {
    CoreLog().Commit(ELogSeverity::Warning);
}
void AddDebugInfo() {
    CoreLog().Commit(ELogSeverity::Info);
}

void LogMessage(ELogSeverity severity, const char* source, int line, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // Repeats the steps of CDebugLog::Log because a variadic call cannot pass its arguments on to
    // another one; only the va_list form can take them.
    CoreLog().InitError(format, args);
    va_end(args);
    CoreLog().ErrorAddFileAndLine(source, line);
    CoreLog().Commit(severity);
}

}  // namespace qmxcore

namespace qmxsound {

// A separate object gives sound its own file, mutex and pending entries, since the pending map is
// keyed by the log's address.
qmxcore::CDebugLog& SoundLog() {
    static qmxcore::CDebugLog log;
    return log;
}

int InitDebugSystemSound(const wchar_t* folder, const wchar_t* file, bool append) {
    return SoundLog().Open(folder ? folder : L"", file ? file : L"soundlog.html", append) ? 0 : -1;
}

void ReleaseDebugSystemSound() {
    SoundLog().Close();
}

}  // namespace qmxsound

namespace qmxvideo {

qmxcore::CDebugLog& VideoLog() {
    static qmxcore::CDebugLog log;
    return log;
}

int InitDebugSystemVideo(const wchar_t* folder, const wchar_t* file, bool append) {
    return VideoLog().Open(folder ? folder : L"", file ? file : L"videolog.html", append) ? 0 : -1;
}

void ReleaseDebugSystemVideo() {
    VideoLog().Close();
}

}  // namespace qmxvideo
