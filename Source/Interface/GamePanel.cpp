#include "Interface/GamePanel.h"

CGamePanel* GamePanel = nullptr;

CGamePanel::CGamePanel(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {}

CGamePanel::~CGamePanel() = default;

int CGamePanel::Load(const wchar_t* path, uint32_t flags, int extra) {
    return CGUIForm::Load(path, flags, extra);
}
int CGamePanel::ReInit() {
    return CGUIForm::ReInit();
}
int CGamePanel::Update(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return 0;
}
int CGamePanel::Render() {
    return 0;
}

void CGamePanel::ClearItems() {}
void CGamePanel::Start() {}
void CGamePanel::SetMode(const std::wstring& /*mode*/, const std::wstring& /*text*/) {}
void CGamePanel::SetEpisode(CBaseEpisod* /*episod*/) {}
void CGamePanel::UpdateMotion(float /*dt*/) {}
void CGamePanel::RenderHintsAndItems() {}
void CGamePanel::RenderCursorItem() {}
int CGamePanel::RenderHintEffects(const qmxmath::Mat4& /*world*/) {
    return 0;
}

qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran() {
    return nullptr;
}
qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran2() {
    return nullptr;
}
qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran3() {
    return nullptr;
}
qmxgame::CStaticObject3D* CGamePanel::GetAlphaEkran4() {
    return nullptr;
}
qmxgame::CStaticObject3D* CGamePanel::GetDirka() {
    return nullptr;
}
qmxgame::CParticleSystem* CGamePanel::GetLevelParticles() {
    return nullptr;
}
qmxgame::CParticleSystem* CGamePanel::GetLevelSparkles() {
    return nullptr;
}
qmxgame::CParticleSystem* CGamePanel::GetRegionParticles() {
    return nullptr;
}
qmxgame::CParticleSystem* CGamePanel::GetRegionSparkles() {
    return nullptr;
}

bool CGamePanel::ShowPredmetMenu(const std::wstring& /*item*/) {
    return false;
}
int CGamePanel::UpdatePredmetMenu(float /*dt*/, qmxgame::CMouseCursor* /*cursor*/) {
    return -2;
}
void CGamePanel::RenderPredmetMenu() {}

void CGamePanel::SetCursorByType(const std::wstring& /*keyword*/,
                                 qmxgame::CBaseGeometryObject* /*object*/,
                                 qmxgame::CBaseGeometryObject* /*target*/) {}
void CGamePanel::SetCursorMode(int /*mode*/, qmxgame::CBaseGeometryObject* /*object*/,
                               qmxgame::CBaseGeometryObject* /*target*/) {}
void CGamePanel::SetCursorItem(const std::wstring& /*item*/,
                               qmxgame::CBaseGeometryObject* /*object*/) {}
void CGamePanel::ReturnCursorItem(int /*how*/) {}
bool CGamePanel::IsCursorEmpty() const {
    return true;
}
bool CGamePanel::IsCursorItem(const std::wstring& /*name*/) const {
    return false;
}
std::wstring CGamePanel::GetCursorItemName() const {
    return std::wstring();
}
bool CGamePanel::HasCursorItemObject() const {
    return false;
}
bool CGamePanel::IsCursorOverPanel(qmxgame::CMouseCursor* /*cursor*/, int /*flag*/) {
    return false;
}

void CGamePanel::AddItem(const std::wstring& /*item*/, qmxgame::CBaseGeometryObject* /*source*/,
                         int /*flag1*/, int /*flag2*/) {}
void CGamePanel::RemoveItem(const std::wstring& /*item*/) {}
void CGamePanel::AddHogPushItem(const std::wstring& /*name*/) {}
void CGamePanel::AddHog2Item(const std::wstring& /*name*/, int /*flag*/,
                             const qmxmath::Vec3& /*position*/) {}
bool CGamePanel::HasHog2Item(const std::wstring& /*name*/) const {
    return false;
}
void CGamePanel::SetHogList(const std::wstring& /*taskName*/) {}
bool CGamePanel::OnHogItemFound(const std::wstring& /*taskName*/, int /*piece*/,
                                qmxgame::CBaseGeometryObject* /*object*/) {
    return false;
}
void CGamePanel::AddGhost() {}
void CGamePanel::AddCollectible() {}

void CGamePanel::ShowHintAt(const qmxmath::Vec3& /*position*/, int /*a*/, int /*b*/) {}
void CGamePanel::ShowHintOnItem(const std::wstring& /*name*/) {}
void CGamePanel::StopHintEffects() {}
void CGamePanel::ClearMovingTexts() {}
void CGamePanel::OnDiaryUpdated(bool /*playSound*/) {}

void CGamePanel::StartDialog(const std::wstring& /*name*/) {}
void CGamePanel::StopDialog() {}
void CGamePanel::PlayDialog(int /*play*/) {}
