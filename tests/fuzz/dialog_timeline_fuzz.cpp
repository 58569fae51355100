// A personage dialog file on hostile bytes: the reader, then the time line played through
// in frames whose lengths come from the input, with skips, a finish, subtitle queries and
// a text reload. Sounds are the demo's; actions go to an episode that only counts them.

#include <cstdint>
#include <string>

#include "Interface/DialogTimeline.h"
#include "Logic/BaseEpisod.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TextManager.h"
#include "qmxsound/SoundSystem.h"

namespace {

class CCountingEpisod : public CBaseEpisod {
public:
    int RunAction(const std::wstring& /*name*/, int /*type*/, const SActionCommand* /*pattern*/,
                  int /*mask*/) override {
        ++actions;
        return 1;
    }
    int actions = 0;
};

struct SWorld {
    qmxcore::CManualClock clock;
    qmxgame::CGameCore core;
    SWorld() {
        core.SetClock(&clock);
        const std::string root = std::string(LW_SOURCE_DIR) + "/";
        core.GetSoundSystem()->Init();
        core.GetSoundSystem()->Load(qmxcore::FromUtf8(root + "DataLoc/Sounds/Sounds.xml"));
        core.GetTextManager()->Load(qmxcore::FromUtf8(root + "DataLoc/Text/interface.xml"));
    }
};

SWorld& World() {
    static SWorld* world = new SWorld;
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SWorld& world = World();
    CDialogTimeline dialog(&world.core);
    if (dialog.LoadFromMemory(reinterpret_cast<const char*>(data), size, L"fuzz") == 0) {
        return 0;
    }
    CCountingEpisod episod;
    unsigned seed = static_cast<unsigned>(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 31u + data[i];
    }
    for (int frame = 0; frame < 64 && dialog.IsFinished() == 0; ++frame) {
        seed = seed * 1103515245u + 12345u;
        const float dt = float((seed >> 8) % 500) / 1000.0f;
        dialog.Update(dt, &episod);
        world.clock.Advance(dt);
        dialog.GetCurrentText();
        dialog.GetTextAlpha();
        if ((seed >> 20) % 7 == 0) {
            dialog.Skip();
        }
    }
    dialog.ReLoadTexts();
    dialog.Finish();
    dialog.Update(0.1f, &episod);
    world.core.GetSoundSystem()->StopAll();
    return 0;
}
