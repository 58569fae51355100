// Portals: "portal" objects through which the player walks to another location. The
// episode's click actions ask to leave; the level adds the portal cursor and the camera
// flight to the portal's "TPOC_" click mesh, whose record is never shown or clicked.
#include <algorithm>

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace {

constexpr wchar_t kPortal[] = L"portal";
constexpr wchar_t kPortalSound[] = L"I_Perehod_na_bek";
// The camera's flight through a portal.
constexpr float kPortalZoom = 1.5f;
constexpr float kPortalFrameScale = 1.5f;
constexpr float kPortalZoomSpeed = 0.5f;

bool AllGiven(const std::wstring& kind, const std::wstring& prefix, const std::wstring& name) {
    return !kind.empty() && !prefix.empty() && !name.empty();
}

}  // namespace

int CBaseLevel::BuildPortals(int loaded) {
    mPortals.clear();
    if (loaded == 0)
        return 0;
    const auto portals = mSimpleLogic.find(kPortal);
    if (portals == mSimpleLogic.end())
        return loaded;
    for (const SLogicObject& portal : portals->second) {
        const int mesh = FindTriangleIndex(L"TPOC_" + portal.Name);
        // Two portals on one record keep the first one's mesh.
        if (mesh >= 0)
            mPortals.emplace(portal.ind, mesh);
    }
    return loaded;
}

int CBaseLevel::LoadLogicInfo(TiXmlElement* level) {
    return BuildPortals(CBaseBack::LoadLogicInfo(level));
}

int CBaseLevel::LoadLogicInfoDat(qmxcore::CBinaryReader* file) {
    return BuildPortals(CBaseBack::LoadLogicInfoDat(file));
}

void CBaseLevel::ShowPortalEffect(int record) {
    // A record without a click mesh can never be hovered, so it never becomes active.
    if (!IsValidIndex(record) || mRenderObjects[record].TMesh == nullptr)
        return;
    if (std::find(mPortalEffects.begin(), mPortalEffects.end(), record) != mPortalEffects.end())
        return;
    mPortalEffects.push_back(record);
}

void CBaseLevel::RemovePortalEffect(int record) {
    const auto found = std::find(mPortalEffects.begin(), mPortalEffects.end(), record);
    if (found != mPortalEffects.end())
        mPortalEffects.erase(found);
}

void CBaseLevel::MarkPortalEffect(int /*record*/) {}

void CBaseLevel::ClearPortalEffectMarks() {}

void CBaseLevel::EnterPortals() {
    const auto portals = mSimpleLogic.find(kPortal);
    if (portals != mSimpleLogic.end()) {
        for (const SLogicObject& portal : portals->second)
            if (IsValidIndex(portal.ind) && mRenderObjects[portal.ind].State == 1)
                ShowPortalEffect(portal.ind);
    }
    // Only the camera point of a "TPOC_" record is used; nothing of it is saved.
    for (const auto& [portal, mesh] : mPortals) {
        (void)portal;
        if (!IsValidIndex(mesh))
            continue;
        mRenderObjects[mesh].Visible = 0;
        mRenderObjects[mesh].Clickable = 0;
    }
}

void CBaseLevel::OpenSimpleObject(const std::wstring& prefix, const std::wstring& name,
                                  const std::wstring& alphaKeyword, int alwaysPick) {
    if (prefix == L"region") {
        OpenRegionObject(name, alwaysPick);
        return;
    }
    if (prefix != kPortal) {
        CBaseBack::OpenSimpleObject(prefix, name, alphaKeyword, alwaysPick);
        for (auto& [regionName, region] : mRegions) {
            (void)regionName;
            if (region != nullptr)
                region->OpenSimpleObject(prefix, name, alphaKeyword, alwaysPick);
        }
        return;
    }
    const int index = OpenLevelRecord(prefix, name, alwaysPick);
    if (index < 0)
        return;
    // Reloading the transform dropped a swapped-in standard mesh to the file's place, under
    // the panel and below every other mesh: put it back where the entry put it.
    if (HasStandardPortalMesh(index))
        PlaceLowPortalMesh(mRenderObjects[index].TMesh);
    ShowPortalEffect(index);
}

void CBaseLevel::DeleteSimpleObject(const std::wstring& prefix, const std::wstring& name) {
    if (prefix == kPortal) {
        TSimpleLogicMap::iterator entry;
        SLogicObject* object = nullptr;
        if (FindSimpleObject(prefix, name, entry, object))
            RemovePortalEffect(object->ind);
        CBaseBack::DeleteSimpleObject(prefix, name);
        return;
    }
    CBaseBack::DeleteSimpleObject(prefix, name);
    for (auto& [regionName, region] : mRegions) {
        (void)regionName;
        if (region != nullptr)
            region->DeleteSimpleObject(prefix, name);
    }
}

int CBaseLevel::RunMouseMoveActions(int index, const std::wstring& kind, const std::wstring& prefix,
                                    const std::wstring& name) {
    mOpenerName.clear();
    const int result = CBaseBack::RunMouseMoveActions(index, kind, prefix, name);
    if (kind == L"simple" && prefix == kPortal) {
        TSimpleLogicMap::iterator entry;
        SLogicObject* object = nullptr;
        if (FindSimpleObjectAt(index, entry, object))
            MarkPortalEffect(object->ind);
    }
    return result;
}

void CBaseLevel::OnCursorObject(const std::wstring& prefix, int index) {
    if (prefix == L"region") {
        if (GamePanel != nullptr)
            GamePanel->SetCursorMode(4, nullptr, nullptr);
        return;
    }
    if (prefix != kPortal) {
        CBaseBack::OnCursorObject(prefix, index);
        return;
    }
    if (GamePanel == nullptr || !IsValidIndex(index) ||
        std::find(mPortalEffects.begin(), mPortalEffects.end(), index) == mPortalEffects.end())
        return;
    const SRenderObject& record = mRenderObjects[index];
    // The portal's model hangs on the cursor, pointing at its click mesh.
    GamePanel->SetCursorMode(6, dynamic_cast<qmxgame::CBaseGeometryObject*>(record.Object),
                             record.TMesh);
}

int CBaseLevel::OnObjectClick(int index, const std::wstring& kind, const std::wstring& prefix,
                              const std::wstring& name) {
    const bool given = AllGiven(kind, prefix, name);
    mOpenerName.clear();
    if (given && prefix == L"region")
        mOpenerName = name;
    const int result = CBaseBack::OnObjectClick(index, kind, prefix, name);
    if (!given || prefix != kPortal || mEpisod == nullptr || !mEpisod->IsLeavingBack())
        return result;
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr)
        mGameCore->GetSoundSystem()->Play(kPortalSound, 0.0f, 1);
    const auto portal = mPortals.find(index);
    if (mZoomState == 0 && portal != mPortals.end() &&
        mEpisod->RunAction(L"beg_camera_" + prefix + L"_" + name, RUN_NORMAL, nullptr, -1) != 0 &&
        IsValidIndex(portal->second)) {
        const qmxgame::CTriangleObject3D* mesh = mRenderObjects[portal->second].TMesh;
        if (mesh != nullptr)
            ZoomTo(mesh->GetPosition3D(), kPortalZoom, kPortalFrameScale, kPortalZoomSpeed, 0);
    }
    if (GamePanel != nullptr)
        GamePanel->SetCursorMode(0, nullptr, nullptr);
    return result;
}

int CBaseLevel::Release() {
    mRegions.clear();
    mPortals.clear();
    mPortalEffects.clear();
    return CBaseBack::Release();
}
