/*
 * Keeps a table of named sounds, each with a description, a backend sample and at most one current
 * voice, and drives an exchangeable backend with it. Init opens the device and sets up the volume
 * groups, Load fills the table, and Play and its variants all end in PlayEx. Negative sample and
 * voice numbers mean there is none. Pausing by name and pausing everything are tracked separately,
 * so that lifting one leaves the other in force. Update has to be called regularly to drop voices
 * that have ended.
 */
#include "qmxsound/SoundSystem.h"

#include <algorithm>
#include <cmath>

#include "qmxfile/FileSystem.h"
#include "qmxsound/SoundLogEntry.h"
#include "qmxxml/XmlUpper.h"

namespace qmxsound {

namespace {

constexpr const char* kSoundSystemSource = "qmxsound/SoundSystem";

float ClampVolume(float value) {
    // Any non-finite value, infinity included, is treated as silence.
    if (!std::isfinite(value) || value < 0.0f) {
        return 0.0f;
    }
    return std::min(value, 1.0f);
}

float ClampPan(float pan) {
    if (!std::isfinite(pan)) {
        return 0.0f;
    }
    return std::clamp(pan, -1.0f, 1.0f);
}

// The folder part of a game path, with its trailing separator.
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

CSoundSystem::CSoundSystem(std::unique_ptr<ISoundBackend> backend) : mBackend(std::move(backend)) {}

CSoundSystem::~CSoundSystem() {
    Release();
}

int CSoundSystem::Init(int groupCount) {
    // At least one group always exists and all start at full volume. This happens before the
    // device is opened, so group volumes work even without sound output.
    mGroupVolumes.assign(static_cast<size_t>(std::max(groupCount, 1)), 1.0f);
    mDeviceOk = mBackend != nullptr && mBackend->Init();
    if (!mDeviceOk) {
        QMX_SOUND_ERROR(kSoundSystemSource, L"Sound device could not be opened; playing silently");
        return -1;
    }
    return 0;
}

// Voices stop before their samples are freed. A second run, such as the destructor's after an
// explicit call, finds no entries and a false mDeviceOk, so it leaves the backend alone.
void CSoundSystem::Release() {
    if (mBackend != nullptr) {
        for (auto& [name, entry] : mEntries) {
            if (entry.voice >= 0) {
                mBackend->StopVoice(entry.voice);
            }
            if (entry.sample >= 0) {
                mBackend->FreeSample(entry.sample);
            }
        }
        // The backend is shut down only if its Init succeeded.
        if (mDeviceOk) {
            mBackend->Release();
        }
    }
    mEntries.clear();
    mDeviceOk = false;
    mPausedAll = false;
}

bool CSoundSystem::HasOutput() const {
    return mDeviceOk && mBackend->HasOutput();
}

void CSoundSystem::SetVolumeGroup(int group, float volume) {
    if (group < 0 || group >= GetGroupCount()) {
        QMX_SOUND_WARNING(kSoundSystemSource, L"SetVolumeGroup: no group %d", group);
        return;
    }
    mGroupVolumes[static_cast<size_t>(group)] = ClampVolume(volume);
    // Voices already sounding in the group get the new level at once; others pick it up when they
    // start.
    for (auto& [name, entry] : mEntries) {
        if (entry.description.group == group) {
            ApplyVolume(entry);
        }
    }
}

float CSoundSystem::GetVolumeGroup(int group) const {
    if (group < 0 || group >= GetGroupCount()) {
        // FinalVolume multiplies by this, so a sound whose group doesn't exist plays at volume 0.
        return 0.0f;
    }
    return mGroupVolumes[static_cast<size_t>(group)];
}

bool CSoundSystem::Load(const std::wstring& path, const SoundLoadProgress& progress) {
    TiXmlDocument document;
    const bool read = mFileSystem != nullptr ? qmxxml::LoadDocument(document, path, *mFileSystem)
                                             : qmxxml::LoadDocument(document, path);
    if (!read) {
        QMX_SOUND_ERROR(kSoundSystemSource, L"Load sound description %s", path.c_str());
        return false;
    }
    return LoadFromDocument(document, FolderOf(path), progress);
}

// Reads the whole document into a fresh list, then merges it into the table. Names already loaded
// keep their entry, so several description files can be loaded in turn.
bool CSoundSystem::LoadFromDocument(const TiXmlDocument& document, const std::wstring& folder,
                                    const SoundLoadProgress& progress) {
    std::vector<SSoundDescription> read;
    const bool ok = ReadSoundDescriptions(document, folder, read);
    for (SSoundDescription& description : read) {
        if (mEntries.count(description.name) != 0) {
            QMX_SOUND_WARNING(kSoundSystemSource, L"Sound %s described twice; the first one stays",
                              description.name.c_str());
        } else {
            SEntry entry;
            if (mFileSystem != nullptr) {
                const std::wstring onDisk =
                    mFileSystem->FindOnDisk(description.file, qmxfile::FILE_TYPE_SOUND);
                // When the lookup finds nothing, the path from the description stays and the
                // backend gets to try it.
                if (!onDisk.empty()) {
                    description.file = onDisk;
                }
            }
            if (mBackend != nullptr) {
                entry.sample = mBackend->LoadSample(description);
                // The entry is kept even without a sample: HasSound and GetDescription still know
                // it, while PlayEx returns false for it.
                if (entry.sample < 0) {
                    QMX_SOUND_WARNING(kSoundSystemSource, L"Load sound %s file %s",
                                      description.name.c_str(), description.file.c_str());
                }
            }
            entry.description = std::move(description);
            // The name is copied out first, because emplace moves the entry that holds it.
            const std::wstring name = entry.description.name;
            mEntries.emplace(name, std::move(entry));
        }
        // One step per entry, so a long list moves the loading bar.
        if (progress && progress() == 0) {
            return false;
        }
    }
    return ok;
}

// Used by the commands, which pass their own name in what for the log. The const overload serves
// the queries and stays silent on unknown names.
CSoundSystem::SEntry* CSoundSystem::Find(const std::wstring& name, bool warn, const wchar_t* what) {
    auto it = mEntries.find(name);
    if (it == mEntries.end()) {
        if (warn) {
            QMX_SOUND_WARNING(kSoundSystemSource, L"%s: unknown sound %s", what, name.c_str());
        }
        return nullptr;
    }
    return &it->second;
}

const CSoundSystem::SEntry* CSoundSystem::Find(const std::wstring& name) const {
    auto it = mEntries.find(name);
    return it == mEntries.end() ? nullptr : &it->second;
}

// Asks the backend because a stored voice number can outlive its voice until the next Update. A
// true result also proves mBackend is set, so callers use it without another check.
bool CSoundSystem::IsVoiceLive(const SEntry& entry) const {
    return entry.voice >= 0 && mBackend != nullptr && mBackend->IsVoiceActive(entry.voice);
}

int CSoundSystem::GetLiveVoiceCount() const {
    int live = 0;
    for (const auto& [name, entry] : mEntries) {
        live += IsVoiceLive(entry) ? 1 : 0;
    }
    return live;
}

float CSoundSystem::FinalVolume(const SEntry& entry) const {
    // The three factors multiply: 0.8 from the description, 0.5 for this play and a group at 0.5
    // give 0.2.
    return entry.description.volume * entry.playVolume * GetVolumeGroup(entry.description.group);
}

void CSoundSystem::ApplyVolume(SEntry& entry) {
    if (IsVoiceLive(entry)) {
        mBackend->SetVoiceVolume(entry.voice, FinalVolume(entry));
    }
}

bool CSoundSystem::Play(const std::wstring& name, float fadeIn, int restart) {
    SSoundPlay play;
    play.fadeIn = fadeIn;
    play.restart = restart;
    return PlayEx(name, play);
}

bool CSoundSystem::PlayLoop(const std::wstring& name, float fadeIn, int restart) {
    SSoundPlay play;
    play.fadeIn = fadeIn;
    play.restart = restart;
    // Forces looping whatever the description says.
    play.loop = 1;
    return PlayEx(name, play);
}

bool CSoundSystem::PlayEx(const std::wstring& name, const SSoundPlay& play) {
    SEntry* entry = Find(name, true, L"Play");
    if (entry == nullptr) {
        return false;
    }
    // A true mDeviceOk implies a backend, so mBackend needs no null check from here on.
    if (entry->sample < 0 || !mDeviceOk) {
        return false;
    }
    entry->playVolume = ClampVolume(play.volume);
    entry->pan = ClampPan(play.pan);
    // A voice fading out after a stop is on its way to silence: asking for the sound again,
    // even "only if needed", starts it anew.
    if (IsVoiceLive(*entry)) {
        // With restart 0 a live voice only takes the new volume and pan; loop and fadeIn are
        // ignored. A paused voice stays paused, and the call still returns true.
        if (play.restart == 0 && !entry->fadingOut) {
            ApplyVolume(*entry);
            mBackend->SetVoicePan(entry->voice, entry->pan);
            return true;
        }
        mBackend->StopVoice(entry->voice);
    }
    // Both flags described the previous voice and must not carry over to the new one.
    entry->pausedByName = false;
    entry->fadingOut = false;
    SVoiceStart start;
    // A negative loop defers to the description; 0 and positive values override it.
    start.loop = play.loop < 0 ? entry->description.loop : play.loop != 0;
    start.volume = FinalVolume(*entry);
    start.pan = entry->pan;
    start.fadeIn = std::isfinite(play.fadeIn) ? std::max(play.fadeIn, 0.0f) : 0.0f;
    entry->voice = mBackend->StartVoice(entry->sample, start);
    if (entry->voice < 0) {
        QMX_SOUND_WARNING(kSoundSystemSource, L"Play: sound %s could not start", name.c_str());
        return false;
    }
    // A sound started during a global pause is held at once. As pausedByName is false, ResumeAll
    // will let it go.
    if (mPausedAll) {
        mBackend->PauseVoice(entry->voice);
    }
    return true;
}

void CSoundSystem::Stop(const std::wstring& name, float fade) {
    SEntry* entry = Find(name, true, L"Stop");
    if (entry == nullptr || !IsVoiceLive(*entry)) {
        return;
    }
    if (std::isfinite(fade) && fade > 0.0f) {
        mBackend->FadeOutVoice(entry->voice, fade);
        // The voice number is kept while the fade runs, so volume, pan and state calls still reach
        // it. The flag is what makes PlayEx start afresh instead of reusing the dying voice.
        entry->fadingOut = true;
    } else {
        mBackend->StopVoice(entry->voice);
        entry->voice = -1;
    }
    entry->pausedByName = false;
}

void CSoundSystem::StopAll(float fade) {
    for (auto& [name, entry] : mEntries) {
        if (IsVoiceLive(entry)) {
            // Stop changes the entry but never removes it, so the loop over the table stays valid.
            Stop(name, fade);
        }
    }
}

void CSoundSystem::Pause(const std::wstring& name) {
    SEntry* entry = Find(name, true, L"Pause");
    if (entry == nullptr || !IsVoiceLive(*entry)) {
        return;
    }
    entry->pausedByName = true;
    mBackend->PauseVoice(entry->voice);
}

void CSoundSystem::Resume(const std::wstring& name) {
    SEntry* entry = Find(name, true, L"Resume");
    if (entry == nullptr || !IsVoiceLive(*entry)) {
        return;
    }
    entry->pausedByName = false;
    // During a global pause only the flag is cleared; the voice itself starts moving again in
    // ResumeAll.
    if (!mPausedAll) {
        mBackend->ResumeVoice(entry->voice);
    }
}

void CSoundSystem::PauseAll() {
    mPausedAll = true;
    for (auto& [name, entry] : mEntries) {
        if (IsVoiceLive(entry)) {
            mBackend->PauseVoice(entry.voice);
        }
    }
}

void CSoundSystem::ResumeAll() {
    mPausedAll = false;
    for (auto& [name, entry] : mEntries) {
        // Sounds paused by name stay paused until Resume is called for them.
        if (IsVoiceLive(entry) && !entry.pausedByName) {
            mBackend->ResumeVoice(entry.voice);
        }
    }
}

void CSoundSystem::SetVolume(const std::wstring& name, float volume) {
    SEntry* entry = Find(name, true, L"SetVolume");
    if (entry == nullptr) {
        return;
    }
    // Stored even when nothing is playing, but the next PlayEx replaces it with the volume of that
    // play.
    entry->playVolume = ClampVolume(volume);
    ApplyVolume(*entry);
}

float CSoundSystem::GetVolume(const std::wstring& name) const {
    const SEntry* entry = Find(name);
    return entry == nullptr ? 0.0f : entry->playVolume;
}

void CSoundSystem::SetPan(const std::wstring& name, float pan) {
    SEntry* entry = Find(name, true, L"SetPan");
    if (entry == nullptr) {
        return;
    }
    // As with the volume, this value lasts until the next PlayEx sets its own.
    entry->pan = ClampPan(pan);
    if (IsVoiceLive(*entry)) {
        mBackend->SetVoicePan(entry->voice, entry->pan);
    }
}

int CSoundSystem::GetState(const std::wstring& name) const {
    const SEntry* entry = Find(name);
    if (entry == nullptr) {
        return SOUND_UNKNOWN;
    }
    if (!IsVoiceLive(*entry)) {
        return SOUND_STOP;
    }
    // Either kind of pause counts. A voice fading out after Stop still reports SOUND_PLAY until
    // the backend ends it.
    return entry->pausedByName || mPausedAll ? SOUND_PAUSE : SOUND_PLAY;
}

bool CSoundSystem::IsPlaying(const std::wstring& name) const {
    const int state = GetState(name);
    // A paused sound counts as playing here, because its voice is still held.
    return state == SOUND_PLAY || state == SOUND_PAUSE;
}

bool CSoundSystem::HasSound(const std::wstring& name) const {
    return Find(name) != nullptr;
}

double CSoundSystem::GetLength(const std::wstring& name) const {
    const SEntry* entry = Find(name);
    if (entry == nullptr || entry->sample < 0 || mBackend == nullptr) {
        return 0.0;
    }
    // Length belongs to the sample, so it is available without a live voice, unlike position and
    // audible volume.
    return mBackend->GetSampleLength(entry->sample);
}

double CSoundSystem::GetPosition(const std::wstring& name) const {
    const SEntry* entry = Find(name);
    return entry != nullptr && IsVoiceLive(*entry) ? mBackend->GetVoicePosition(entry->voice) : 0.0;
}

float CSoundSystem::GetAudibleVolume(const std::wstring& name) const {
    const SEntry* entry = Find(name);
    return entry != nullptr && IsVoiceLive(*entry) ? mBackend->GetVoiceAudibleVolume(entry->voice)
                                                   : 0.0f;
}

const SSoundDescription* CSoundSystem::GetDescription(const std::wstring& name) const {
    const SEntry* entry = Find(name);
    // Points into the table: Release clears the entries and leaves the pointer dangling.
    return entry == nullptr ? nullptr : &entry->description;
}

void CSoundSystem::Update() {
    if (mBackend == nullptr) {
        return;
    }
    // The backend advances first, so a voice that ends in this step is dropped in the same call.
    mBackend->Update();
    for (auto& [name, entry] : mEntries) {
        if (entry.voice >= 0 && !mBackend->IsVoiceActive(entry.voice)) {
            entry.voice = -1;
            // A pause flag left behind would describe a voice that no longer exists.
            entry.pausedByName = false;
        }
    }
}

}  // namespace qmxsound
