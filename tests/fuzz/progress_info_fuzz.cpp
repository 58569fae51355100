// The loading bar's timing file ("progressInfo") on arbitrary bytes, read from the save
// folder or, when that has none, from the installation's "Data" folder (the first byte
// picks which): every step of a start-up longer than the file gives a finite percent, and
// the file written after is exactly one time per step.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <string_view>

#include "AppGlobals.h"
#include "FuzzFolder.h"
#include "ProgressTracker.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WideText.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void SetFolders() {
    const std::wstring folder = qmxcore::FromUtf8(fuzzsupport::ScratchFolder().string());
    std::wcsncpy(SaveFolder, (folder + L"/save").c_str(), kAppPathChars - 1);
    std::wcsncpy(StartDirectory, folder.c_str(), kAppPathChars - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const fuzzsupport::CInScratch inScratch;
    SetFolders();
    qmxcore::CoreLog().ClearEntries();
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzzsupport::RemoveFile("save/progressInfo");
    fuzzsupport::RemoveFile("Data/progressInfo");
    std::filesystem::create_directories(fuzzsupport::ScratchFolder() / "save");
    fuzzsupport::WriteFile(data[0] % 2 ? "Data/progressInfo" : "save/progressInfo", bytes);

    qmxcore::CManualClock clock;
    CProgressTracker tracker(clock);
    tracker.Start();
    Check(std::isfinite(tracker.GetTotal()) && tracker.GetTotal() > 0.0f);
    // Past the reference's end too, with some steps closer than the bar moves.
    const int steps = static_cast<int>(std::min<size_t>(bytes.size() / 4 + 3, 400));
    for (int step = 0; step < steps; ++step) {
        clock.Advance(step % 3 == 0 ? 0.004 : 0.2);
        Check(std::isfinite(tracker.NextPoint()));
    }
    tracker.Save();
    std::error_code error;
    const auto written =
        std::filesystem::file_size(fuzzsupport::ScratchFolder() / "save" / "progressInfo", error);
    Check(!error && written == static_cast<uintmax_t>(steps) * 4);
    return 0;
}
