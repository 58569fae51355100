// Image files on hostile bytes through the texture loader: the header is read first, an
// image over the side limit is refused before any pixel is decoded, a loaded texture has
// the pixels its size says, and a file that failed is refused again without a new try.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"

namespace {

void CheckTexture(bool condition) {
    if (!condition)
        std::abort();
}

constexpr int kTextureSideLimit = 8192;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::CInScratch inScratch;
    qmxcore::CoreLog().ClearEntries();
    fuzzsupport::WriteFile("fuzz.png", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::wstring path =
        qmxcore::FromUtf8((fuzzsupport::ScratchFolder() / "fuzz.png").string());
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();

    qmxcore::CTexture* first = nullptr;
    const int loaded = render.LoadTexture(path.c_str(), first);
    if (loaded > 0) {
        CheckTexture(first != nullptr);
        const int width = first->GetWidth();
        const int height = first->GetHeight();
        CheckTexture(width > 0 && height > 0 && width <= kTextureSideLimit &&
                     height <= kTextureSideLimit);
        int pitch = 0;
        const uint32_t* pixels = first->Lock(qmxcore::kLockReadOnly, &pitch);
        CheckTexture(pixels != nullptr && pitch == width * 4);
        first->Unlock();
    } else {
        CheckTexture(first == nullptr);
    }
    const int errors = qmxcore::CoreLog().Count(L"Texture ");
    // A second use meets the first one's result, the failure without a second log line.
    qmxcore::CTexture* second = nullptr;
    CheckTexture((render.LoadTexture(path.c_str(), second) > 0) == (loaded > 0));
    CheckTexture(second == first);
    CheckTexture(qmxcore::CoreLog().Count(L"Texture ") == errors);
    render.ReleaseTexture(second);
    render.ReleaseTexture(first);
    return 0;
}
