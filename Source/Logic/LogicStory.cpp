// Stand-ins for the story loaders and the step engine until they land: the loaders load
// nothing and let start-up go on; no game is ever in progress.
#include "Logic/Logic.h"

bool CLogic::LoadSteps(const std::wstring&) {
    return true;
}
bool CLogic::LoadLevels() {
    return true;
}
bool CLogic::LoadRegions() {
    return true;
}
bool CLogic::LoadMiniGames() {
    return true;
}
bool CLogic::LoadRoliki() {
    return true;
}
bool CLogic::LoadGamePanelDialogs() {
    return true;
}
CBaseMiniGame* CLogic::FindMiniGame(const std::wstring&) const {
    return nullptr;
}
bool CLogic::ReInit() {
    return true;
}
bool CLogic::Begin() {
    return false;
}
bool CLogic::Update(float, qmxgame::CMouseCursor*) {
    return true;
}
bool CLogic::Render() {
    return false;
}
void CLogic::UpdatePaused(float) {}
void CLogic::UnPause() {}
void CLogic::ExitToMainMenu() {}
void CLogic::SaveGame(int) {}
bool CLogic::IsPlaying() const {
    return false;
}
void CLogic::Release() {}
