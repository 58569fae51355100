/*
 * Finds the user's data, documents, executable and current folders, and creates folders. The
 * lookups take environment variables or system answers first, fall back to fixed defaults, and
 * turn native UTF-8 paths into wide strings on return. CreateFolderInHome checks that a path lies
 * below the home folder and then hands it to CreateFolders, which makes the missing parts one by
 * one. Existing folders are matched ignoring case through ResolveExistingPath.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"

namespace platform {

namespace {

// An unset or empty HOME falls through to the user database, and then to /tmp, so the result is
// not empty unless the database entry itself is.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/tmp";
}

// The size check keeps the root: "/home/a//" becomes "/home/a", but "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// XDG variables must hold absolute paths; anything else is ignored as the rules of the
// base-directory standard say.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return std::string();
    return value;
}

// The documents line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
std::string DocumentsFromUserDirs(const std::string& home) {
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    if (config.empty())
        config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    // The first line with the key decides, even when its value is refused. With home "/home/a",
    // the value "$HOME/Docs" in quotes loses the quotes and becomes "/home/a/Docs".
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        if (value.empty() || value[0] != '/')
            return std::string();
        // "$HOME/" alone means documents are disabled: fall back to the default.
        if (WithoutTrailingSlash(value) == WithoutTrailingSlash(home))
            return std::string();
        return value;
    }
    return std::string();
}

}  // namespace

std::wstring GetUserDataFolder() {
    std::string folder = AbsoluteEnv("XDG_DATA_HOME");
    if (folder.empty())
        folder = HomeFolder() + "/.local/share";
    return qmxcore::FromUtf8(WithoutTrailingSlash(folder));
}

std::wstring GetDocumentsFolder() {
    const std::string home = HomeFolder();
    std::string folder = DocumentsFromUserDirs(home);
    if (folder.empty())
        folder = home + "/Documents";
    return qmxcore::FromUtf8(WithoutTrailingSlash(folder));
}

std::wstring GetExecutableFolder() {
    char buffer[4096];
    // readlink writes no terminator, so the path is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return GetCurrentFolder();
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return GetCurrentFolder();
    // A slash at index 0 means the program sits in the root, where cutting at the slash would
    // leave an empty path.
    return qmxcore::FromUtf8(slash == 0 ? std::string("/") : path.substr(0, slash));
}

std::wstring GetCurrentFolder() {
    std::string buffer(4096, '\0');
    if (!::getcwd(buffer.data(), buffer.size()))
        return std::wstring();
    // getcwd fills only part of the buffer; cut it at the terminator so no zero characters reach
    // the result.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return qmxcore::FromUtf8(buffer);
}

bool SetCurrentFolder(const std::wstring& folder) {
    const std::wstring resolved = ResolveExistingPath(folder);
    if (resolved.empty())
        return false;
    return ::chdir(qmxcore::ToUtf8(resolved).c_str()) == 0;
}

bool CreateFolderInHome(const std::wstring& folder) {
    const std::string home = WithoutTrailingSlash(HomeFolder());
    // The prefix is compared with its slash: for home "/home/a", "/home/a/x" passes, while
    // "/home/ab/x" and the home folder itself are refused. The comparison is case-sensitive.
    const std::string path = WithoutTrailingSlash(qmxcore::ToUtf8(NormalizeSeparators(folder)));
    if (home.empty() || home == "/" || path.size() <= home.size() + 1 ||
        path.compare(0, home.size() + 1, home + "/") != 0)
        return false;
    // No step back out of the home folder on the way down.
    const std::string below = "/" + path.substr(home.size() + 1) + "/";
    // The slashes added at both ends let this find a dot step in first or last place too, as in
    // "x/..".
    if (below.find("/../") != std::string::npos || below.find("/./") != std::string::npos)
        return false;
    // CreateFolders would make a missing home folder as well, so it has to exist beforehand.
    struct stat info {};
    if (::stat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    return CreateFolders(qmxcore::FromUtf8(path));
}

bool CreateFolders(const std::wstring& folder) {
    const std::wstring normalized = NormalizeSeparators(folder);
    if (normalized.empty())
        return false;
    // Walk prefix by prefix so existing parents are found ignoring case.
    std::wstring done = normalized[0] == L'/' ? L"/" : L"";
    // For an absolute path the walk starts after the root slash, which `done` already holds.
    size_t start = done.size();
    while (start < normalized.size()) {
        size_t end = normalized.find(L'/', start);
        if (end == std::wstring::npos)
            end = normalized.size();
        const std::wstring part = normalized.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        const std::wstring next =
            done.empty() ? part : (done.back() == L'/' ? done + part : done + L"/" + part);
        // The spelling on disk carries on: for "Save/Slot" with "save" present, the next step is
        // "save/Slot", not a second folder beside it.
        const std::wstring existing = ResolveExistingPath(next);
        if (!existing.empty()) {
            if (!FolderExists(existing))
                return false;
            done = existing;
            continue;
        }
        // EEXIST is let through because something else may have made the name since the look; the
        // final FolderExists tells whether it is a folder.
        if (::mkdir(qmxcore::ToUtf8(next).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        // Drops the parent's cached listing so that later lookups ignoring case see the new name.
        ForgetFolderListing(next);
        done = next;
    }
    return FolderExists(done);
}

}  // namespace platform
