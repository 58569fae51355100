/*
 * Sets the desktop picture by running the desktop's own command-line tool. XDG_CURRENT_DESKTOP
 * decides which desktop is running, and that name selects the tool, the settings schema and
 * whether the picture is passed as a path or a file URI. An unknown desktop, an unresolved path or
 * a failing tool gives false.
 */
#include "platform/DesktopWallpaper.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"

extern char** environ;

namespace platform {

namespace {

// Runs a tool found on PATH with its arguments, without a shell; true when it exits 0.
bool RunWallpaperTool(const std::vector<std::string>& args) {
    // These pointers borrow the strings in args, which outlive the spawn. posix_spawnp needs the
    // closing null to find the end of the list.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; giving up there would leave the child
    // unreaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file: URI of an absolute path, its bytes outside the unreserved set escaped.
std::string FileUriForWallpaper(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    // Unsigned, because a negative char from a UTF-8 byte above 127 would index outside kHex
    // below.
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += char(c);
        } else {
            // A space (0x20) becomes %20: the high four bits pick '2' and the low four pick '0'.
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

const char* GnomeOption(EWallpaperStyle style) {
    switch (style) {
        case EWallpaperStyle::Tile:
            return "wallpaper";
        case EWallpaperStyle::Centre:
            return "centered";
        default:
            return "stretched";
    }
}

// The picture is set first, and a failure there leaves the options alone. The dark key's result is
// ignored, so a desktop without that key can still succeed.
bool SetThroughGSettings(const std::string& schema, const std::string& key,
                         const std::string& value, EWallpaperStyle style, bool darkToo) {
    if (!RunWallpaperTool({"gsettings", "set", schema, key, value}))
        return false;
    // Newer GNOME keeps a second picture for its dark style; older ones lack the key.
    if (darkToo)
        RunWallpaperTool({"gsettings", "set", schema, key + "-dark", value});
    return RunWallpaperTool({"gsettings", "set", schema, "picture-options", GnomeOption(style)});
}

}  // namespace

std::wstring KnownWallpaperDesktop() {
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    if (value == nullptr)
        return std::wstring();
    const std::string all = value;
    size_t start = 0;
    // The variable is a colon-separated list, and the first recognised entry wins: "ubuntu:GNOME"
    // gives "ubuntu". After the last entry start becomes size + 1, which ends the loop; an empty
    // value passes through once and matches nothing.
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos)
            end = all.size();
        std::string name = all.substr(start, end - start);
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const char* known : {"gnome", "ubuntu", "unity", "budgie", "pantheon", "cinnamon",
                                  "x-cinnamon", "mate", "kde"}) {
            if (name == known)
                return qmxcore::FromUtf8(name);
        }
        start = end + 1;
    }
    return std::wstring();
}

bool SetDesktopWallpaperImage(const std::wstring& path, EWallpaperStyle style) {
    const std::wstring desktop = KnownWallpaperDesktop();
    if (desktop.empty() || path.empty())
        return false;
    const std::wstring resolved = ResolveExistingPath(path);
    if (resolved.empty() || resolved[0] != L'/' || !FileExists(resolved))
        return false;
    const std::string file = qmxcore::ToUtf8(resolved);
    if (desktop == L"cinnamon" || desktop == L"x-cinnamon")
        return SetThroughGSettings("org.cinnamon.desktop.background", "picture-uri",
                                   FileUriForWallpaper(file), style, false);
    // This key takes a plain path, so the file is not turned into a URI.
    if (desktop == L"mate")
        return SetThroughGSettings("org.mate.background", "picture-filename", file, style, false);
    if (desktop == L"kde")
        return RunWallpaperTool({"plasma-apply-wallpaperimage", file});
    // Reached by gnome, ubuntu, unity, budgie and pantheon, which share GNOME's schema here.
    return SetThroughGSettings("org.gnome.desktop.background", "picture-uri",
                               FileUriForWallpaper(file), style, true);
}

}  // namespace platform
