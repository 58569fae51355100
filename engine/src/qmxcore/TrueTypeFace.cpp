/*
 * Opens a font held in memory with SDL_ttf and serves per-character metrics and 8-bit coverage
 * images. The Open overloads funnel into the last one, which shares ownership of the file bytes
 * with the face it builds. GetGlyph caches metrics under the requested character; RenderGlyph asks
 * it first and then draws the same substitute, so box and pixels agree. A face with a non-null
 * mFont owns that font and one TTF_Init count, and its destructor gives both back.
 */
#include "qmxcore/TrueTypeFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Paths.h"

namespace qmxcore {

std::shared_ptr<CTrueTypeFace> CTrueTypeFace::Open(const std::wstring& path, int pixelHeight,
                                                   bool bold) {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        return nullptr;
    }
    return Open(std::move(bytes), path, pixelHeight, bold);
}

std::shared_ptr<CTrueTypeFace> CTrueTypeFace::Open(std::vector<uint8_t> bytes,
                                                   const std::wstring& path, int pixelHeight,
                                                   bool bold) {
    return Open(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), path, pixelHeight,
                bold);
}

std::shared_ptr<CTrueTypeFace> CTrueTypeFace::Open(
    std::shared_ptr<const std::vector<uint8_t>> bytes, const std::wstring& path, int pixelHeight,
    bool bold) {
    // The upper size bound matters because SDL takes the length as an int, so the cast below must
    // not overflow.
    if (pixelHeight <= 0 || pixelHeight > 1024 || !bytes || bytes->empty() ||
        bytes->size() > size_t(INT32_MAX)) {
        return nullptr;
    }
    std::shared_ptr<CTrueTypeFace> face(new CTrueTypeFace());
    face->mBytes = std::move(bytes);
    // TTF_Init counts its callers, so each face keeps the library alive while it lives.
    if (TTF_Init() != 0) {
        return nullptr;
    }
    // SDL reads straight from this buffer without copying it, and glyphs are loaded from it later,
    // so mBytes has to live as long as mFont.
    SDL_RWops* memory = SDL_RWFromConstMem(face->mBytes->data(), int(face->mBytes->size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    face->mFont = memory ? TTF_OpenFontRW(memory, 1, pixelHeight) : nullptr;
    if (!face->mFont) {
        // Balances the TTF_Init above by hand: the destructor skips TTF_Quit while mFont is null.
        TTF_Quit();
        return nullptr;
    }
    // Kerning off: every character then moves the pen by its own advance, which is what
    // the layout and the atlas draw assume.
    TTF_SetFontKerning(face->mFont, 0);
    TTF_SetFontHinting(face->mFont, TTF_HINTING_NORMAL);
    if (bold) {
        TTF_SetFontStyle(face->mFont, TTF_STYLE_BOLD);
    }
    face->mPath = path;
    face->mPixelSize = pixelHeight;
    face->mBold = bold;
    return face;
}

CTrueTypeFace::~CTrueTypeFace() {
    if (mFont) {
        TTF_CloseFont(mFont);
        TTF_Quit();
    }
}

int CTrueTypeFace::GetHeight() const {
    return TTF_FontHeight(mFont);
}
int CTrueTypeFace::GetAscent() const {
    return TTF_FontAscent(mFont);
}
int CTrueTypeFace::GetLineSkip() const {
    return TTF_FontLineSkip(mFont);
}

char32_t CTrueTypeFace::Substitute(char32_t c) {
    // Surrogates and values past the Unicode range are not characters, so they are replaced before
    // the font is asked.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return U'?';
    }
    if (c < 0x20 || !TTF_GlyphIsProvided32(mFont, Uint32(c))) {
        return U'?';
    }
    return c;
}

const SGlyphMetrics& CTrueTypeFace::GetGlyph(char32_t c) {
    auto found = mGlyphs.find(c);
    if (found != mGlyphs.end()) {
        return found->second;
    }
    SGlyphMetrics metrics;
    char32_t drawn = Substitute(c);
    // False when '?' stands in for the character, so callers can tell a real glyph from a
    // substitute.
    metrics.provided = drawn == c;
    if (TTF_GlyphMetrics32(mFont, Uint32(drawn), &metrics.minX, &metrics.maxX, &metrics.minY,
                           &metrics.maxY, &metrics.advance) != 0) {
        metrics = SGlyphMetrics();
    }
    // Stored under the requested character, not the drawn one: two missing characters get separate
    // entries with the metrics of '?'. Failed lookups are cached as default metrics too and are
    // not tried again.
    return mGlyphs.emplace(c, metrics).first->second;
}

bool CTrueTypeFace::RenderGlyph(char32_t c, SCoverageImage& image, int& offsetX) {
    image = SCoverageImage();
    offsetX = 0;
    const SGlyphMetrics& metrics = GetGlyph(c);
    // A glyph with an empty box, such as a space, has nothing to draw; the image stays empty and
    // the caller gets false.
    if (metrics.maxX <= metrics.minX || metrics.maxY <= metrics.minY) {
        return false;
    }
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(mFont, Uint32(Substitute(c)), white);
    if (!rendered) {
        return false;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        return false;
    }
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    SDL_LockSurface(surface);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < image.width; ++x) {
            // In ARGB8888 alpha is the top byte, so 0x80FFFFFF becomes a coverage of 0x80.
            image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = uint8_t(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    // SDL_ttf shifts glyphs that start left of their origin to the right by -minX.
    offsetX = std::min(metrics.minX, 0);
    return true;
}

}  // namespace qmxcore
