// The scene's drawing: two passes over the records, the per-scene drawing hook, selection
// models with their highlight, and the alpha of records that fade.
#include <algorithm>
#include <array>

#include "Levels/BaseBack.h"
#include "Objects/MaxAnim.h"
#include "Player/SUserInfo.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/ScopedMaterial.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"

namespace {

// Hidden-object helpers an expert player plays without.
constexpr std::array<const wchar_t*, 9> kExpertHidden = {
    L"hog_effect",        L"hog_effect2",       L"S_ForHog",
    L"S_Zasvet",          L"S_ZasvetHog",       L"A_zasvetHog",
    L"S_ForRazgrebalka1", L"S_ForRazgrebalka2", L"razgrebalka_effect"};

// The match is on the whole name and is case-sensitive, so a new helper must be listed exactly as
// its record's NameModel spells it.
bool HiddenForExpert(std::wstring_view name) {
    return std::any_of(kExpertHidden.begin(), kExpertHidden.end(),
                       [&](const wchar_t* hidden) { return name == hidden; });
}

}  // namespace

// Walks mRenderObjects in stored order, so within one pass later records draw over earlier ones
// unless z testing decides. To get the whole scene the caller runs it twice, once with topPass
// zero and once non-zero; RenderObjectFiltered rejects the records that belong to the other pass.
void CBaseBack::RenderObjects(int topPass) {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    for (SRenderObject& record : mRenderObjects) {
        if (record.Visible == 0 || record.Object == nullptr)
            continue;
        // Z testing is switched on for this record alone and off again after it, so the next
        // record starts with it off. Without a render system the record is still drawn, just with
        // no z switching.
        const bool zTest = record.ZTest != 0 && render != nullptr;
        if (zTest)
            render->SetZEnable(1);
        RenderObjectFiltered(record, topPass);
        if (zTest)
            render->SetZEnable(0);
    }
}

void CBaseBack::RenderObjectFiltered(SRenderObject& record, int topPass) {
    if (CurrentUser.Difficulty == 2 && HiddenForExpert(record.NameModel))
        return;
    // Kinds 2 and 3 belong to the top pass and everything else to the normal one. For example,
    // kind 3 with topPass 0 gives true != false and returns, while with topPass 1 it goes on to
    // draw.
    const bool topKind = record.RenderKind == 2 || record.RenderKind == 3;
    if (topKind != (topPass != 0))
        return;
    if (record.CustomRender != 0) {
        RenderObject(record);
        return;
    }
    if (record.Object == nullptr)
        return;
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    // The companion's truncate pass must come before the object's own Render, with z enabled
    // across both. When both companions are set, the static one is used and the animated one is
    // ignored.
    if (record.CompanionStatic != nullptr || record.CompanionAnim != nullptr) {
        if (render != nullptr)
            render->SetZEnable(1);
        if (record.CompanionStatic != nullptr)
            record.CompanionStatic->RenderTruncateTexture();
        else
            record.CompanionAnim->RenderTruncateTexture();
        record.Object->Render();
        if (render != nullptr)
            render->SetZEnable(0);
        return;
    }
    record.Object->Render();
}

// The hook for records with CustomRender set. Even kinds (0, 2) draw plainly and odd kinds (1, 3)
// draw as highlighted models; any other kind draws nothing.
void CBaseBack::RenderObject(SRenderObject& record) {
    if (record.Object == nullptr)
        return;
    if (record.RenderKind == 0 || record.RenderKind == 2)
        record.Object->Render();
    else if (record.RenderKind == 1 || record.RenderKind == 3)
        RenderStaticWithMaterial(record.Object);
}

// Draws a selection model only while a highlight points at its record; with no matching highlight,
// or an object that is not a CStaticObject3D, nothing appears. The highlight is found by object
// pointer, and the first match in mHighlights wins.
void CBaseBack::RenderStaticWithMaterial(qmxgame::CBaseObject* object) {
    const SHighlight* found = nullptr;
    for (const SHighlight& highlight : mHighlights)
        if (IsValidIndex(highlight.Selection) &&
            mRenderObjects[highlight.Selection].Object == object) {
            found = &highlight;
            break;
        }
    auto* model = dynamic_cast<qmxgame::CStaticObject3D*>(object);
    if (found == nullptr || model == nullptr)
        return;
    // The three factors multiply, so any one at zero hides the glow. With Alpha 1, Intensity 0.5
    // and Pulse 0.8 the glow is 0.4, and the red flash below gets an alpha of 0.08.
    const float glow = found->Alpha * found->Intensity * found->Pulse;
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    if (found->FlashCount > 0 && render != nullptr) {
        qmxcore::SMaterial material;
        material.diffuse = {1.0f, 0.0f, 0.0f, 0.2f * glow};
        material.ambient = material.diffuse;
        // The scoped material lasts until the closing brace, so it covers the RenderEx call but
        // has ended before the overlay is drawn.
        const qmxcore::CScopedMaterial flash(*render, material);
        model->RenderEx(1, 1, 0, 1, 1);
    }
    model->RenderAsOverlay(glow);
}

void CBaseBack::SetAlphaAll(float alpha) {
    for (SRenderObject& record : mRenderObjects)
        if (record.Object != nullptr)
            record.Object->SetAlpha(alpha);
    if (mSparkleSystem != nullptr)
        mSparkleSystem->SetAlpha(alpha);
    SetHighlightAlpha(alpha);
}

// Advances each fade by dt and drops it once finished. Elapsed grows even while an entry is not
// Active, so a fade activated late starts partway through. alphaFactor scales what the object
// receives but not the stored entry.Alpha, so completion does not depend on it.
void CBaseBack::UpdateFadingObjects(float dt, float alphaFactor) {
    for (size_t i = 0; i < mFadingObjects.size();) {
        SFadingObject& entry = mFadingObjects[i];
        if (!IsValidIndex(entry.Record)) {
            mFadingObjects.erase(mFadingObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        SRenderObject& record = mRenderObjects[entry.Record];
        bool done = false;
        if (entry.Direction == 0) {
            entry.Elapsed += dt;
            if (entry.Active != 0) {
                // Comparing before dividing means a zero Duration gives full alpha at once instead
                // of a division by zero. With Duration 2 and Elapsed 0.5 the alpha is 0.25.
                entry.Alpha =
                    entry.Elapsed >= entry.Duration ? 1.0f : entry.Elapsed / entry.Duration;
                if (record.Object != nullptr)
                    record.Object->SetAlpha(alphaFactor * entry.Alpha);
                done = entry.Alpha >= 1.0f;
            }
        } else if (entry.Direction == 1) {
            entry.Elapsed += dt;
            if (entry.Active != 0) {
                if (entry.Elapsed < entry.Duration) {
                    entry.Alpha = 1.0f - entry.Elapsed / entry.Duration;
                    if (record.Object != nullptr)
                        record.Object->SetAlpha(alphaFactor * entry.Alpha);
                } else {
                    entry.Alpha = 0.0f;
                    record.Visible = 0;
                    // The record is hidden now, so the object's alpha goes back to full; otherwise
                    // showing it again later would show it transparent.
                    if (record.Object != nullptr)
                        record.Object->SetAlpha(1.0f);
                    done = true;
                }
            }
        }
        // Erasing shifts the next entry into slot i, so i advances only when nothing was erased.
        if (done)
            mFadingObjects.erase(mFadingObjects.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Abandons the running fades and makes their objects opaque. Visible is left alone, so a fade-out
// cut short here leaves its record shown.
void CBaseBack::ResetFadedAlpha() {
    for (const SFadingObject& entry : mFadingObjects)
        if (IsValidIndex(entry.Record) && mRenderObjects[entry.Record].Object != nullptr)
            mRenderObjects[entry.Record].Object->SetAlpha(1.0f);
    mFadingObjects.clear();
}

// Resolves each camera entry to record indices according to its Kind; entries that match nothing
// are skipped. For simple and complex kinds only the first object of that name under the prefix is
// used.
void CBaseBack::SetCameraObjectsAlpha(float alpha) {
    const auto set = [this, alpha](int index) {
        if (IsValidIndex(index) && mRenderObjects[index].Object != nullptr)
            mRenderObjects[index].Object->SetAlpha(alpha);
    };
    for (const SCameraObject& entry : mCameraObjects) {
        if (entry.Kind == L"simple") {
            const auto objects = mSimpleLogic.find(entry.Prefix);
            if (objects == mSimpleLogic.end())
                continue;
            for (const SLogicObject& simple : objects->second)
                if (simple.Name == entry.Name) {
                    set(simple.ind);
                    break;
                }
        } else if (entry.Kind == L"complex") {
            const auto objects = mComplexLogic.find(entry.Prefix);
            if (objects == mComplexLogic.end())
                continue;
            for (const SLogicComplexObject& complex : objects->second)
                if (complex.Name == entry.Name) {
                    // Only pieces whose record is visible take the new alpha; hidden pieces keep
                    // the one they had.
                    for (const SLogicKusok& piece : complex.pieces)
                        if (IsValidIndex(piece.ind) && mRenderObjects[piece.ind].Visible != 0)
                            set(piece.ind);
                    break;
                }
        } else if (entry.Kind == L"object") {
            set(FindObjectIndex(entry.Name));
        }
    }
}

void CBaseBack::RenderLupa() {
    if (mZoomState != 0 && mLupaObject != nullptr && mShowFrame != 0 &&
        mLupaObject->GetVisible() != 0)
        mLupaObject->Render();
}
