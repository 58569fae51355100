#pragma once
// An effect that shows one scene model and draws it itself (the model-holder pattern): it reads
// NameModel and FileModel, holds the model, passes its matrix, alpha, drawing and resource loads
// on, and names the model so the scene does not draw it too. Effects that show one model derive
// from it and add their motion; the form of LoadTransformForMesh is each effect's choice.
#include "Objects/HeldModel.h"
#include "Objects/ModelNamesEffect.h"

class CModelHolderEffect : public CModelNamesEffect {
public:
    enum class ETransformForm { TakeOver, Plain };

    CModelHolderEffect(qmxgame::CGameCore* gameCore, ETransformForm form);
    ~CModelHolderEffect() override;

    void GetModelNames(std::vector<std::wstring>& names) override;

    // The model from the properties; a model that does not load leaves the effect without it
    // and Load still succeeds (0).
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using CModelNamesEffect::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Release() override;
    int LoadTransformForMesh() override;
    void SetAlpha(float alpha) override;
    void SetRender2D(int render2D) override;
    void UpdateTempMatrix() override;

    const CHeldModel& GetHeldModel() const { return mModel; }

protected:
    CHeldModel mModel;
    ETransformForm mForm;
};
