#pragma once
// The two small files a font registration names besides its TTF: the metrics file
// (FileMetrik: the font's name and its design size) and the effect file (FileEffect:
// outline and shadow drawn around the glyphs). Formats in docs/data-formats.md.
#include <cstdint>
#include <string>

namespace qmxfile {
class CFileSystem;
}

namespace qmxcore {

struct SFontMetrik {
    std::wstring name;  // the name plain registrations are known by
    int size = 0;       // design pixel height, used when a description asks for height 0
    int bold = 0;       // the TTF is drawn bold unless a description says otherwise
};

struct SFontEffect {
    int outline = 0;  // pixels of outline around each glyph, 0 none
    uint32_t outlineColor = 0xFF000000;
    float shadowX = 0.0f;  // shadow offset in design pixels (X right, Y down)
    float shadowY = 0.0f;
    uint32_t shadowColor = 0x80000000;
};

// Both log a clear error (with the file name) and return false on a missing or
// malformed file; the out record is then left at its defaults.
// With a file system the files are read through it, else from the disk.
bool LoadFontMetrik(const std::wstring& path, SFontMetrik& metrik,
                    const qmxfile::CFileSystem* fileSystem = nullptr);
bool LoadFontEffect(const std::wstring& path, SFontEffect& effect,
                    const qmxfile::CFileSystem* fileSystem = nullptr);

// "AARRGGBB" or "RRGGBB" (alpha FF), an optional "0x" or "#" before; false when malformed.
bool ParseColorARGB(const std::string& text, uint32_t& color);

}  // namespace qmxcore
