/*
 * Keeps the registered font resources and opens faces for them on demand. The registration calls
 * go through Add, which loads the metrik and effect at once; the font file is read only when
 * CreateFont has chosen a resource and no live face fits. Faces and file bytes are held here by
 * weak pointers, so fonts with the same file, size and boldness share one face, which is freed
 * when its last owner lets go.
 */
#include "qmxcore/FontLibrary.h"

#include <cstdlib>

#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"

namespace qmxcore {

namespace {
constexpr const char* kFontLibrarySource = "engine/qmxcore/FontLibrary";
constexpr int kMaxPixelHeight = 512;
}  // namespace

bool CFontLibrary::Add(SFontResource resource, bool named) {
    if (resource.fileFont.empty() || resource.fileMetrik.empty()) {
        LogMessage(ELogSeverity::Error, kFontLibrarySource, __LINE__,
                   L"Font registration needs FileFont and FileMetrik (%s)",
                   resource.fileFont.c_str());
        return false;
    }
    // Both files are loaded before the resource joins the list, so CreateFont never meets one
    // whose metrik or effect failed to load.
    if (!LoadFontMetrik(resource.fileMetrik, resource.metrik, mFileSystem)) {
        return false;
    }
    if (!resource.fileEffect.empty() &&
        !LoadFontEffect(resource.fileEffect, resource.effect, mFileSystem)) {
        return false;
    }
    // Has to come after the metrik is loaded, since the name may be taken from it.
    if (!named || resource.name.empty()) {
        resource.name = resource.metrik.name;
    }
    // A name may be registered more than once, for other sizes or languages; CreateFont chooses
    // among them.
    mResources.push_back(std::move(resource));
    return true;
}

bool CFontLibrary::AddResourceFont(const std::wstring& name, const std::wstring& fileFont,
                                   const std::wstring& fileMetrik, const std::wstring& language) {
    // The values fill SFontResource by position: name, font file, effect file, metrik file,
    // language, then the metrik and effect that Add loads. Reordering its fields would mix up
    // these strings without a compile error.
    return Add({name, fileFont, L"", fileMetrik, language, {}, {}}, true);
}

bool CFontLibrary::AddResourceFont(const std::wstring& fileFont, const std::wstring& fileMetrik,
                                   const std::wstring& language) {
    return Add({L"", fileFont, L"", fileMetrik, language, {}, {}}, false);
}

bool CFontLibrary::AddResourceFontEffect(const std::wstring& name, const std::wstring& fileFont,
                                         const std::wstring& fileEffect,
                                         const std::wstring& fileMetrik,
                                         const std::wstring& language) {
    return Add({name, fileFont, fileEffect, fileMetrik, language, {}, {}}, true);
}

bool CFontLibrary::AddResourceFontEffect(const std::wstring& fileFont,
                                         const std::wstring& fileEffect,
                                         const std::wstring& fileMetrik,
                                         const std::wstring& language) {
    return Add({L"", fileFont, fileEffect, fileMetrik, language, {}, {}}, false);
}

bool CFontLibrary::HasFont(const std::wstring& name) const {
    for (const SFontResource& resource : mResources) {
        if (EqualNoCase(resource.name, name)) {
            return true;
        }
    }
    return false;
}

// Fonts already created keep working, because they share ownership of their face. Clearing
// mReported lets a missing font be logged once more.
void CFontLibrary::Release() {
    mResources.clear();
    mFaces.clear();
    mFiles.clear();
    mReported.clear();
}

std::shared_ptr<const std::vector<uint8_t>> CFontLibrary::ReadFontFile(const std::wstring& path) {
    // Every size of a file reads the same bytes: they are read once while a face holds them.
    std::weak_ptr<const std::vector<uint8_t>>& shared = mFiles[ToLowerAscii(path)];
    if (std::shared_ptr<const std::vector<uint8_t>> bytes = shared.lock()) {
        return bytes;
    }
    std::vector<uint8_t> bytes;
    const bool read =
        mFileSystem ? mFileSystem->ReadFile(path, bytes) : platform::ReadWholeFile(path, bytes);
    // The empty entry stays in mFiles, so the next call finds nothing to lock and tries the read
    // again.
    if (!read) {
        return nullptr;
    }
    auto kept = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    shared = kept;
    return kept;
}

std::shared_ptr<CTrueTypeFace> CFontLibrary::OpenFace(const std::wstring& path, int size,
                                                      bool bold) {
    // A path "A.ttf" at size 16 in bold gives "a.ttf|16|b". Whatever changes how a face is opened
    // must be part of this key, or fonts would share the wrong face.
    std::wstring key = ToLowerAscii(path) + L"|" + std::to_wstring(size) + (bold ? L"|b" : L"");
    auto found = mFaces.find(key);
    if (found != mFaces.end()) {
        // An entry whose face is gone fails to lock; the face is then opened anew and the entry
        // overwritten.
        if (std::shared_ptr<CTrueTypeFace> face = found->second.lock()) {
            return face;
        }
    }
    std::shared_ptr<const std::vector<uint8_t>> bytes = ReadFontFile(path);
    std::shared_ptr<CTrueTypeFace> face =
        bytes ? CTrueTypeFace::Open(std::move(bytes), path, size, bold) : nullptr;
    if (face) {
        mFaces[key] = face;
    }
    return face;
}

// Returns 0 on success and -1 on failure. The font is released first, so after a failure it has no
// face rather than its old one. A height of 0 or less means the metrik's own size.
int CFontLibrary::CreateFont(CFont& font, const std::wstring& name, int height, int bold) {
    font.Release();
    const SFontResource* best = nullptr;
    bool bestLocal = false;
    int bestDistance = 0;
    for (const SFontResource& resource : mResources) {
        if (!EqualNoCase(resource.name, name)) {
            continue;
        }
        bool local = !EqualNoCase(resource.language, L"en");
        int distance = height > 0 ? std::abs(resource.metrik.size - height) : 0;
        // Language outranks size: for height 20, a "de" resource of size 12 beats an "en" one of
        // size 20. Within the same rank the nearest size wins, and on a tie the one registered
        // first stays.
        if (!best || (local && !bestLocal) || (local == bestLocal && distance < bestDistance)) {
            best = &resource;
            bestLocal = local;
            bestDistance = distance;
        }
    }
    if (!best) {
        // The insert succeeds only the first time, so a font asked for over and over is logged
        // once.
        if (mReported.insert(name).second) {
            LogMessage(ELogSeverity::Error, kFontLibrarySource, __LINE__, L"No find font %s",
                       name.c_str());
        }
        return -1;
    }
    // The metrik's size only helps to choose the resource; the face is opened at the height asked
    // for.
    int size = height > 0 ? height : best->metrik.size;
    if (size > kMaxPixelHeight) {
        size = kMaxPixelHeight;
    }
    // 2 or more forces bold, 1 leaves it to the metrik, and 0 or less is never bold.
    bool useBold = bold >= 2 || (bold == 1 && best->metrik.bold != 0);
    std::shared_ptr<CTrueTypeFace> face = OpenFace(best->fileFont, size, useBold);
    if (!face) {
        if (mReported.insert(best->fileFont).second) {
            LogMessage(ELogSeverity::Error, kFontLibrarySource, __LINE__,
                       L"Load font file %s for font %s", best->fileFont.c_str(), name.c_str());
        }
        return -1;
    }
    font.Attach(best->name, std::move(face), best->effect);
    return 0;
}

}  // namespace qmxcore
