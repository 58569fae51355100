// Stand-ins for the story loaders and the step engine until they land: nothing is loaded
// and no game is ever in progress.
#include "Logic/Logic.h"

bool CLogic::LoadSteps(const std::wstring&) {
    return false;
}
bool CLogic::LoadLevels() {
    return false;
}
bool CLogic::LoadRegions() {
    return false;
}
bool CLogic::LoadMiniGames() {
    return false;
}
bool CLogic::LoadRoliki() {
    return false;
}
bool CLogic::LoadGamePanelDialogs() {
    return false;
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
