/*
 * Supplies the plain default behaviour of a game object: loading and state calls do no work and
 * return a fixed result, while name, visibility and alpha are simply stored.
 */
#include "qmxgame/BaseObject.h"

namespace qmxgame {

CBaseObject::CBaseObject(CGameCore* gameCore) : mGameCore(gameCore) {}
CBaseObject::~CBaseObject() = default;

int CBaseObject::LoadProperty(TiXmlElement* /*element*/) {
    return 0;
}
int CBaseObject::Load(uint32_t /*flags*/) {
    return 1;
}
int CBaseObject::Load(TiXmlElement* element, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
                      int /*extra*/) {
    // The other arguments are ignored and the result is that of LoadProperty, which is 0 here.
    return LoadProperty(element);
}
int CBaseObject::Load() {
    return 1;
}
int CBaseObject::Render() {
    return 0;
}
int CBaseObject::Update(float /*dt*/, CMouseCursor* /*cursor*/) {
    return 0;
}
int CBaseObject::Release() {
    return 1;
}
void CBaseObject::SetVisible(int visible) {
    // Any non-zero value is stored as 1, so GetVisible gives 0 or 1 after this call.
    mVisible = visible != 0 ? 1 : 0;
}
int CBaseObject::GetVisible() const {
    return mVisible;
}
const std::wstring& CBaseObject::GetName() const {
    return mName;
}
void CBaseObject::SetName(const std::wstring& name) {
    mName = name;
}
int CBaseObject::UnLoad(uint32_t /*flags*/) {
    return 1;
}
int CBaseObject::LoadTransformForMesh() {
    return 1;
}
void CBaseObject::SetAlpha(float alpha) {
    // Stored as given, without the clamp to 0..1 that CGUIBaseObject applies.
    mAlpha = alpha;
}
float CBaseObject::GetAlpha() const {
    return mAlpha;
}
int CBaseObject::Stop(int /*mode*/) {
    return 1;
}
int CBaseObject::Pause() {
    return 1;
}
int CBaseObject::UnPause() {
    return 1;
}
int CBaseObject::ReInit() {
    return 1;
}
void CBaseObject::ClearState() {}

}  // namespace qmxgame
