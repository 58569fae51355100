#pragma once
// The game core's model-animation store: clips by name from the animation files loaded so
// far. Model animations find their clips here.
#include <map>
#include <set>
#include <string>

#include "qmxcore/WideText.h"
#include "qmxgame/ModelAnimationData.h"

namespace qmxfile {
class CFileSystem;
}

namespace qmxgame {

class CModelAnimationStore {
public:
    // Reads an animation file once (a second call for the same file is a success that
    // reads nothing). false (logged) when it cannot be read.
    bool Load(const std::wstring& path);
    bool LoadFromDocument(const TiXmlDocument& document, const std::wstring& context);
    const SAnimationClip* Find(const std::wstring& clip) const;
    void SetFileSystem(const qmxfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }
    void Release();
    int GetClipCount() const { return static_cast<int>(mClips.size()); }

private:
    std::map<std::wstring, SAnimationClip, qmxcore::LessNoCase> mClips;
    std::set<std::wstring, qmxcore::LessNoCase> mFiles;
    const qmxfile::CFileSystem* mFileSystem = nullptr;
};

}  // namespace qmxgame
