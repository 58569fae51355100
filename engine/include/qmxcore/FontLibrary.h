#pragma once
// The fonts the configuration registers (AddResourceFont, AddResourceFontEffect) and the
// factory that turns a font description into a CFont. Faces are shared: two fonts of the
// same file, size and weight use one FreeType face; faces of one file share its bytes.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qmxcore/Font.h"
#include "qmxcore/FontFiles.h"
#include "qmxcore/WideText.h"

namespace qmxcore {

struct SFontResource {
    std::wstring name;  // the name descriptions ask for
    std::wstring fileFont;
    std::wstring fileEffect;  // empty: no effect
    std::wstring fileMetrik;
    std::wstring language;
    SFontMetrik metrik;
    SFontEffect effect;
};

class CFontLibrary {
public:
    // Files are read through it when set (packs, search paths), else from the disk.
    void SetFileSystem(const qmxfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }

    // A named registration (one sub-font of the name) and a plain one, whose name comes
    // from its metrics file. False (logged) when the metrics or effect file is unusable;
    // the TTF itself is opened only when a font of it is created.
    bool AddResourceFont(const std::wstring& name, const std::wstring& fileFont,
                         const std::wstring& fileMetrik, const std::wstring& language);
    bool AddResourceFont(const std::wstring& fileFont, const std::wstring& fileMetrik,
                         const std::wstring& language);
    bool AddResourceFontEffect(const std::wstring& name, const std::wstring& fileFont,
                               const std::wstring& fileEffect, const std::wstring& fileMetrik,
                               const std::wstring& language);
    bool AddResourceFontEffect(const std::wstring& fileFont, const std::wstring& fileEffect,
                               const std::wstring& fileMetrik, const std::wstring& language);

    // Makes `font` the registered font of that name (ignoring case) at the pixel height
    // (0: the metrics file's size); of several sub-fonts the one whose size is nearest.
    // Registrations of a language other than "en" win over the global ones of the same
    // name. bold: 0 regular, 1 as the metrics file says, 2 or more bold. Negative when
    // the name is unknown or the TTF cannot be opened; each unknown name is logged once.
    int CreateFont(CFont& font, const std::wstring& name, int height, int bold);

    const std::vector<SFontResource>& GetResources() const { return mResources; }
    bool HasFont(const std::wstring& name) const;
    void Release();

private:
    bool Add(SFontResource resource, bool named);
    std::shared_ptr<CTrueTypeFace> OpenFace(const std::wstring& path, int size, bool bold);
    std::shared_ptr<const std::vector<uint8_t>> ReadFontFile(const std::wstring& path);

    std::vector<SFontResource> mResources;
    std::map<std::wstring, std::weak_ptr<CTrueTypeFace>> mFaces;
    std::map<std::wstring, std::weak_ptr<const std::vector<uint8_t>>> mFiles;  // by path
    std::set<std::wstring, LessNoCase> mReported;
    const qmxfile::CFileSystem* mFileSystem = nullptr;
};

}  // namespace qmxcore
