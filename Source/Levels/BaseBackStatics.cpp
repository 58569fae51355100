// Static models and click meshes: made once at the first Load, put back to their initial
// state on entry, given the player's saved states, and kept in step with the world matrix.
#include <algorithm>

#include "AppSetting.h"
#include "BaseBackLog.h"
#include "Levels/BaseBack.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Model flags of scene models and click meshes, and of the interface's own models.
constexpr uint32_t kSceneModelFlags = 8;
constexpr uint32_t kInterfaceModelFlags = 11;

// A portal click mesh this far down the picture lies under the game panel; the standard
// mesh replaces it so the player can still reach it.
constexpr float kLowPortalZ = -200.0f;
constexpr float kPortalMeshHeight = 1000.0f;
// The panel's height above the picture is laid out for a 768-high screen.
constexpr float kPortalLayoutHeight = 768.0f;

// The cast gives null both for a null object and for one without geometry, so callers need to test
// only the result.
qmxgame::CBaseGeometryObject* AsStaticGeometry(qmxgame::CBaseObject* object) {
    return dynamic_cast<qmxgame::CBaseGeometryObject*>(object);
}

// A scene model or click mesh loaded from `file`, or null when `name` is not in it.
template <class Model>
Model* LoadSceneModel(qmxgame::CGameCore* core, const std::wstring& file,
                      const qmxcore::CSmallWString& name) {
    // Any nonzero answer counts as loaded. On failure the half-made model is deleted here, so the
    // caller takes over either a loaded model or null.
    auto* model = new Model(core);
    if (model->LoadModel(file.c_str(), name.c_str(), kSceneModelFlags, 0) != 0)
        return model;
    delete model;
    return nullptr;
}

}  // namespace

int CBaseBack::LoadStaticAndTriangleObjects() {
    // Set before loading starts, so the flag records that creation was attempted, not that it
    // succeeded.
    mStaticsCreated = 1;
    if (CreateStaticObjects(mFileRender) == 0) {
        BackError(__LINE__, L"Load static objects from xml = %s.", mXmlPath.c_str());
        return 0;
    }
    if (CreateTriangleObjects(mFileTriangle) == 0) {
        BackError(__LINE__, L"Load triangle objects from xml = %s.", mXmlPath.c_str());
        return 0;
    }
    return 1;
}

// Only records that have a model name and ask for creation get a model. One that cannot be loaded
// is logged and left with a null Object while the rest carry on, so users of Object must test it.
int CBaseBack::CreateStaticObjects(const std::wstring& modelFile) {
    for (SRenderObject& record : mRenderObjects) {
        if (record.NameModel.empty() || record.CreateStatic == 0)
            continue;
        auto* model =
            LoadSceneModel<qmxgame::CStaticObject3D>(mGameCore, modelFile, record.NameModel);
        record.Object = model;
        if (model) {
            model->SetRender2D(1);
            record.Render2D = 1;
        } else {
            BackError(__LINE__, L"Invalid name model.");
        }
    }
    return 1;
}

// Works like CreateStaticObjects, but the mesh name alone decides: a record without one is
// skipped, and a failed load leaves TMesh null.
int CBaseBack::CreateTriangleObjects(const std::wstring& meshFile) {
    for (SRenderObject& record : mRenderObjects) {
        if (record.TriangleModel.empty())
            continue;
        record.TMesh =
            LoadSceneModel<qmxgame::CTriangleObject3D>(mGameCore, meshFile, record.TriangleModel);
        if (!record.TMesh)
            BackError(__LINE__, L"Invalid triangle model name.");
    }
    return 1;
}

// Gives each record the same defaults whatever happened on the last visit. RestoreFromSaveInfo
// overlays saved values on these, so it has to run afterwards or its work is wiped out.
void CBaseBack::ResetObjects() {
    const qmxmath::Mat4 identity;
    for (SRenderObject& record : mRenderObjects) {
        record.Visible = 1;
        record.Clickable = 1;
        record.State = 0;
        record.ZTest = 0;
        record.CustomRender = 0;
        record.Update = 1;
        record.Render2D = 1;
        record.AlwaysPick = 0;
        if (record.Object != nullptr) {
            record.Object->LoadTransformForMesh();
            qmxgame::CBaseGeometryObject* geometry = AsStaticGeometry(record.Object);
            // A form-owned object is left out because its form is given the matrix itself after
            // the loop. SetWorldMatrixAll makes the same exception.
            if (geometry != nullptr && record.FormOwned == 0)
                geometry->SetWorldMatrix3D(identity);
            record.Object->Stop(0);
            record.Object->SetAlpha(1.0f);
            if (geometry != nullptr)
                geometry->SetRender2D(1);
        }
        if (record.TMesh != nullptr) {
            record.TMesh->LoadTransformForMesh();
            record.TMesh->SetWorldMatrix3D(identity);
        }
    }
    if (mForm != nullptr)
        mForm->SetWorldMatrix3D(identity);
}

// Each getter reports whether the entry holds that value, so anything that was not saved keeps
// what the record already has.
void CBaseBack::RestoreFromSaveInfo() {
    SBaseSaveInfo* saved = GetSaveInfo();
    if (saved == nullptr)
        return;
    // A scene saved for the first time gets room for all its objects at once: a large
    // list regrown record by record costs far more than the room.
    if (saved->Records.empty())
        saved->Records.reserve(mRenderObjects.size());
    for (const SObjectSaveInfo& entry : saved->Records) {
        bool byTriangle = false;
        // Model names are tried before click-mesh names, so a name present in both indexes
        // resolves to the model. An entry matching neither is skipped, which lets a save mention
        // objects the scene does not have.
        int found = mNameIndex.Find(mRenderObjects, entry.Name);
        if (found < 0) {
            found = mTriangleIndex.Find(mRenderObjects, entry.Name);
            if (found < 0)
                continue;
            byTriangle = true;
        }
        if (!IsValidIndex(found))
            continue;
        SRenderObject& record = mRenderObjects[found];
        qmxgame::CBaseGeometryObject* geometry = AsStaticGeometry(record.Object);
        int value = 0;
        if (entry.GetVisible(value))
            record.Visible = value;
        if (entry.GetClickable(value))
            record.Clickable = value;
        if (entry.GetState(value))
            record.State = value;
        qmxmath::Vec3 position;
        if (entry.GetPosition(position)) {
            // The model moves whichever index matched, but the click mesh moves only when the
            // entry was found by the mesh's name. A match by model name leaves the mesh where it
            // was.
            if (geometry != nullptr)
                geometry->SetPosition3D(position);
            if (byTriangle && record.TMesh != nullptr)
                record.TMesh->SetPosition3D(position);
        }
        if (entry.GetUpdate(value))
            record.Update = value;
        // Works one way: a saved nonzero value raises RenderKind to 2, while a saved zero leaves
        // RenderKind alone.
        const auto applyTopRender = [&] {
            int top = 0;
            if (entry.GetTopRender(top) && top != 0)
                record.RenderKind = 2;
        };
        // The record and the model are set together, because SetRender2DAll later decides by the
        // record's flag.
        const auto applyRender2D = [&] {
            int flag = 0;
            if (!entry.GetRender2D(flag))
                return;
            record.Render2D = flag;
            if (geometry != nullptr)
                geometry->SetRender2D(flag);
        };
        if (byTriangle) {
            applyRender2D();
            applyTopRender();
        } else {
            applyTopRender();
            applyRender2D();
        }
        if (entry.GetAlwaysPick(value) && value != 0)
            record.AlwaysPick = value;
    }
}

// Swaps click meshes that lie too low for the standard one and remembers their record indexes for
// HasStandardPortalMesh. The list is emptied first, so a repeated call does not gather old
// indexes. The result is 0 on every path and says nothing about success.
int CBaseBack::SetupPortals() {
    mStandardPortalRecords.clear();
    mPortalBase = 0.0f;
    // Half the height beyond the layout's, negated: a Height2D of 768 gives 0, and 1024 gives 256
    // * -0.5 = -128.
    mPortalShift = (Height2D - kPortalLayoutHeight) * -0.5f;
    const auto portals = mSimpleLogic.find(L"portal");
    if (portals == mSimpleLogic.end())
        return 0;
    for (const SLogicObject& portal : portals->second) {
        // A portal's mesh is found by its logic name behind the "TPO_" prefix. Portals without
        // such a record are passed over.
        const int found = mTriangleIndex.Find(mRenderObjects, L"TPO_" + portal.Name);
        if (!IsValidIndex(found))
            continue;
        SRenderObject& record = mRenderObjects[found];
        if (record.TMesh == nullptr)
            continue;
        // The mesh's own transform is loaded before its position is read, so the test does not
        // depend on where the mesh was moved meanwhile. A z of exactly -200 keeps its mesh; -201
        // has it replaced.
        record.TMesh->LoadTransformForMesh();
        if (record.TMesh->GetPosition3D().z >= kLowPortalZ)
            continue;
        // The record owns its mesh, so the old one is freed before the pointer is overwritten.
        delete record.TMesh;
        auto* mesh = new qmxgame::CTriangleObject3D(mGameCore);
        record.TMesh = mesh;
        // The engine answers 0 for a model it cannot load; any failure drops the mesh.
        if (mesh->LoadModel(L"V_GP.QMXT", L"B_portal_T", kInterfaceModelFlags, 0) <= 0) {
            // The record already points at this mesh, so the pointer must be cleared along with
            // the delete. The index is not listed either, and the portal is left without a click
            // mesh.
            delete mesh;
            record.TMesh = nullptr;
            continue;
        }
        PlaceLowPortalMesh(mesh);
        mStandardPortalRecords.push_back(found);
    }
    return 0;
}

// Z is changed by an offset while Y is set outright, so placing the same mesh twice would apply
// the Z offset twice.
void CBaseBack::PlaceLowPortalMesh(qmxgame::CTriangleObject3D* mesh) {
    if (mesh == nullptr)
        return;
    mesh->AddPositionZ3D(mPortalShift - mPortalBase);
    mesh->SetPositionY3D(kPortalMeshHeight);
}

// True only for records whose mesh the last SetupPortals call replaced and loaded.
bool CBaseBack::HasStandardPortalMesh(int index) const {
    return std::find(mStandardPortalRecords.begin(), mStandardPortalRecords.end(), index) !=
           mStandardPortalRecords.end();
}

// Null covers both an unknown name and an object of another class, and both are logged with the
// same message.
qmxgame::CStaticObject3D* CBaseBack::GetStaticObject(const std::wstring& name) const {
    auto* model = dynamic_cast<qmxgame::CStaticObject3D*>(GetObject(name));
    if (model == nullptr)
        BackError(__LINE__,
                  L"Модель %s не является CStaticObject3D или не найдена. Для получения указателя "
                  L"на анимационный объект используйте метод GetPointObject.",
                  name.c_str());
    return model;
}

// Only an unknown name is logged. A known record whose mesh failed to load returns null without a
// message, so callers must test the result either way.
qmxgame::CTriangleObject3D* CBaseBack::GetTMesh(const std::wstring& name) const {
    const int index = FindTriangleIndex(name);
    if (index < 0) {
        BackError(__LINE__, L"Тешка %s не найдена.", name.c_str());
        return nullptr;
    }
    return mRenderObjects[index].TMesh;
}

// Hands the current matrix to everything except form-owned models, which are left to mForm below.
// Click meshes get it even on form-owned records, so that picking uses the scene's matrix.
void CBaseBack::SetWorldMatrixAll() {
    for (SRenderObject& record : mRenderObjects) {
        qmxgame::CBaseGeometryObject* geometry = AsStaticGeometry(record.Object);
        if (geometry != nullptr && record.FormOwned == 0)
            geometry->SetWorldMatrix3D(mWorldMatrix);
        if (record.TMesh != nullptr)
            record.TMesh->SetWorldMatrix3D(mWorldMatrix);
    }
    if (mSparkleSystem != nullptr)
        mSparkleSystem->SetWorldMatrix3D(mWorldMatrix);
    if (mForm != nullptr)
        mForm->SetWorldMatrix3D(mWorldMatrix);
}

// A narrower pass than SetWorldMatrixAll: only records marked FollowsView are touched, and
// FormOwned is not consulted. The sparkles and the form get the matrix even when no record
// qualifies.
void CBaseBack::UpdateWorldMatrices() {
    for (SRenderObject& record : mRenderObjects) {
        if (record.FollowsView == 0)
            continue;
        qmxgame::CBaseGeometryObject* geometry = AsStaticGeometry(record.Object);
        if (geometry != nullptr)
            geometry->SetWorldMatrix3D(mWorldMatrix);
        if (record.TMesh != nullptr)
            record.TMesh->SetWorldMatrix3D(mWorldMatrix);
    }
    if (mSparkleSystem != nullptr)
        mSparkleSystem->SetWorldMatrix3D(mWorldMatrix);
    if (mForm != nullptr)
        mForm->SetWorldMatrix3D(mWorldMatrix);
}

// The record's flag selects the models and is not changed here, so switching off and on again
// brings back the same set. Models whose record says 0 are left alone both times.
void CBaseBack::SetRender2DAll(int on) {
    for (SRenderObject& record : mRenderObjects) {
        qmxgame::CBaseGeometryObject* geometry = AsStaticGeometry(record.Object);
        if (record.Render2D != 0 && geometry != nullptr)
            geometry->SetRender2D(on);
    }
}

// Changes the model but not the record's Render2D, so a later SetRender2DAll still goes by the old
// flag.
void CBaseBack::SetRender2D(int index, int on) {
    if (!IsValidIndex(index))
        return;
    qmxgame::CBaseGeometryObject* geometry = AsStaticGeometry(mRenderObjects[index].Object);
    if (geometry != nullptr)
        geometry->SetRender2D(on);
}

// A hidden record, or one with Update 0, neither turns nor animates, so it resumes from where it
// stopped.
void CBaseBack::UpdateObjects(float dt) {
    for (SRenderObject& record : mRenderObjects) {
        if (record.Visible == 0 || record.Object == nullptr || record.Update == 0)
            continue;
        if (record.RotateSpeed != 0.0f) {
            qmxgame::CBaseGeometryObject* geometry = AsStaticGeometry(record.Object);
            // The turn is scaled by the time step: a speed of 0.5 over a step of 0.02 turns by
            // 0.01. An object without geometry skips the turn but is still updated.
            if (geometry != nullptr)
                geometry->RotateAxisY(dt * record.RotateSpeed);
        }
        record.Object->Update(dt, nullptr);
    }
}
