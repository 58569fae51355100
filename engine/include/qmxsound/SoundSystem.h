#pragma once
// The engine's sound system: sounds by name from description files, four volume groups,
// play, stop with a fade, pause and resume, state queries. One voice per name: playing a
// name again restarts it (or leaves it, when asked not to restart).
// Names compare ignoring the case of A-Z. Problems go to the sound log ("soundlog.html").
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qmxcore/WideText.h"
#include "qmxsound/ISoundBackend.h"
#include "qmxsound/SoundDescription.h"

class TiXmlDocument;

namespace qmxfile {
class CFileSystem;
}

namespace qmxsound {

// 0 and 1 count as sounding; the rest as silent.
enum ESoundState { SOUND_PLAY = 0, SOUND_PAUSE = 1, SOUND_STOP = 2, SOUND_UNKNOWN = 3 };

struct SSoundPlay {
    float volume = 1.0f;
    float pan = 0.0f;
    float fadeIn = 0.0f;
    int loop = -1;    // -1 as the description says, 0 once, 1 looped
    int restart = 1;  // 0: a sound that is already sounding is left as it is
};

class CSoundSystem {
public:
    explicit CSoundSystem(std::unique_ptr<ISoundBackend> backend);
    ~CSoundSystem();
    CSoundSystem(const CSoundSystem&) = delete;
    CSoundSystem& operator=(const CSoundSystem&) = delete;

    // 0 on success; negative when the device failed (then nothing is heard, all else works).
    int Init(int groupCount = kSoundGroupCount);
    void Release();
    bool HasOutput() const;
    ISoundBackend* GetBackend() const { return mBackend.get(); }

    // Description files are read through it when set, and sound files found on its paths.
    void SetFileSystem(const qmxfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }

    int GetGroupCount() const { return static_cast<int>(mGroupVolumes.size()); }
    void SetVolumeGroup(int group, float volume);
    float GetVolumeGroup(int group) const;

    // Reads a description file; entries add to those already loaded (the first of two
    // equal names stays). false when the file cannot be read or the callback aborts.
    bool Load(const std::wstring& path, const SoundLoadProgress& progress = {});
    bool LoadFromDocument(const TiXmlDocument& document, const std::wstring& folder,
                          const SoundLoadProgress& progress = {});

    // Plays by name with (fade-in seconds, restart flag). An unknown name logs a warning.
    bool Play(const std::wstring& name, float fadeIn = 0.0f, int restart = 1);
    // The same, always looped (continuous sounds whose volume the caller drives).
    bool PlayLoop(const std::wstring& name, float fadeIn = 0.0f, int restart = 1);
    bool PlayEx(const std::wstring& name, const SSoundPlay& play);
    void Stop(const std::wstring& name, float fade = 0.0f);
    void StopAll(float fade = 0.0f);
    void Pause(const std::wstring& name);
    void Resume(const std::wstring& name);
    void PauseAll();
    void ResumeAll();
    // The sound's play volume 0..1 (the description's and the group's still apply).
    void SetVolume(const std::wstring& name, float volume);
    float GetVolume(const std::wstring& name) const;
    void SetPan(const std::wstring& name, float pan);

    int GetState(const std::wstring& name) const;
    bool IsPlaying(const std::wstring& name) const;  // state 0 or 1
    bool HasSound(const std::wstring& name) const;
    double GetLength(const std::wstring& name) const;
    double GetPosition(const std::wstring& name) const;
    // The volume heard now (0 while paused, stopped or faded out).
    float GetAudibleVolume(const std::wstring& name) const;
    const SSoundDescription* GetDescription(const std::wstring& name) const;
    // Sounds sounding now (paused ones too).
    int GetLiveVoiceCount() const;

    void Update();

private:
    struct SEntry {
        SSoundDescription description;
        int sample = -1;
        int voice = -1;
        float playVolume = 1.0f;
        float pan = 0.0f;
        bool pausedByName = false;
        bool fadingOut = false;  // stopped with a fade that is still running
    };

    SEntry* Find(const std::wstring& name, bool warn, const wchar_t* what);
    const SEntry* Find(const std::wstring& name) const;
    bool IsVoiceLive(const SEntry& entry) const;
    float FinalVolume(const SEntry& entry) const;
    void ApplyVolume(SEntry& entry);

    std::unique_ptr<ISoundBackend> mBackend;
    const qmxfile::CFileSystem* mFileSystem = nullptr;
    bool mDeviceOk = false;
    bool mPausedAll = false;
    std::vector<float> mGroupVolumes;
    std::map<std::wstring, SEntry, qmxcore::LessNoCase> mEntries;
};

}  // namespace qmxsound
