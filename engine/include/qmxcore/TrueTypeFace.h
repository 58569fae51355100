#pragma once
// One TrueType file opened at one pixel size through SDL2_ttf (FreeType). The face owns
// the file's bytes, caches each glyph's metrics and renders single glyphs into CPU
// coverage images for the atlas. No window or video device is needed.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace qmxcore {

struct SGlyphMetrics {
    bool provided = false;  // the face has a glyph for the character
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;  // pixels from this character's origin to the next one's
};

// An 8-bit coverage image, row after row, no padding.
struct SCoverageImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class CTrueTypeFace {
public:
    // Null when the file cannot be read or is not a font. The path is a game path
    // (backslashes, any case). Bold asks FreeType for an emboldened face.
    static std::shared_ptr<CTrueTypeFace> Open(const std::wstring& path, int pixelHeight,
                                               bool bold);
    // The same from the file's bytes (read through the file system); the path names it.
    // Faces of one file at several sizes can share its bytes.
    static std::shared_ptr<CTrueTypeFace> Open(std::vector<uint8_t> bytes, const std::wstring& path,
                                               int pixelHeight, bool bold);
    static std::shared_ptr<CTrueTypeFace> Open(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                               const std::wstring& path, int pixelHeight,
                                               bool bold);
    ~CTrueTypeFace();
    CTrueTypeFace(const CTrueTypeFace&) = delete;
    CTrueTypeFace& operator=(const CTrueTypeFace&) = delete;

    const std::wstring& GetPath() const { return mPath; }
    int GetPixelSize() const { return mPixelSize; }
    bool IsBold() const { return mBold; }
    // The file's bytes the face reads from.
    const std::shared_ptr<const std::vector<uint8_t>>& GetFileBytes() const { return mBytes; }
    int GetHeight() const;    // ascent + descent
    int GetAscent() const;    // baseline below the top of a line
    int GetLineSkip() const;  // recommended distance between baselines

    // Metrics of a character; characters the face lacks fall back to '?' metrics so a
    // missing glyph still takes room and measuring agrees with drawing.
    const SGlyphMetrics& GetGlyph(char32_t c);
    // The glyph's coverage, cell of GetHeight() rows and (maxX - min(minX, 0)) columns,
    // origin at the top of the line. False for characters without pixels (blanks).
    bool RenderGlyph(char32_t c, SCoverageImage& image, int& offsetX);

private:
    CTrueTypeFace() = default;
    char32_t Substitute(char32_t c);

    std::wstring mPath;
    int mPixelSize = 0;
    bool mBold = false;
    // SDL_ttf reads from this memory for the face's life.
    std::shared_ptr<const std::vector<uint8_t>> mBytes;
    _TTF_Font* mFont = nullptr;
    std::unordered_map<char32_t, SGlyphMetrics> mGlyphs;
};

}  // namespace qmxcore
