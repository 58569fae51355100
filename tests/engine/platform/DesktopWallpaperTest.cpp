/*
 * Runs SetDesktopWallpaperImage against a fake gsettings script in a temporary folder that becomes
 * the whole PATH, so the real desktop's settings stay untouched. Each test picks the desktop
 * through XDG_CURRENT_DESKTOP and judges the call by its return value; two of them also read the
 * arguments the script logged to calls.txt. The script has to exist and PATH has to point at it
 * before the call under test.
 */
#include "platform/DesktopWallpaper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using platform::EWallpaperStyle;
using platform::SetDesktopWallpaperImage;
using testing_support::TempFolder;

namespace {

// A stand-in for the desktop's tool on PATH: it notes its arguments and exits with `code`.
void WriteFakeTool(const TempFolder& temp, const std::string& name, int code) {
    // The interpreter has an absolute path and echo is built into the shell, so the script works
    // although PATH holds nothing but bin. Appending with >> keeps one line per call, in call
    // order.
    temp.Write("bin/" + name, "#!/bin/sh\necho \"$@\" >> \"" + temp.Native("calls.txt") +
                                  "\"\nexit " + std::to_string(code) + "\n");
    ::chmod(temp.Native("bin/" + name).c_str(), 0755);
}

}  // namespace

TEST(DesktopWallpaper, NoKnownDesktopReportsFailure) {
    TempFolder temp;
    temp.Write("wall.jpg", "jpg");
    WriteFakeTool(temp, "gsettings", 0);
    testing_support::CScopedEnv path("PATH", temp.Native("bin").c_str());
    // The cast gives the list a single element type, const char*; a bare nullptr would stop the
    // type from being deduced.
    for (const char* desktop : {static_cast<const char*>(nullptr), "", "XFCE", "sway"}) {
        testing_support::CScopedEnv current("XDG_CURRENT_DESKTOP", desktop);
        EXPECT_FALSE(SetDesktopWallpaperImage(temp.Wide(L"wall.jpg"), EWallpaperStyle::Stretch))
            << (desktop ? desktop : "(unset)");
    }
    // The fake tool would have exited with 0, so the empty log proves it was not run at all, not
    // merely that its result was ignored.
    EXPECT_EQ(temp.Read("calls.txt"), "");
}

TEST(DesktopWallpaper, GnomeTakesTheFileUriAndTheStyle) {
    TempFolder temp;
    temp.Write("my walls/wall 7.jpg", "jpg");
    WriteFakeTool(temp, "gsettings", 0);
    testing_support::CScopedEnv path("PATH", temp.Native("bin").c_str());
    testing_support::CScopedEnv current("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    EXPECT_TRUE(
        SetDesktopWallpaperImage(temp.Wide(L"my walls/wall 7.jpg"), EWallpaperStyle::Centre));
    // Spaces become %20 while the slashes stay, so "my walls/wall 7.jpg" ends as
    // "my%20walls/wall%207.jpg".
    const std::string uri = "file://" + temp.Path() + "/my%20walls/wall%207.jpg";
    // One request runs the tool three times, in this order: the light picture, the dark picture,
    // then the style, where Centre is spelled "centered".
    EXPECT_EQ(temp.Read("calls.txt"),
              "set org.gnome.desktop.background picture-uri " + uri + "\n" +
                  "set org.gnome.desktop.background picture-uri-dark " + uri + "\n" +
                  "set org.gnome.desktop.background picture-options centered\n");
}

TEST(DesktopWallpaper, AToolThatRefusesOrIsMissingIsAFailure) {
    TempFolder temp;
    temp.Write("wall.jpg", "jpg");
    WriteFakeTool(temp, "gsettings", 1);
    testing_support::CScopedEnv path("PATH", temp.Native("bin").c_str());
    testing_support::CScopedEnv gnome("XDG_CURRENT_DESKTOP", "GNOME");
    // The script does run here, so the failure can only come from its exit status of 1.
    EXPECT_FALSE(SetDesktopWallpaperImage(temp.Wide(L"wall.jpg"), EWallpaperStyle::Stretch));
    testing_support::CScopedEnv kde("XDG_CURRENT_DESKTOP", "KDE");  // no plasma tool on PATH
    EXPECT_FALSE(SetDesktopWallpaperImage(temp.Wide(L"wall.jpg"), EWallpaperStyle::Stretch));
    EXPECT_FALSE(SetDesktopWallpaperImage(temp.Wide(L"missing.jpg"), EWallpaperStyle::Stretch));
}
