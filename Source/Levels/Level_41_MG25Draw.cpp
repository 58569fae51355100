/*
 * Draws the pieces of a balance puzzle once the render pass reaches the record named
 * A_PuhLetaet_03, then hands the record to the base class. A piece's State picks both its pass and
 * its model: 0 at rest, 1 on a pan, 3 in flight; in another state it is not drawn. Weights share
 * the mineral loops behind an i < kWeights test, so kWeights must not exceed kMinerals.
 */
#include "Levels/Level_41_MG25.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

// The weights and minerals are drawn at the marker record: those at rest, then the weights
// on the pan, the pans' fronts over them, and what is in flight over everything.
void CLevel_41_MG25::RenderObject(SRenderObject& record) {
    if (SameName(record.NameModel, L"A_PuhLetaet_03")) {
        for (int i = 0; i < kMinerals; ++i) {
            if (mMinerals[i].State == 0 || mMinerals[i].State == 1)
                DrawMineral(mMinerals[i]);
            if (i < kWeights && mWeights[i].State == 0)
                DrawWeight(mWeights[i]);
        }
        // Counts down so that, of two weights on the pan, the one with the lower index is drawn
        // later.
        for (int i = kWeights - 1; i >= 0; --i)
            if (mWeights[i].State == 1)
                DrawWeight(mWeights[i]);
        if (mBeam.Left.Second != nullptr)
            mBeam.Left.Second->Render();
        if (mBeam.Right.Second != nullptr)
            mBeam.Right.Second->Render();
        for (int i = 0; i < kMinerals; ++i) {
            if (mMinerals[i].State == 3)
                DrawMineral(mMinerals[i]);
            if (i < kWeights && mWeights[i].State == 3)
                DrawWeight(mWeights[i]);
        }
    }
    CBaseLevel::RenderObject(record);
}

void CLevel_41_MG25::DrawWeight(SBalanceWeight& weight) {
    qmxgame::CStaticObject3D* drawn = nullptr;
    if (weight.State == 0) {
        // The shadow goes first so the model lands over it.
        if (weight.Shadow != nullptr)
            weight.Shadow->Render();
        drawn = weight.Model;
    } else if (weight.State == 1) {
        drawn = weight.OnPanModel;
    } else {
        drawn = weight.Model;
    }
    if (drawn == nullptr)
        return;
    drawn->Render();
    if (weight.Hover != 0 && weight.State != 3)
        drawn->RenderAsOverlay(0.5f);
}

void CLevel_41_MG25::DrawMineral(SBalanceMineral& mineral) {
    // Hidden drops the shadow and the highlight along with the model.
    if (mineral.Hidden != 0)
        return;
    qmxgame::CStaticObject3D* drawn = mineral.State == 1 ? mineral.OnPanModel : mineral.Model;
    if (mineral.State == 0 && mineral.Shadow != nullptr)
        mineral.Shadow->Render();
    if (drawn == nullptr)
        return;
    drawn->Render();
    if (mineral.Hover != 0)
        drawn->RenderAsOverlay(0.5f);
}
