// The application's own files on hostile bytes: "DataLoc\config.xml", the loading screen's
// "LoadProgress.xml", the progress file of the last start and the numbers of "game.ini".
// The first byte picks the file; the rest is its content.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "AppConfig.h"
#include "AppGlobals.h"
#include "FuzzFolder.h"
#include "IniFile.h"
#include "LoadProgress.h"
#include "ProgressTracker.h"
#include "platform/ProfileString.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"

namespace {

// Aborting makes libFuzzer report the input as a crash, and unlike assert it still works when
// NDEBUG is defined.
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Run for each input so both globals start from the same values. wcsncpy stops at kAppPathChars -
// 1 characters and fills the rest of that span with zeros when the text is shorter.
void SetSaveFolder() {
    const std::wstring folder = qmxcore::FromUtf8(fuzzsupport::ScratchFolder().string());
    std::wcsncpy(SaveFolder, folder.c_str(), kAppPathChars - 1);
    std::wcsncpy(IniFileName, L"game.ini", kAppPathChars - 1);
}

// Besides ordinary keys, the list holds an empty section and key, and the first pair again in
// another case.
const wchar_t* const kIniKeys[][2] = {
    {L"Video", L"Width"},
    {L"Video", L"Height"},
    {L"Video", L"FullScreen"},
    {L"Sound", L"MusicVolume"},
    {L"Sound", L"SoundVolume"},
    {L"Game", L"PlayerName"},
    {L"", L""},
    {L"video", L"WIDTH"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // Needs a name: an unnamed temporary would restore the old folder at once, and the relative
    // paths below would miss the scratch folder.
    const fuzzsupport::CInScratch inScratch;
    SetSaveFolder();
    qmxcore::CoreLog().ClearEntries();
    // With a one-byte input this view is empty, so the chosen reader gets an empty file.
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            fuzzsupport::WriteFile("DataLoc/config.xml", bytes);
            CConfigApp config;
            if (config.Load(L"DataLoc\\config.xml")) {
                // Numbers in an accepted config must be finite; a rejected one is not examined.
                Check(std::isfinite(config.GetLogoTimePlus()) &&
                      std::isfinite(config.GetLogoTimeMinus()) &&
                      std::isfinite(config.GetLogoTimeVisible()));
            }
            break;
        }
        case 1: {
            fuzzsupport::WriteFile("Data/Interface/LoadProgress.xml", bytes);
            // Declared before the core that keeps its address, so it is destroyed after it.
            qmxcore::CManualClock clock;
            qmxgame::CGameCore core;
            core.SetClock(&clock);
            CLoadProgress progress(&core);
            progress.Init();
            for (int i = 0; i < progress.GetModelCount(); ++i)
                progress.GetModel(i);
            progress.Release();
            break;
        }
        case 2: {
            fuzzsupport::WriteFile("progressInfo", bytes);
            qmxcore::CManualClock clock;
            CProgressTracker tracker(clock);
            tracker.Start();
            // Forty steps of 0.25 move the manual clock ten seconds on without real waiting.
            for (int step = 0; step < 40; ++step) {
                clock.Advance(0.25);
                tracker.NextPoint();
            }
            break;
        }
        default: {
            fuzzsupport::WriteFile("game.ini", bytes);
            const CIniFile ini;
            const std::wstring path = ini.GetPath();
            for (const auto& key : kIniKeys) {
                // The integer results are dropped because any int is acceptable; only the float
                // has a property to check, being finite.
                ini.ReadInt(key[0], key[1], 7);
                platform::GetPrivateProfileInt(key[0], key[1], -7, path);
                Check(std::isfinite(ini.ReadFloat(key[0], key[1], 0.5f)));
            }
            break;
        }
    }
    return 0;
}
