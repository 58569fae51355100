#include "Objects/HeldModel.h"

#include "qmxcore/Mesh.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

CHeldModel::CHeldModel(qmxgame::CGameCore* gameCore) : mGameCore(gameCore) {}

CHeldModel::~CHeldModel() {
    Release();
}

bool CHeldModel::Load(qmxgame::CBaseGeometryObject& effect, const TiXmlElement* properties,
                      const wchar_t* defaultFile, uint32_t flags, int extra, uint32_t addFlags) {
    Release();
    if (properties == nullptr || !qmxxml::HasAttribute(properties, "NameModel"))
        return false;
    std::wstring name = qmxxml::GetAttributeText(properties, "NameModel");
    if (name.size() > kMaxNameChars)
        name.resize(kMaxNameChars);
    const std::wstring file = qmxxml::HasAttribute(properties, "FileModel")
                                  ? qmxxml::GetAttributeText(properties, "FileModel")
                                  : std::wstring(defaultFile != nullptr ? defaultFile : L"");
    return LoadNamed(effect, name, file, flags, extra, addFlags);
}

bool CHeldModel::LoadNamed(qmxgame::CBaseGeometryObject& effect, const std::wstring& name,
                           const std::wstring& file, uint32_t flags, int extra, uint32_t addFlags) {
    Release();
    mName = name;
    mFile = file;
    if (name.empty())
        return false;
    mModel = new qmxgame::CStaticObject3D(mGameCore);
    if (mModel->LoadModel(file.c_str(), name.c_str(), flags | addFlags, extra) == 0) {
        delete mModel;
        mModel = nullptr;
        return false;
    }
    effect.SetLocationMatrix3D(mModel->GetLocationMatrix3D());
    mModel->SetLocationMatrix3D(qmxmath::Mat4::Identity());
    mModel->SetRender2D(0);
    if (qmxcore::CMesh* mesh = mModel->GetMesh())
        mesh->SetAllSmooth(0);
    Follow(effect);
    return true;
}

int CHeldModel::LoadTransformTakeOver(qmxgame::CBaseGeometryObject& effect) {
    if (mModel == nullptr)
        return 1;
    mModel->SetLocationMatrix3D(qmxmath::Mat4::Identity());
    mModel->LoadTransformForMesh();
    effect.SetLocationMatrix3D(mModel->GetLocationMatrix3D());
    mModel->SetLocationMatrix3D(qmxmath::Mat4::Identity());
    return 1;
}

int CHeldModel::LoadTransformPlain() {
    return mModel != nullptr ? mModel->LoadTransformForMesh() : 1;
}

void CHeldModel::Follow(const qmxgame::CBaseGeometryObject& effect) {
    if (mModel != nullptr)
        mModel->SetWorldMatrix3D(effect.GetTempMatrix());
}

void CHeldModel::SetAlpha(float alpha) {
    if (mModel != nullptr && mModel->GetMesh() != nullptr)
        mModel->GetMesh()->SetAlphaAll(alpha);
}

void CHeldModel::SetRender2D(int render2D) {
    if (mModel != nullptr)
        mModel->SetRender2D(render2D);
}

int CHeldModel::Render() {
    return mModel != nullptr ? mModel->Render() : 0;
}

int CHeldModel::Load(uint32_t flags) {
    return mModel != nullptr ? mModel->Load(flags) : 1;
}

int CHeldModel::UnLoad(uint32_t flags) {
    return mModel != nullptr ? mModel->UnLoad(flags) : 1;
}

void CHeldModel::AppendName(std::vector<std::wstring>& names) const {
    if (mModel != nullptr)
        names.push_back(mName);
}

void CHeldModel::Release() {
    delete mModel;
    mModel = nullptr;
}
