// What waits for the chapter's music and global ambience and the hidden-object lines: each
// records its call for tests (GetRecordedCalls, once switched on) and does the least that
// keeps a chapter playable without them.
#include <algorithm>

#include "Logic/BaseEpisod.h"
#include "qmxcore/Format.h"

void CBaseEpisod::AddMusic(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"AddMusic %s", name));
    MusicTracks.push_back(name);
}

void CBaseEpisod::PlayMusic(const std::wstring& name, int value) {
    RecordCall(qmxcore::FormatWide(L"PlayMusic %s %d", name, value));
}

// Once a frame: not recorded.
void CBaseEpisod::UpdateMusic(float /*dt*/) {}

void CBaseEpisod::StopMusic(float fade, int forget) {
    RecordCall(qmxcore::FormatWide(L"StopMusic %g %d", fade, forget));
}

void CBaseEpisod::SetMusicVolume(float volume, float time) {
    RecordCall(qmxcore::FormatWide(L"SetMusicVolume %g %g", volume, time));
}

void CBaseEpisod::AddGlobalAmbientSound(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"AddGlobalAmbientSound %s", name));
    const bool known =
        std::any_of(GlobalAmbients.begin(), GlobalAmbients.end(),
                    [&name](const SGlobalAmbientSound& sound) { return sound.Name == name; });
    if (!known)
        GlobalAmbients.push_back({name, 0.0f, 0.0f, 0.0f, 0.0f});
}

void CBaseEpisod::SetGlobalAmbientVolume(const std::wstring& sound, float volume,
                                         const std::wstring& back) {
    RecordCall(qmxcore::FormatWide(L"SetGlobalAmbientVolume %s %g %s", sound, volume, back));
}

void CBaseEpisod::RemoveGlobalAmbient(const std::wstring& sound, const std::wstring& back) {
    RecordCall(qmxcore::FormatWide(L"RemoveGlobalAmbient %s %s", sound, back));
}

// Once a frame: not recorded.
void CBaseEpisod::UpdateGlobalAmbientSounds(float /*dt*/) {}

void CBaseEpisod::ClearHiddenHogPieces(const std::wstring& name, std::vector<SHogListEntry> lines) {
    RecordCall(
        qmxcore::FormatWide(L"ClearHiddenHogPieces %s %d", name, static_cast<int>(lines.size())));
}

int CBaseEpisod::GetHogList(std::vector<SHogListEntry>& /*lines*/, const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"GetHogList %s", name));
    return 0;
}
