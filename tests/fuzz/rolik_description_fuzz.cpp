// A cut-scene's description file ("Data\Roliki\<File>") as a modder may leave it: read,
// started and played for a few frames (subtitle choice and fades), its texts reloaded,
// asked whether it has ended, unloaded, and read again over what the first read left. The
// cut-scene has no game core, so no clip file that the input names is ever opened.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzFolder.h"
#include "Player/SUserInfo.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/DebugLog.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::CInScratch inScratch;
    // The logs keep nothing from one input to the next (the leak check counts what stays).
    qmxcore::CoreLog().ClearEntries();
    qmxvideo::VideoLog().ClearEntries();
    CurrentUser = SUserInfo();
    fuzzsupport::WriteFile("Data/Roliki/Fuzz.xml",
                           std::string_view(reinterpret_cast<const char*>(data), size));

    CBaseRolik rolik(nullptr, L"fuzz", L"Fuzz.xml");
    for (int round = 0; round < 2; ++round) {
        const int read = rolik.LoadByName(3);
        Check(read == 0 || read == 1);
        Check(rolik.Video == nullptr);
        Check(rolik.Start() == 0);
        for (int frame = 0; frame < 12; ++frame) {
            rolik.Update(0.4f, nullptr);
            Check(rolik.Subtitle >= -1 &&
                  rolik.Subtitle < static_cast<int>(rolik.Subtitles.size()));
            rolik.Render();
        }
        rolik.ReLoadTexts();
        rolik.UpdateLayout();
        // Without a clip the cut-scene has nothing to wait for.
        Check(rolik.IsFinished());
        Check(CurrentUser.SeenRoliki.size() <= 1);
        rolik.Pause();
        rolik.UnPause();
        rolik.StopPlayback(1);
        Check(rolik.UnLoad(3) == 1);
        Check(rolik.Load(3) == 1);
    }
    qmxcore::CoreLog().ClearEntries();
    qmxvideo::VideoLog().ClearEntries();
    return 0;
}
