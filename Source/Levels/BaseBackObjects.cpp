// Scene objects by name: lookups, flag setters with and without saving, the tests of
// action conditions, and numbered families of objects addressed by a name mask.
#include <string>

#include "Levels/BaseBack.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Without a first number families start at 1; without a last one they run to 1000.
constexpr int kMaskFirst = 1;
// The bound is inclusive, so an open family starting at 1 costs 1000 lookups per call, and a
// member numbered 1001 is not reached.
constexpr int kMaskLast = 1000;

// A null object gives null, as does one that is not geometry, so callers need a single test on the
// result.
qmxgame::CBaseGeometryObject* AsGeometry(qmxgame::CBaseObject* object) {
    return dynamic_cast<qmxgame::CBaseGeometryObject*>(object);
}

}  // namespace

// Whatever the index returns is checked against the records, so callers get -1 or a usable
// position and need to test the sign alone.
int CBaseBack::FindObjectIndex(const std::wstring& name) const {
    const int index = mNameIndex.Find(mRenderObjects, name);
    return IsValidIndex(index) ? index : -1;
}

int CBaseBack::FindTriangleIndex(const std::wstring& name) const {
    const int index = mTriangleIndex.Find(mRenderObjects, name);
    return IsValidIndex(index) ? index : -1;
}

// The model name wins: the click mesh names are searched only when no record has this model name.
int CBaseBack::ResolveObjectIndex(const std::wstring& name) const {
    const int index = FindObjectIndex(name);
    return index >= 0 ? index : FindTriangleIndex(name);
}

// Null has two meanings here: the name is unknown, or its record has no object at present.
qmxgame::CBaseObject* CBaseBack::GetObject(const std::wstring& name) const {
    const int index = FindObjectIndex(name);
    return index < 0 ? nullptr : mRenderObjects[index].Object;
}

// This setter and the flag setters after it change the running scene without saving. The SetObj...
// forms further down also record the change. Unknown names are ignored.
void CBaseBack::SetObjectVisibleFlag(const std::wstring& name, int value) {
    const int index = FindObjectIndex(name);
    if (index >= 0)
        mRenderObjects[index].Visible = value;
}

void CBaseBack::SetObjectUpdateFlag(const std::wstring& name, int value) {
    const int index = FindObjectIndex(name);
    if (index >= 0)
        mRenderObjects[index].Update = value;
}

// Searches by click mesh name, unlike the neighbouring setters, which go by model name.
void CBaseBack::SetObjectClickableFlag(const std::wstring& name, int value) {
    const int index = FindTriangleIndex(name);
    if (index >= 0)
        mRenderObjects[index].Clickable = value;
}

void CBaseBack::SetCustomRender(const std::wstring& name, int value) {
    const int index = FindObjectIndex(name);
    if (index >= 0)
        mRenderObjects[index].CustomRender = value;
}

void CBaseBack::SetObjectZEnable(const std::wstring& name, int value) {
    const int index = FindObjectIndex(name);
    if (index >= 0)
        mRenderObjects[index].ZTest = value;
}

// Reaches the geometry object alone: the record's Render2D keeps its old value and nothing is
// saved. SetObjRender2D does all three.
void CBaseBack::SetObjectRender2D(const std::wstring& name, int value) {
    const int index = FindObjectIndex(name);
    if (index < 0)
        return;
    qmxgame::CBaseGeometryObject* geometry = AsGeometry(mRenderObjects[index].Object);
    if (geometry != nullptr)
        geometry->SetRender2D(value);
}

// Model and click mesh are reset together so that the clickable area stays on the picture. An
// object owned by the form is left alone, but its record's mesh is still reset.
void CBaseBack::ResetObjectTransform(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    if (index < 0)
        return;
    SRenderObject& record = mRenderObjects[index];
    if (record.Object != nullptr && record.FormOwned == 0) {
        record.Object->LoadTransformForMesh();
        qmxgame::CBaseGeometryObject* geometry = AsGeometry(record.Object);
        // The scene matrix is applied after the transform has been loaded, the same order used for
        // the mesh below.
        if (geometry != nullptr)
            geometry->SetWorldMatrix3D(mWorldMatrix);
    }
    if (record.TMesh != nullptr) {
        record.TMesh->LoadTransformForMesh();
        record.TMesh->SetWorldMatrix3D(mWorldMatrix);
    }
}

// Goes by model name alone, while IsObjUpdate also accepts a click mesh name.
void CBaseBack::SetObjUpdate(const std::wstring& name, int v) {
    const int index = FindObjectIndex(name);
    if (index < 0)
        return;
    mRenderObjects[index].Update = v;
    SaveUpdate(index, v);
}

// In a single scene this covers the one record that SetObjUpdate finds; IsObjUpdateAny likewise
// asks about one record.
void CBaseBack::SetObjUpdateAll(const std::wstring& name, int v) {
    SetObjUpdate(name, v);
}

bool CBaseBack::IsObjUpdateAny(const std::wstring& name) {
    return IsObjUpdate(name);
}

void CBaseBack::SetObjRender2D(const std::wstring& name, int v) {
    const int index = FindObjectIndex(name);
    if (index < 0)
        return;
    SRenderObject& record = mRenderObjects[index];
    // The record takes the value even when its object is missing or is not geometry, so record and
    // save agree in that case too.
    record.Render2D = v;
    qmxgame::CBaseGeometryObject* geometry = AsGeometry(record.Object);
    if (geometry != nullptr)
        geometry->SetRender2D(v);
    SaveRender2D(index, v);
}

void CBaseBack::SetObjTopRender(const std::wstring& name, int v) {
    const int index = ResolveObjectIndex(name);
    if (index < 0)
        return;
    // Top pass now whatever v is; only a saved non-zero makes it top after a reload.
    mRenderObjects[index].RenderKind = 2;
    SaveTopRender(index, v);
}

// Accepts a model or click mesh name. The flag is saved before the keyword is looked at; an empty
// keyword ends the call there, "camera" in any letter case puts the object on the camera list, and
// other words go to ApplyAlphaKeyword.
void CBaseBack::SetObjVisible(const std::wstring& name, int v, const std::wstring& alphaKeyword,
                              int reset) {
    const int index = ResolveObjectIndex(name);
    if (index < 0)
        return;
    SRenderObject& record = mRenderObjects[index];
    record.Visible = v;
    if (record.Object != nullptr && record.FormOwned == 0) {
        // Without reset the object stays where it was moved to, but the scene matrix is applied in
        // both cases.
        if (reset != 0)
            record.Object->LoadTransformForMesh();
        qmxgame::CBaseGeometryObject* geometry = AsGeometry(record.Object);
        if (geometry != nullptr)
            geometry->SetWorldMatrix3D(mWorldMatrix);
    }
    SaveVisible(index, v);
    if (alphaKeyword.empty())
        return;
    if (qmxcore::EqualNoCase(alphaKeyword, L"camera"))
        AddCameraObject(L"object", L"", name);
    else
        ApplyAlphaKeyword(index, alphaKeyword);
}

// Switches the click mesh, not the picture: Clickable changes and Visible is untouched. The mesh
// transform is loaded again whether v turns it on or off.
void CBaseBack::SetObjTriVisible(const std::wstring& name, int v) {
    const int index = FindTriangleIndex(name);
    if (index < 0)
        return;
    SRenderObject& record = mRenderObjects[index];
    record.Clickable = v;
    if (record.TMesh != nullptr) {
        record.TMesh->LoadTransformForMesh();
        record.TMesh->SetWorldMatrix3D(mWorldMatrix);
    }
    SaveClickable(index, v);
}

// Tests for exactly 1. A record with Visible 2 is still updated by UpdateMouse, which accepts any
// non-zero value, but answers false here.
bool CBaseBack::IsObjVisible(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && mRenderObjects[index].Visible == 1;
}

bool CBaseBack::IsObjUpdate(const std::wstring& name) {
    const int index = ResolveObjectIndex(name);
    return index >= 0 && mRenderObjects[index].Update == 1;
}

// A click mesh match decides alone and accepts any positive value; the fallback by model name
// wants exactly 1. With Clickable 2 the mesh name gives true and the model name false.
bool CBaseBack::IsObjTriVisible(const std::wstring& name) {
    int index = FindTriangleIndex(name);
    if (index >= 0)
        return mRenderObjects[index].Clickable > 0;
    index = FindObjectIndex(name);
    return index >= 0 && mRenderObjects[index].Clickable == 1;
}

// Gathers record indexes in number order, skipping gaps. Numbers are added without leading zeros:
// mask "lamp" looks for lamp1, lamp2 and so on, never lamp01. A record whose model name and mesh
// name both fit different numbers is listed twice.
void CBaseBack::CollectObjectsByMask(const std::wstring& mask, int first, int last,
                                     std::vector<int>& out) const {
    out.clear();
    // Numbering starts at 1: a first of 0 reads as 1 too.
    if (first <= 0)
        first = kMaskFirst;
    // A last that is not above first means an open range: (0, 0) becomes 1 to 1000, (3, 5) stays 3
    // to 5, and (4, 4) runs from 4 to 1000.
    const int upper = first >= last ? kMaskLast : last;
    for (int n = first; n <= upper; ++n) {
        const int index = ResolveObjectIndex(mask + std::to_wstring(n));
        if (index >= 0)
            out.push_back(index);
    }
}

void CBaseBack::SetObjVisibleMask(const std::wstring& mask, int v, const std::wstring& alphaKeyword,
                                  int reset, int first, int last) {
    std::vector<int> found;
    // The whole family is collected before the first change, so the setter calls cannot affect
    // which records are chosen.
    CollectObjectsByMask(mask, first, last, found);
    for (int index : found) {
        // Copied: a setter may not grow the records, but the name must outlive the call.
        const std::wstring name = mRenderObjects[index].NameModel.str();
        SetObjVisible(name, v, alphaKeyword, reset);
    }
}

void CBaseBack::SetObjTriVisibleMask(const std::wstring& mask, int v, int first, int last) {
    std::vector<int> found;
    CollectObjectsByMask(mask, first, last, found);
    for (int index : found) {
        // Takes the mesh name because SetObjTriVisible searches by it, even where the mask matched
        // the record's model name.
        const std::wstring name = mRenderObjects[index].TriangleModel.str();
        SetObjTriVisible(name, v);
    }
}

// Safe to repeat for the same family, since AddCameraObject drops entries already on the list.
void CBaseBack::AddCameraObjectsByMask(const std::wstring& mask, int first, int last) {
    std::vector<int> found;
    CollectObjectsByMask(mask, first, last, found);
    for (int index : found) {
        const std::wstring name = mRenderObjects[index].NameModel.str();
        AddCameraObject(L"object", L"", name);
    }
}

// Returns 0 if the same kind, prefix and name are already listed, and then leaves the alpha alone.
// Otherwise it returns 1, even when no object was found to hide.
int CBaseBack::AddCameraObject(const std::wstring& kind, const std::wstring& prefix,
                               const std::wstring& name) {
    for (const SCameraObject& entry : mCameraObjects)
        if (entry.Kind == kind && entry.Prefix == prefix && entry.Name == name)
            return 0;
    mCameraObjects.push_back({kind, prefix, name});
    // Makes the object fully transparent but does not touch the record's Visible flag. It accepts
    // -1, so the lookups below need no check of their own.
    const auto hide = [this](int index) {
        if (IsValidIndex(index) && mRenderObjects[index].Object != nullptr)
            mRenderObjects[index].Object->SetAlpha(0.0f);
    };
    if (kind == L"object") {
        hide(FindObjectIndex(name));
    } else if (kind == L"simple") {
        const auto objects = mSimpleLogic.find(prefix);
        if (objects != mSimpleLogic.end())
            for (const SLogicObject& simple : objects->second)
                if (simple.Name == name) {
                    hide(simple.ind);
                    // The first object with this name under the prefix is the one used.
                    break;
                }
    } else if (kind == L"complex") {
        const auto objects = mComplexLogic.find(prefix);
        if (objects != mComplexLogic.end())
            for (const SLogicComplexObject& complex : objects->second)
                if (complex.Name == name) {
                    // Pieces whose record is not visible keep their alpha; the other two kinds
                    // hide their object without looking at Visible.
                    for (const SLogicKusok& piece : complex.pieces)
                        if (IsValidIndex(piece.ind) && mRenderObjects[piece.ind].Visible != 0)
                            hide(piece.ind);
                    break;
                }
    }
    return 1;
}

// Region-addressed forms: the parent level finds the region; a scene without one does
// nothing.
void CBaseBack::SetObjUpdateInRegion(const std::wstring& region, const std::wstring& name, int v) {
    // The call goes up one level with its arguments unchanged, as in the other setters of this
    // group; no record of this scene is touched here.
    if (mParent != nullptr)
        mParent->SetObjUpdateInRegion(region, name, v);
}

void CBaseBack::SetObjRender2DInRegion(const std::wstring& region, const std::wstring& name,
                                       int v) {
    if (mParent != nullptr)
        mParent->SetObjRender2DInRegion(region, name, v);
}

void CBaseBack::SetObjTopRenderInRegion(const std::wstring& region, const std::wstring& name,
                                        int v) {
    if (mParent != nullptr)
        mParent->SetObjTopRenderInRegion(region, name, v);
}

void CBaseBack::SetObjVisibleInRegion(const std::wstring& region, const std::wstring& name, int v,
                                      const std::wstring& alphaKeyword, int reset) {
    if (mParent != nullptr)
        mParent->SetObjVisibleInRegion(region, name, v, alphaKeyword, reset);
}

void CBaseBack::SetObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name,
                                         int v) {
    if (mParent != nullptr)
        mParent->SetObjTriVisibleInRegion(region, name, v);
}

void CBaseBack::SetObjVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask,
                                          int v, const std::wstring& alphaKeyword, int reset,
                                          int first, int last) {
    // The number range is passed on as given; this scene neither corrects the bounds nor collects
    // the records.
    if (mParent != nullptr)
        mParent->SetObjVisibleMaskInRegion(region, mask, v, alphaKeyword, reset, first, last);
}

void CBaseBack::SetObjTriVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask,
                                             int v, int first, int last) {
    if (mParent != nullptr)
        mParent->SetObjTriVisibleMaskInRegion(region, mask, v, first, last);
}

bool CBaseBack::IsObjUpdateInRegion(const std::wstring& region, const std::wstring& name) {
    // Without a parent the answer is false, which a caller cannot tell from a flag that is off.
    // The two tests below behave the same way.
    return mParent != nullptr && mParent->IsObjUpdateInRegion(region, name);
}

bool CBaseBack::IsObjVisibleInRegion(const std::wstring& region, const std::wstring& name) {
    return mParent != nullptr && mParent->IsObjVisibleInRegion(region, name);
}

bool CBaseBack::IsObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name) {
    return mParent != nullptr && mParent->IsObjTriVisibleInRegion(region, name);
}
