/*
 * Keeps animation clips by name, gathered from any number of files. Load reads a file once and
 * remembers its path, and LoadFromDocument adds the clips of a parsed document. Find hands out
 * pointers to the store's own entries, which Release makes invalid.
 */
#include "qmxgame/ModelAnimationStore.h"

#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

bool CModelAnimationStore::Load(const std::wstring& path) {
    // A path already loaded counts as success without reading it again.
    if (mFiles.count(path) != 0) {
        return true;
    }
    TiXmlDocument document;
    const bool read = mFileSystem != nullptr ? qmxxml::LoadDocument(document, path, *mFileSystem,
                                                                    qmxfile::FILE_TYPE_ANIMATION)
                                             : qmxxml::LoadDocument(document, path);
    if (!read || !LoadFromDocument(document, path)) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "qmxgame/ModelAnimationStore", __LINE__,
                            L"Load animation file %s", path.c_str());
        return false;
    }
    // Recorded only after success, so a failed file can be tried again.
    mFiles.insert(path);
    return true;
}

bool CModelAnimationStore::LoadFromDocument(const TiXmlDocument& document,
                                            const std::wstring& context) {
    std::vector<SAnimationClip> clips;
    if (!ReadAnimationClips(document, context, clips)) {
        return false;
    }
    for (SAnimationClip& clip : clips) {
        // The name is copied before the clip is moved, so the map key does not depend on the moved
        // object.
        const std::wstring name = clip.name;
        mClips.emplace(name, std::move(clip));  // the first clip of a name stays
    }
    return true;
}

const SAnimationClip* CModelAnimationStore::Find(const std::wstring& clip) const {
    auto it = mClips.find(clip);
    return it == mClips.end() ? nullptr : &it->second;
}

void CModelAnimationStore::Release() {
    mClips.clear();
    mFiles.clear();
}

}  // namespace qmxgame
