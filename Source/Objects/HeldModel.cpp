/*
 * Holds one static model, picked by name from XML, on behalf of an effect object. In the take-over
 * mode of Load and LoadNamed the effect receives the model's location matrix, the model is set to
 * identity, and Follow then hands it the effect's matrix. LoadInPlace leaves the model where its
 * file puts it, and Follow does nothing. Without a model the other calls do nothing or return a
 * fixed value, so the effect need not check first.
 */
#include "Objects/HeldModel.h"

#include "qmxcore/Mesh.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

CHeldModel::CHeldModel(qmxgame::CGameCore* gameCore) : mGameCore(gameCore) {}

CHeldModel::~CHeldModel() {
    Release();
}

namespace {

// NameModel and FileModel of the properties; false without NameModel.
bool ReadHeldModelNames(const TiXmlElement* properties, const wchar_t* defaultFile,
                        std::wstring& name, std::wstring& file) {
    if (properties == nullptr || !qmxxml::HasAttribute(properties, "NameModel"))
        return false;
    name = qmxxml::GetAttributeText(properties, "NameModel");
    if (name.size() > CHeldModel::kMaxNameChars)
        name.resize(CHeldModel::kMaxNameChars);
    // A FileModel that is present wins even when empty. The null check matters because a
    // std::wstring must not be built from a null pointer.
    file = qmxxml::HasAttribute(properties, "FileModel")
               ? qmxxml::GetAttributeText(properties, "FileModel")
               : std::wstring(defaultFile != nullptr ? defaultFile : L"");
    return true;
}

}  // namespace

bool CHeldModel::Load(qmxgame::CBaseGeometryObject& effect, const TiXmlElement* properties,
                      const wchar_t* defaultFile, uint32_t flags, int extra, uint32_t addFlags) {
    // Done before the names are read, so a failed read leaves no old model behind.
    Release();
    std::wstring name;
    std::wstring file;
    if (!ReadHeldModelNames(properties, defaultFile, name, file))
        return false;
    return LoadNamed(effect, name, file, flags, extra, addFlags);
}

bool CHeldModel::LoadInPlace(const TiXmlElement* properties, const wchar_t* defaultFile,
                             uint32_t flags, int extra, uint32_t addFlags) {
    Release();
    std::wstring name;
    std::wstring file;
    if (!ReadHeldModelNames(properties, defaultFile, name, file))
        return false;
    if (!LoadModelOnly(name, file, flags, extra, addFlags))
        return false;
    // Must follow LoadModelOnly, which sets the flag to true on each call.
    mTakeOver = false;
    return true;
}

bool CHeldModel::LoadNamed(qmxgame::CBaseGeometryObject& effect, const std::wstring& name,
                           const std::wstring& file, uint32_t flags, int extra, uint32_t addFlags) {
    if (!LoadModelOnly(name, file, flags, extra, addFlags))
        return false;
    // The effect has to copy the matrix before the model is reset, or the location would be lost.
    // Without the reset it would count twice, once in the effect and once in the model.
    effect.SetLocationMatrix3D(mModel->GetLocationMatrix3D());
    mModel->SetLocationMatrix3D(qmxmath::Mat4::Identity());
    Follow(effect);
    return true;
}

// Creates the model without touching any effect. An empty name or a LoadModel result of 0 leaves
// mModel null, though mName and mFile already hold the new values.
bool CHeldModel::LoadModelOnly(const std::wstring& name, const std::wstring& file, uint32_t flags,
                               int extra, uint32_t addFlags) {
    Release();
    mTakeOver = true;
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
    mModel->SetRender2D(0);
    if (qmxcore::CMesh* mesh = mModel->GetMesh())
        mesh->SetAllSmooth(0);
    return true;
}

// Repeats the hand-over of LoadNamed after the transform is read again. Starting from identity
// keeps an earlier location out of the matrix that goes to the effect.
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
    if (mModel != nullptr && mTakeOver)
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

// Checks the model rather than the name, as mName stays set after a failed load or a Release.
void CHeldModel::AppendName(std::vector<std::wstring>& names) const {
    if (mModel != nullptr)
        names.push_back(mName);
}

void CHeldModel::Release() {
    delete mModel;
    mModel = nullptr;
}
