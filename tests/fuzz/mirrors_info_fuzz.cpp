// The mirror puzzle's data file on arbitrary bytes: read as the level reads it on entry,
// then played for a few frames, a long one among them, clicked, skipped, drawn and unloaded.
// No crash, no leak, no read outside a table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Levels/Level_26_MG2.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxxml/XmlUpper.h"

namespace {

class CFuzzMirrors : public CLevel_26_MG2 {
public:
    using CLevel_26_MG2::CLevel_26_MG2;
    void LoadMirrorsInfo() override {
        TiXmlDocument document;
        if (qmxxml::ParseDocument(document, bytes.data(), bytes.size(), L"mirrors"))
            ReadMirrorsInfo(document.FirstChildElement());
        else
            DeleteMirrors();
    }
    std::string bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qmxgame::CGameCore core;
    qmxgame::CMouseCursor cursor(&core);
    CFuzzMirrors level(&core);
    level.bytes.assign(reinterpret_cast<const char*>(data), size);
    level.OnAction(L"a_back_start", 0);
    for (const float dt : {0.016f, 0.25f, 3.0f, 0.0f})
        level.UpdateLevel(dt, &cursor);
    level.OnAction(L"a_skip", 0);
    level.UpdateLevel(1.0f, &cursor);
    SRenderObject record;
    record.NameModel = L"A_Luch_04";
    level.RenderObject(record);
    level.UnLoad(0);
    return 0;
}
