/*
 * Wraps one model as an effect by passing each call on to the held mModel. For alpha, the 2D
 * switch and the temp matrix the base class goes first, so the model follows a base that is
 * already up to date. The mForm given at construction picks how a loaded transform is applied to
 * effect and model.
 */
#include "Objects/ModelHolderEffect.h"

CModelHolderEffect::CModelHolderEffect(qmxgame::CGameCore* gameCore, ETransformForm form)
    : CModelNamesEffect(gameCore), mModel(gameCore), mForm(form) {}

CModelHolderEffect::~CModelHolderEffect() {
    // The held model goes with the member; Release is the effect's own undoing.
    CModelHolderEffect::Release();
}

void CModelHolderEffect::GetModelNames(std::vector<std::wstring>& names) {
    names.clear();
    mModel.AppendName(names);
}

int CModelHolderEffect::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                             int extra) {
    mModel.Load(*this, properties, modelFile, flags, extra);
    return 0;
}

int CModelHolderEffect::Load(uint32_t flags) {
    return mModel.Load(flags);
}

int CModelHolderEffect::UnLoad(uint32_t flags) {
    return mModel.UnLoad(flags);
}

int CModelHolderEffect::Render() {
    mModel.Render();
    return 0;
}

int CModelHolderEffect::Release() {
    mModel.Release();
    return 0;
}

int CModelHolderEffect::LoadTransformForMesh() {
    // In the TakeOver form the base's own LoadTransformForMesh is not called from here; the model
    // is handed the effect itself to work on instead.
    if (mForm == ETransformForm::TakeOver)
        return mModel.LoadTransformTakeOver(*this);
    CModelNamesEffect::LoadTransformForMesh();
    return mModel.LoadTransformPlain();
}

void CModelHolderEffect::SetAlpha(float alpha) {
    CModelNamesEffect::SetAlpha(alpha);
    mModel.SetAlpha(alpha);
}

void CModelHolderEffect::SetRender2D(int render2D) {
    CModelNamesEffect::SetRender2D(render2D);
    mModel.SetRender2D(render2D);
}

void CModelHolderEffect::UpdateTempMatrix() {
    CModelNamesEffect::UpdateTempMatrix();
    mModel.Follow(*this);
}
