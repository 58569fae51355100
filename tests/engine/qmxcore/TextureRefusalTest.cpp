// Image files the texture loader refuses: a small file whose header claims a huge picture
// is refused from its header, within little memory, and a file that failed is not read and
// decoded again at its next use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "support/AddressSpaceChild.h"
#include "support/PngBytes.h"
#include "support/Sanitizers.h"
#include "support/TempFolder.h"

namespace {

using testing_support::PutPngBigEndian;
using testing_support::PutPngChunk;
using testing_support::TempFolder;

// An RGBA PNG of the given size whose image data is `zeros` zero bytes in stored deflate
// blocks: about that large on disk, whatever size its header claims.
std::string ZeroPng(uint32_t width, uint32_t height, size_t zeros) {
    std::string header;
    PutPngBigEndian(header, width);
    PutPngBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string deflate = "\x78\x01";
    for (size_t left = zeros; left > 0;) {
        const size_t block = std::min<size_t>(left, 0xFFFF);
        left -= block;
        deflate += static_cast<char>(left == 0 ? 1 : 0);
        deflate += static_cast<char>(block & 0xFF);
        deflate += static_cast<char>(block >> 8);
        deflate += static_cast<char>(~block & 0xFF);
        deflate += static_cast<char>((~block >> 8) & 0xFF);
        deflate += std::string(block, '\0');
    }
    // Adler-32 of zeros: a stays 1, b grows by 1 for every byte.
    PutPngBigEndian(deflate, static_cast<uint32_t>(((zeros % 65521) << 16) | 1));
    std::string png = "\x89PNG\r\n\x1a\n";
    PutPngChunk(png, "IHDR", header);
    PutPngChunk(png, "IDAT", deflate);
    PutPngChunk(png, "IEND", "");
    return png;
}

// A JPEG whose Huffman table counts 512 codes: the decoder's table holds 256.
std::string OverfullHuffmanJpeg() {
    std::string jpeg = "\xFF\xD8\xFF\xC4";
    const size_t length = 2 + 17 + 512;
    jpeg += static_cast<char>(length >> 8);
    jpeg += static_cast<char>(length & 0xFF);
    jpeg += '\0';
    jpeg += std::string(16, '\x20');
    jpeg += std::string(512, '\x01');
    return jpeg + "\xFF\xD9";
}

// A whole 4 x 4 PNG with an empty data chunk ahead of its data.
std::string EmptyFirstDataChunkPng() {
    std::string png = ZeroPng(4, 4, 4 * (1 + 16));
    const size_t afterHeader = 8 + 12 + 13;
    std::string empty;
    PutPngChunk(empty, "IDAT", "");
    return png.insert(afterHeader, empty);
}

struct SRefusedImage {
    const char* what;
    std::string bytes;
    const wchar_t* logged;
};

TEST(TextureRefusal, ARefusedImageIsLoggedOnceAndNeverTriedAgain) {
    const SRefusedImage cases[] = {
        {"a 1 MB file claiming 16000 x 16000", ZeroPng(16000, 16000, 1 << 20),
         L"is 16000 x 16000, larger than"},
        {"one side over the limit", ZeroPng(8193, 4, 64), L"is 8193 x 4, larger than"},
        {"bytes that are no image", std::string("\x89PNG not really", 15),
         L"is not a readable image"},
        {"a JPEG Huffman table of too many codes", OverfullHuffmanJpeg(),
         L"is not a readable image"},
        // Its counts run into the end marker and the zeros read past the end: 484 codes.
        {"an overfull table behind a start marker with a fill byte", "\xFF" + OverfullHuffmanJpeg(),
         L"is not a readable image"},
        // A whole segment whose second table's counts run past the end of the file.
        {"a second Huffman table past the file's end",
         std::string("\xFF\xD8\xFF\xC4\x00\x1E\x00\x01", 8) + std::string(17, '\0') +
             std::string(9, '\xFF'),
         L"is not a readable image"},
        {"an empty PNG data chunk ahead of the data", EmptyFirstDataChunkPng(),
         L"is not a readable image"},
        {"a JPEG Huffman table cut short",
         std::string("\xFF\xD8\xFF\xC4\x02\x13\x01") + std::string(12, '\x01') + "\xFF\xD9",
         L"is not a readable image"},
    };
    for (const SRefusedImage& c : cases) {
        TempFolder temp;
        temp.Write("Sky.png", c.bytes);
        qmxcore::CoreLog().ClearEntries();
        qmxgame::CGameCore core;
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        const std::wstring spellings[] = {temp.Wide(L"Sky.png"), temp.Wide(L"SKY.PNG")};
        for (int use = 0; use < 2; ++use) {
            for (const std::wstring& name : spellings) {
                qmxcore::CTexture* texture = nullptr;
                EXPECT_LT(render.LoadTexture(name.c_str(), texture), 0) << c.what;
                EXPECT_EQ(texture, nullptr) << c.what;
            }
        }
        EXPECT_EQ(qmxcore::CoreLog().Count(c.logged), 1) << c.what;
        EXPECT_EQ(render.GetTextureCount(), 0) << c.what;
    }
    qmxcore::CoreLog().ClearEntries();
}

// Decoding 16000 x 16000 would take gigabytes; the refusal from the header needs next to
// nothing. With only 50 MB more address space an attempt to decode fails for want of
// memory and says so differently.
TEST(TextureRefusal, AHugeHeaderIsRefusedWithinFiftyMegabytes) {
    if (testing_support::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
    TempFolder temp;
    temp.Write("Sky.png", ZeroPng(16000, 16000, 1 << 20));
    qmxcore::CoreLog().ClearEntries();
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    const std::wstring name = temp.Wide(L"Sky.png");
    const auto result = testing_support::RunWithAddressSpaceHeadroom(50u << 20, [&] {
        qmxcore::CTexture* texture = nullptr;
        if (render.LoadTexture(name.c_str(), texture) >= 0)
            return 1;
        return qmxcore::CoreLog().Count(L"is 16000 x 16000, larger than") == 1 ? 0 : 2;
    });
    ASSERT_TRUE(result.has_value()) << "the child did not end normally";
    EXPECT_EQ(*result, 0) << "1: loaded, 2: refused for another reason";
}

}  // namespace
