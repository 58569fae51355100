#include "Levels/Level_24_MG15.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"

// While the game runs the first glow record draws all ten: the resting skulls' glows first,
// so the lifted ones show over them.
void CLevel_24_MG15::RenderObject(SRenderObject& record) {
    int glowRecord = 0;
    for (int n = 1; n <= kSkulls && mActive != 0 && glowRecord == 0; ++n)
        if (SameName(record.NameModel, qmxcore::FormatWide(L"A_cherepMigaet_%.2d", n).c_str()))
            glowRecord = n;
    if (glowRecord == 0) {
        CBaseLevel::RenderObject(record);
        return;
    }
    if (glowRecord != 1)
        return;
    for (const int resting : {1, 0})
        for (SSkull& skull : mSkulls) {
            if ((skull.state == 0) != (resting == 1) || skull.glow == nullptr)
                continue;
            skull.glow->SetAlpha(skull.flickerCurrent);
            skull.glow->Render();
        }
}
