// Neutral cut-scene until the player lands: it loads nothing and is finished at once.
#include "Roliki/BaseRolik.h"

CBaseRolik::CBaseRolik(qmxgame::CGameCore* gameCore, const std::wstring& name,
                       const std::wstring& file)
    : qmxgame::CBaseObject(gameCore), File(file) {
    SetName(name);
}

CBaseRolik::~CBaseRolik() = default;

int CBaseRolik::Load(uint32_t) {
    Loaded = 1;
    return 1;
}
int CBaseRolik::Render() {
    return 0;
}
int CBaseRolik::Update(float, qmxgame::CMouseCursor*) {
    return 0;
}
int CBaseRolik::Release() {
    return 0;
}
int CBaseRolik::UnLoad(uint32_t) {
    Loaded = 0;
    return 1;
}
void CBaseRolik::SetAlpha(float) {}
int CBaseRolik::Pause() {
    return 0;
}
int CBaseRolik::UnPause() {
    return 0;
}
int CBaseRolik::UpdateLayout() {
    return 0;
}
void CBaseRolik::ReLoadTexts() {}
int CBaseRolik::LoadFromXML(const wchar_t*, uint32_t) {
    return 0;
}
int CBaseRolik::LoadByName(uint32_t flags) {
    return LoadFromXML(File.c_str(), flags);
}
int CBaseRolik::Start() {
    State = -1;
    return 0;
}
void CBaseRolik::StopPlayback(int) {}
bool CBaseRolik::IsFinished() {
    return true;
}
