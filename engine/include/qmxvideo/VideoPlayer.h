#pragma once
// The engine's video player: the decoder backend, the volume of clip sound per group, and
// the clock of every open clip. Update moves all playing clips by the frame time, so
// several clips play at once; Frozen stops every clock (the window lost focus).
#include <memory>
#include <vector>

#include "qmxvideo/IVideoBackend.h"

namespace qmxfile {
class CFileSystem;
}

namespace qmxvideo {

class CVideoClip;

class CVideoPlayer {
public:
    explicit CVideoPlayer(std::unique_ptr<IVideoBackend> backend);
    ~CVideoPlayer();
    CVideoPlayer(const CVideoPlayer&) = delete;
    CVideoPlayer& operator=(const CVideoPlayer&) = delete;

    int Init();
    void Release();
    // Clip files are found on its search paths when set.
    void SetFileSystem(const qmxfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }
    const qmxfile::CFileSystem* GetFileSystem() const { return mFileSystem; }
    IVideoBackend* GetBackend() const { return mBackend.get(); }

    // The group new clips take for their sound (the game passes 0).
    void SetDefaultVolumeIndex(int group) { mDefaultGroup = group; }
    int GetDefaultVolumeIndex() const { return mDefaultGroup; }
    void SetVolume(int group, float volume);
    float GetVolume(int group) const;

    void Update(float dt);
    void Frozen() { mFrozen = true; }
    void UnFrozen() { mFrozen = false; }
    bool IsFrozen() const { return mFrozen; }
    int GetClipCount() const { return static_cast<int>(mClips.size()); }

private:
    friend class CVideoClip;
    void Register(CVideoClip* clip);
    void Unregister(CVideoClip* clip);

    std::unique_ptr<IVideoBackend> mBackend;
    const qmxfile::CFileSystem* mFileSystem = nullptr;
    std::vector<CVideoClip*> mClips;
    float mVolumes[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int mDefaultGroup = 0;
    bool mFrozen = false;
};

}  // namespace qmxvideo
