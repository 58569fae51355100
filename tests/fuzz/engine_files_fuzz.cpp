// The engine's own data files on hostile bytes: text files, font metrics and font effects,
// the render settings, the cursors and the dialog file. The first byte picks the reader;
// the rest is the file. A file is read from the disk as the game reads it, so a reader
// that stepped past the guarded parse would be caught here too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/FontFiles.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TextManager.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const fuzzsupport::CInScratch inScratch;
    qmxcore::CoreLog().ClearEntries();
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzzsupport::WriteFile("fuzz.xml", bytes);
    const std::wstring path =
        qmxcore::FromUtf8((fuzzsupport::ScratchFolder() / "fuzz.xml").string());
    // A fresh core per input: settings and textures of one input never meet the next.
    qmxgame::CGameCore core;
    switch (data[0] % 6) {
        case 0: {
            qmxgame::CTextManager texts;
            if (texts.Load(path)) {
                texts.GetText(L"Section", L"Key");
                texts.GetText(L"window_app_name_CE");
            }
            break;
        }
        case 1: {
            qmxcore::SFontMetrik metrik;
            if (qmxcore::LoadFontMetrik(path, metrik))
                Check(!metrik.name.empty() && metrik.size > 0 && metrik.size <= 512);
            break;
        }
        case 2: {
            qmxcore::SFontEffect effect;
            if (qmxcore::LoadFontEffect(path, effect)) {
                Check(effect.outline >= 0 && effect.outline <= 16);
                Check(std::isfinite(effect.shadowX) && std::isfinite(effect.shadowY));
            }
            break;
        }
        case 3: {
            qmxcore::CRenderSystem& render = *core.GetRenderSystem();
            const int before = render.GetRenderSetingCount();
            if (render.LoadSetingsFromXml(path.c_str(), 1) < 0)
                Check(render.GetRenderSetingCount() == before);
            break;
        }
        case 4: {
            qmxgame::CMouseCursor cursor(&core);
            if (cursor.LoadCursors(path.c_str())) {
                cursor.Update(0.016f);
                cursor.Render();
            }
            break;
        }
        default: {
            qmxgame::CDialogManager dialogs(&core);
            if (dialogs.Load(path.c_str(), 0) >= 0) {
                dialogs.StartDialog(L"dialog", L"text", nullptr);
                dialogs.Update(0.5f);
                dialogs.Render();
            }
            break;
        }
    }
    return 0;
}
