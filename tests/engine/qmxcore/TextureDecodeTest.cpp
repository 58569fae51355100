// A picture loaded from a file is decoded when its pixels are first needed, not at load:
// its size and format come from the file's header, and the pixels it gives later are the
// ones a decode at load gave.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GameCore.h"
#include "support/PngBytes.h"
#include "support/TempFolder.h"

namespace {

using testing_support::MakePng;
using testing_support::PutPngChunk;
using testing_support::TempFolder;

std::string Chunk(const std::string& type, const std::string& data) {
    std::string framed;
    PutPngChunk(framed, type, data);
    return framed;
}

struct SDecodeCase {
    const char* what;
    std::string png;  // two pixels wide, one high
    int format;
    uint32_t first;  // 0xAARRGGBB
    uint32_t second;
};

TEST(TextureDecode, APictureIsDecodedOnFirstUseWithTheFormatItsHeaderPromised) {
    using namespace std::string_literals;
    const std::string palette = Chunk("PLTE", "\x0A\x14\x1E\x28\x32\x3C"s);
    const SDecodeCase cases[] = {
        {"RGBA", MakePng(2, 1, 6, "", "\0\x0A\x14\x1E\x80\x28\x32\x3C\xFF"s),
         qmxcore::kFormatA8R8G8B8, 0x800A141E, 0xFF28323C},
        {"RGB", MakePng(2, 1, 2, "", "\0\x0A\x14\x1E\x28\x32\x3C"s), qmxcore::kFormatX8R8G8B8,
         0xFF0A141E, 0xFF28323C},
        // A transparency chunk gives an RGB picture its alpha: one colour is see-through.
        {"RGB with a transparent colour",
         MakePng(2, 1, 2, Chunk("tRNS", "\0\x0A\0\x14\0\x1E"s), "\0\x0A\x14\x1E\x28\x32\x3C"s),
         qmxcore::kFormatA8R8G8B8, 0x000A141E, 0xFF28323C},
        {"grey", MakePng(2, 1, 0, "", "\0\x64\xC8"s), qmxcore::kFormatX8R8G8B8, 0xFF646464,
         0xFFC8C8C8},
        {"grey with alpha", MakePng(2, 1, 4, "", "\0\x64\x32\xC8\xFF"s), qmxcore::kFormatA8R8G8B8,
         0x32646464, 0xFFC8C8C8},
        {"palette", MakePng(2, 1, 3, palette, "\0\0\x01"s), qmxcore::kFormatX8R8G8B8, 0xFF0A141E,
         0xFF28323C},
        {"palette with alpha", MakePng(2, 1, 3, palette + Chunk("tRNS", "\x80"), "\0\0\x01"s),
         qmxcore::kFormatA8R8G8B8, 0x800A141E, 0xFF28323C},
    };
    for (const SDecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        temp.Write("Picture.png", c.png);
        qmxgame::CGameCore core;
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        qmxcore::CTexture* texture = nullptr;
        ASSERT_EQ(render.LoadTexture(temp.Wide(L"Picture.png").c_str(), texture), 1);
        EXPECT_FALSE(texture->IsDecoded()) << "loading reads the header only";
        EXPECT_EQ(texture->GetWidth(), 2);
        EXPECT_EQ(texture->GetHeight(), 1);
        EXPECT_EQ(texture->GetFormat(), c.format);
        EXPECT_EQ(texture->GetPixelCount(), 2u);
        // A second holder shares the waiting texture.
        qmxcore::CTexture* again = nullptr;
        ASSERT_EQ(render.LoadTexture(temp.Wide(L"PICTURE.PNG").c_str(), again), 1);
        EXPECT_EQ(again, texture);
        EXPECT_FALSE(texture->IsDecoded());

        const std::vector<uint32_t>& pixels = texture->GetPixels();
        EXPECT_TRUE(texture->IsDecoded());
        ASSERT_EQ(pixels.size(), 2u);
        EXPECT_EQ(pixels[0], c.first);
        EXPECT_EQ(pixels[1], c.second);
        EXPECT_EQ(texture->GetFormat(), c.format) << "the decode agrees with the header";
        render.ReleaseTexture(again);
        render.ReleaseTexture(texture);
    }
}

TEST(TextureDecode, ALockDecodesFirstAndItsChangesStay) {
    using namespace std::string_literals;
    TempFolder temp;
    temp.Write("Picture.png", MakePng(2, 1, 2, "", "\0\x0A\x14\x1E\x28\x32\x3C"s));
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxcore::CTexture* texture = nullptr;
    ASSERT_EQ(render.LoadTexture(temp.Wide(L"Picture.png").c_str(), texture), 1);
    int pitch = 0;
    uint32_t* pixels = texture->Lock(0, &pitch);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pitch, 8);
    EXPECT_EQ(pixels[1], 0xFF28323Cu);
    pixels[1] = 0xFF000000u;
    texture->Unlock();
    EXPECT_EQ(texture->GetPixels()[1], 0xFF000000u) << "never decoded over again";
    render.ReleaseTexture(texture);
}

// A header that reads well over image data that does not: the texture loads, and its first
// use says the picture is unreadable and shows nothing in its place.
TEST(TextureDecode, ABrokenPictureBehindAGoodHeaderIsLoggedAtFirstUseAndTransparent) {
    using namespace std::string_literals;
    std::string png = MakePng(3, 2, 6, "", std::string(2 * 13, '\x07'));
    const size_t data = png.find("IDAT") + 4;
    png.replace(data + 2, 8, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s);
    TempFolder temp;
    temp.Write("Broken.png", png);
    qmxcore::CoreLog().ClearEntries();
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxcore::CTexture* texture = nullptr;
    ASSERT_EQ(render.LoadTexture(temp.Wide(L"Broken.png").c_str(), texture), 1);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"is not a readable image"), 0);
    const std::vector<uint32_t>& pixels = texture->GetPixels();
    EXPECT_EQ(pixels, std::vector<uint32_t>(6, 0u));
    texture->GetPixels();
    EXPECT_EQ(qmxcore::CoreLog().Count(L"is not a readable image"), 1) << "logged once";
    render.ReleaseTexture(texture);
    qmxcore::CoreLog().ClearEntries();
}

}  // namespace
