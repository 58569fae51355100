// Neutral answers of every episode operation: nothing is done and nothing is found.
#include "Logic/BaseEpisod.h"

CBaseEpisod::~CBaseEpisod() = default;

int CBaseEpisod::QueryNothing(int /*value*/) {
    return 0;
}

void CBaseEpisod::FadeIn(float /*speed*/) {}

void CBaseEpisod::FadeOut(float /*speed*/) {}

bool CBaseEpisod::UpdateFade(float /*dt*/) {
    return false;
}

void CBaseEpisod::RenderFade() {}

int CBaseEpisod::ApplyMode() {
    return 0;
}

bool CBaseEpisod::StartMiniGame(const std::wstring& /*name*/) {
    return false;
}

void CBaseEpisod::SetGlobalAmbientVolume(const std::wstring& /*sound*/, float /*volume*/,
                                         const std::wstring& /*back*/) {}

void CBaseEpisod::AddGlobalAmbientSound(const std::wstring& /*name*/) {}

void CBaseEpisod::UpdateGlobalAmbientSounds(float /*dt*/) {}

bool CBaseEpisod::Init() {
    return false;
}

bool CBaseEpisod::InitFromSave() {
    return false;
}

bool CBaseEpisod::Start() {
    return false;
}

int CBaseEpisod::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}

void CBaseEpisod::Render() {}

int CBaseEpisod::GetBackModeType() {
    return 0;
}

void CBaseEpisod::OnComplexObjectActive(const std::wstring& /*name*/) {}

bool CBaseEpisod::OnPickComplexPiece(const std::wstring& /*prefix*/, const std::wstring& /*name*/,
                                     int /*piece*/) {
    return false;
}

void CBaseEpisod::RemoveGlobalAmbient(const std::wstring& /*sound*/, const std::wstring& /*back*/) {
}

bool CBaseEpisod::RunHintClickAction() {
    return false;
}

int CBaseEpisod::OnHintButton() {
    return 0;
}

void CBaseEpisod::StartRolik(const std::wstring& /*name*/, int /*fadeFirst*/, int /*keepMusic*/) {}

bool CBaseEpisod::OpenEscMenu() {
    return false;
}

bool CBaseEpisod::OpenGuide() {
    return false;
}

bool CBaseEpisod::CanOpenMenu() {
    return false;
}

bool CBaseEpisod::RestoreSavedMode() {
    return false;
}

void CBaseEpisod::UpdatePaused(float /*dt*/) {}

bool CBaseEpisod::OnPanelObject(const std::wstring& /*item*/, const qmxmath::Vec3& /*point*/) {
    return false;
}

void CBaseEpisod::Release() {}

int CBaseEpisod::PrepareSave() {
    return 0;
}

void CBaseEpisod::FadeOutSounds() {}

void CBaseEpisod::Pause() {}

void CBaseEpisod::UnPause() {}

void CBaseEpisod::UpdateAmbientSounds(float /*dt*/) {}

void CBaseEpisod::UpdateMusik(float /*dt*/) {}

void CBaseEpisod::UpdateSounds() {}

void CBaseEpisod::PlaySound(const std::wstring& /*name*/, float /*volume*/, float /*pan*/,
                            int /*loop*/) {}

void CBaseEpisod::PlayAmbientSound(const std::wstring& /*name*/, float /*volume*/, float /*fadeIn*/,
                                   int /*loop*/, float /*delay*/, float /*fadeOut*/) {}

void CBaseEpisod::PlayMusik(const std::wstring& /*name*/, float /*volume*/, float /*fadeIn*/,
                            int /*loop*/, float /*delay*/, float /*fadeOut*/) {}

void CBaseEpisod::RestartAmbientSounds() {}

void CBaseEpisod::RestartMusik() {}

void CBaseEpisod::StopAmbientSound(const std::wstring& /*name*/, float /*fade*/) {}

void CBaseEpisod::StopMusik(const std::wstring& /*name*/, float /*fade*/) {}

void CBaseEpisod::PauseSounds() {}

void CBaseEpisod::UnPauseSounds() {}

void CBaseEpisod::StopSounds() {}

void CBaseEpisod::PauseAmbientSounds() {}

void CBaseEpisod::UnPauseAmbientSounds() {}

void CBaseEpisod::StopAmbientSounds() {}

void CBaseEpisod::StopAllMusik() {}

void CBaseEpisod::FadeOutAmbientSounds() {}

void CBaseEpisod::FadeOutMusik() {}

void CBaseEpisod::Stop() {}

void CBaseEpisod::ClearHiddenHogPieces(const std::wstring& /*name*/,
                                       std::vector<SHogListEntry> /*lines*/) {}

int CBaseEpisod::GetHogList(std::vector<SHogListEntry>& /*lines*/, const std::wstring& /*name*/) {
    return 0;
}

int CBaseEpisod::FindInCurrentBack(const std::wstring& /*name*/) {
    return 0;
}

void CBaseEpisod::OpenDiary() {}

void CBaseEpisod::CloseDiary() {}

void CBaseEpisod::OpenMap() {}

void CBaseEpisod::CloseMap() {}

void CBaseEpisod::OpenLibrary() {}

void CBaseEpisod::CloseLibrary() {}

void CBaseEpisod::AddMusic(const std::wstring& /*name*/) {}

void CBaseEpisod::PlayMusic(const std::wstring& /*name*/, int /*value*/) {}

void CBaseEpisod::UpdateMusic(float /*dt*/) {}

void CBaseEpisod::StopMusic(float /*fade*/, int /*forget*/) {}

void CBaseEpisod::SetMusicVolume(float /*volume*/, float /*time*/) {}

bool CBaseEpisod::IsItemMenuMode() {
    return false;
}
