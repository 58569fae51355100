// The pointer over a scene: picking through the click meshes, hover ("mm_") and click
// ("mc_") actions, and the panel's cursor mode by interaction prefix.
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxmath/Rect2.h"

namespace {

// Finds what lies under the pointer and runs the matching scene actions. UpdateMouse turns the
// cursor position into a pick point, updates the objects and passes the highest click mesh hit to
// OnPickObject, which tries the record as a simple logic object, then as part of a complex one,
// then on its own. A handler runs the hover actions first, and goes on to the click actions if
// none of them answered 0. Results are bits: 1 says that a logic object claimed the record, 2 that
// an action ended the chain. CanClickObject puts the click chain as queries instead.
constexpr wchar_t kSimple[] = L"simple";
constexpr wchar_t kComplex[] = L"complex";

// Prefixes that keep the highlight on a hovered simple object. OnCursorObject leaves hpush out
// again, so hpush highlights without changing the cursor mode.
bool IsPushPrefix(const std::wstring& prefix) {
    return prefix == L"push" || prefix == L"spush" || prefix == L"hpush";
}

// A click mesh "?S_..." also counts as a press on empty space; a name too short to hold
// those characters never does.
bool IsStaticClickMesh(std::wstring_view triangle) {
    // The size test must come first, since it makes indexes 1 and 2 valid. "aS_door" passes;
    // "S_door" does not, because its S stands at index 0.
    return triangle.size() >= 3 && triangle[1] == L'S' && triangle[2] == L'_';
}

}  // namespace

// A non-zero noPick stops the picking but still updates the objects and the form. A null cursor
// falls back to the game core's own; the return value is the form's, or 0 without a form.
int CBaseBack::UpdateMouse(float dt, qmxgame::CMouseCursor* cursor, int noPick) {
    qmxgame::CMouseCursor* const mouse =
        cursor != nullptr ? cursor : (mGameCore ? mGameCore->GetMouseCursor() : nullptr);
    qmxmath::Vec3 ray;
    if (mouse != nullptr) {
        qmxmath::Vec2 screen;
        mouse->GetPosition2D(screen, 1);
        qmxgame::CCamera* camera = mGameCore ? mGameCore->GetCamera() : nullptr;
        qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
        // Without a camera or renderer the screen point itself becomes the world point on y = 0,
        // with screen y turned into negative z: (100, 50) gives (100, 0, -50).
        if (camera != nullptr && render != nullptr)
            camera->OrthoScreenToWorld(ray, render->Get2DWidth(), render->Get2DHeight(), screen, 1);
        else
            ray = {screen.x, 0.0f, -screen.y};
    }
    float bestHeight = -10000.0f;
    int best = -1;
    bool bestAlways = false;
    // Cleared before any pick, so a non-zero value after the loop is a request made during this
    // call.
    mHintRequest = 0;
    qmxcore::CInputSystem* input = mGameCore ? mGameCore->GetInputSystem() : nullptr;
    const int pressed = input != nullptr && input->IsButton(0, qmxcore::kInputDown) ? 1 : 0;
    const bool picking = mInputBlockCount == 0 && noPick == 0 && mouse != nullptr;

    // The size is read again on each pass because OnPickObject can run actions in the middle of
    // the loop.
    for (int i = 0; i < static_cast<int>(mRenderObjects.size()); ++i) {
        SRenderObject& record = mRenderObjects[i];
        if (record.Visible != 0 && record.Object != nullptr && record.Update != 0) {
            if (record.RotateSpeed != 0.0f)
                if (auto* model = dynamic_cast<qmxgame::CStaticObject3D*>(record.Object))
                    model->RotateAxisY(record.RotateSpeed * dt);
            if (record.FormOwned == 0)
                record.Object->Update(dt, cursor);
        }
        // Visible is not tested here: a hidden object can still be picked through its mesh as long
        // as it updates, is clickable and has State 1.
        if (!picking || record.Update == 0 || record.TMesh == nullptr || record.Clickable == 0 ||
            record.State != 1)
            continue;
        float height = 0.0f;
        if (!record.TMesh->PickOrthoPointY(ray, height))
            continue;
        // The comparison is strict, so at equal heights the earlier record stays best. Take
        // heights 3 (AlwaysPick), 8 and 5 (AlwaysPick): record 0 is picked when record 1 displaces
        // it, record 2 is picked at once, and record 1 is picked last, after the loop.
        if (height > bestHeight) {
            if (best >= 0 && bestAlways)
                OnPickObject(best, pressed, cursor);
            bestHeight = height;
            best = i;
            bestAlways = record.AlwaysPick != 0;
        } else if (record.AlwaysPick != 0) {
            OnPickObject(i, pressed, cursor);
        }
    }
    // The block count is read again, so an action that raised it during the loop also stops this
    // pick. With no mesh hit best is still -1, which OnPickObject takes as empty space.
    if (mInputBlockCount == 0 && noPick == 0)
        OnPickObject(best, pressed, cursor);
    if (mHintRequest != 0)
        ShowTipText(L"");
    if (mForm != nullptr)
        return mForm->Update(dt, cursor);
    return 0;
}

bool CBaseBack::IsCursorOverPanel(qmxgame::CMouseCursor* cursor) {
    if (GamePanel != nullptr && GamePanel->IsCursorOverPanel(cursor, 1))
        return true;
    // The hint menu counts as panel area in mode 12 alone, and a region scene uses its own menu.
    CHintMenu* hint = IsRegionScene() ? HintMenuRegion : HintMenu;
    if (GetModeType() != 12 || hint == nullptr)
        return false;
    qmxgame::CMouseCursor* const mouse =
        cursor != nullptr ? cursor : (mGameCore ? mGameCore->GetMouseCursor() : nullptr);
    if (mouse == nullptr)
        return false;
    qmxmath::Vec2 at;
    mouse->GetPosition2D(at, 1);
    qmxmath::Rect2 rect;
    hint->GetRect(rect, 1);
    // The borders belong to the rectangle: with x0 = 0 and x1 = 100, an x of 100 is still inside.
    return rect.x0 <= at.x && at.x <= rect.x1 && rect.y0 <= at.y && at.y <= rect.y1;
}

// Nothing runs while the cursor is over the panel, not even mc_empty. An index of -1 stands for
// empty space; other invalid indexes are ignored.
int CBaseBack::OnPickObject(int index, int pressed, qmxgame::CMouseCursor* cursor) {
    if (IsCursorOverPanel(cursor))
        return 0;
    if (index == -1) {
        if (pressed != 0)
            RunActionE(L"mc_empty", RUN_NORMAL, nullptr, -1);
        return 0;
    }
    if (!IsValidIndex(index))
        return 0;
    int result = OnMouseSimple(index, pressed);
    // Bit 1 stops the search even when the handler ran no click, so a record claimed by a simple
    // object never reaches the complex or plain handlers.
    if ((result & 1) == 0)
        result |= OnMouseComplex(index, pressed);
    if ((result & 1) == 0)
        result |= OnMouseObject(index, pressed);
    if (pressed != 0 && IsStaticClickMesh(mRenderObjects[index].TriangleModel))
        RunActionE(L"mc_empty", RUN_NORMAL, nullptr, -1);
    return result;
}

int CBaseBack::OnMouseSimple(int index, int pressed) {
    TSimpleLogicMap::iterator entry;
    SLogicObject* object = nullptr;
    if (!FindSimpleObjectAt(index, entry, object))
        return 0;
    // Prefix and name are copies, so they no longer depend on entry and object once the actions
    // below have run.
    const std::wstring prefix = entry->first;
    const std::wstring name = object->Name.str();
    const int c = RunMouseMoveActions(index, kSimple, prefix, name);
    int result = c | 1;
    // A hover action that answered 0 also cancels highlight, cursor and click. Then c is 2 and the
    // result 3, so the record still counts as claimed.
    if ((c & 2) == 0) {
        if (IsPushPrefix(prefix))
            KeepHighlight(index);
        OnCursorObject(prefix, index);
        if (pressed == 1)
            result |= OnObjectClick(index, kSimple, prefix, name);
    }
    return result;
}

// Works like OnMouseSimple for a piece of a complex object, but here push alone highlights and
// changes the cursor; spush and hpush do neither.
int CBaseBack::OnMouseComplex(int index, int pressed) {
    TComplexLogicMap::iterator entry;
    SLogicComplexObject* object = nullptr;
    SLogicKusok* piece = nullptr;
    if (!FindComplexPieceAt(index, entry, object, piece))
        return 0;
    const std::wstring prefix = entry->first;
    const std::wstring name = object->Name.str();
    const int c = RunMouseMoveActions(index, kComplex, prefix, name);
    int result = c | 1;
    if ((c & 2) == 0) {
        if (prefix == L"push")
            KeepHighlight(index);
        SetCursorPush(prefix);
        if (pressed == 1)
            result |= OnObjectClick(index, kComplex, prefix, name);
    }
    return result;
}

// Handles a record that no logic object claimed. The empty kind limits both chains to the action
// named after the click mesh, and bit 1 is never set.
int CBaseBack::OnMouseObject(int index, int pressed) {
    const int c = RunMouseMoveActions(index, L"", L"", L"");
    if ((c & 2) != 0 || pressed != 1)
        return c;
    return c | OnObjectClick(index, L"", L"", L"");
}

// Goes from the most specific name to the most general and stops with 2 at the first action that
// returns 0. For mesh t_door, a simple object, prefix push and name door the order is mm_t_door,
// mm_push_door, mm_push, mm_simple.
int CBaseBack::RunMouseMoveActions(int index, const std::wstring& kind, const std::wstring& prefix,
                                   const std::wstring& name) {
    if (!IsValidIndex(index))
        return 0;
    // Hover runs every frame: the names are built in one buffer that keeps its capacity.
    std::wstring& action = mHoverActionName;
    // With a null sep, b is ignored. The view a must not point into the shared buffer, which
    // assign overwrites.
    const auto run = [&](std::wstring_view a, const wchar_t* sep, const std::wstring& b) {
        action.assign(L"mm_").append(a);
        if (sep != nullptr)
            action.append(sep).append(b);
        return RunActionE(action, RUN_NORMAL, nullptr, -1);
    };
    if (run(mRenderObjects[index].TriangleModel, nullptr, name) == 0)
        return 2;
    if (kind.empty())
        return 0;
    if (!prefix.empty() && !name.empty()) {
        if (run(prefix, L"_", name) == 0)
            return 2;
        if (run(prefix, nullptr, name) == 0)
            return 2;
    }
    if (run(kind, nullptr, name) == 0)
        return 2;
    return 0;
}

// Runs the mc_ names in the same order as the hover chain, with the same meaning of 0. If all let
// it pass, the simple or complex click handler decides the result.
int CBaseBack::OnObjectClick(int index, const std::wstring& kind, const std::wstring& prefix,
                             const std::wstring& name) {
    if (mEpisod == nullptr || !IsValidIndex(index))
        return 0;
    const auto run = [&](const std::wstring& action) {
        return RunActionE(action, RUN_NORMAL, nullptr, -1);
    };
    if (run(L"mc_" + mRenderObjects[index].TriangleModel) == 0)
        return 2;
    // The record's own action may have closed it.
    if (mRenderObjects[index].State != 1)
        return 2;
    if (kind.empty())
        return 0;
    const bool named = !prefix.empty() && !name.empty();
    // The || keeps the order: once mc_prefix_name has returned 0, mc_prefix is not run.
    if (named && (run(L"mc_" + prefix + L"_" + name) == 0 || run(L"mc_" + prefix) == 0))
        return 2;
    if (run(L"mc_" + kind) == 0)
        return 2;
    if (named && kind == kSimple)
        return OnClickSimple(index, prefix, name);
    if (named && kind == kComplex)
        return OnClickComplex(index, prefix, name);
    return 0;
}

// Asks the questions of OnObjectClick with RUN_QUERY, handing pattern and mask through, and
// returns 0 at the first refusal. A record with no logic object that passes gives 1.
int CBaseBack::CanClickObject(int index, const std::wstring& kind, const std::wstring& prefix,
                              std::wstring_view name, const SActionCommand* pattern, int mask) {
    if (mEpisod == nullptr || !IsValidIndex(index) || mRenderObjects[index].Update == 0)
        return 0;
    const auto query = [&](const std::wstring& action) {
        return RunActionE(action, RUN_QUERY, pattern, mask);
    };
    if (query(L"mc_" + mRenderObjects[index].TriangleModel) == 0)
        return 0;
    // Clickable is tested here because a real click has already passed that test in UpdateMouse.
    if (mRenderObjects[index].State != 1 || mRenderObjects[index].Clickable == 0)
        return 0;
    if (kind.empty())
        return 1;
    const bool named = !prefix.empty() && !name.empty();
    // The name is a string view, so it is appended rather than joined with +.
    if (named && (query((L"mc_" + prefix + L"_").append(name)) == 0 || query(L"mc_" + prefix) == 0))
        return 0;
    if (query(L"mc_" + kind) == 0)
        return 0;
    if (named && kind == kSimple)
        return CanClickSimple(index, prefix, name, pattern, mask);
    if (named && kind == kComplex)
        return CanClickComplex(index, prefix, name, pattern, mask);
    return 1;
}

// Modes 1 and 4 are set whatever the cursor holds, while 2 and 3 need an empty cursor. Other
// prefixes, hpush among them, leave the mode as it is.
void CBaseBack::OnCursorObject(const std::wstring& prefix, int /*index*/) {
    if (GamePanel == nullptr)
        return;
    if (IsPushPrefix(prefix) && prefix != L"hpush") {
        GamePanel->SetCursorMode(1, nullptr, nullptr);
    } else if (prefix == L"find" || prefix == L"sfind" || prefix == L"free" || prefix == L"morph") {
        if (GamePanel->IsCursorEmpty())
            GamePanel->SetCursorMode(2, nullptr, nullptr);
    } else if (prefix == L"mouse") {
        if (GamePanel->IsCursorEmpty())
            GamePanel->SetCursorMode(3, nullptr, nullptr);
    } else if (prefix == L"hog") {
        GamePanel->SetCursorMode(4, nullptr, nullptr);
    }
}

void CBaseBack::SetCursorPush(const std::wstring& prefix) {
    if (GamePanel != nullptr && prefix == L"push")
        GamePanel->SetCursorMode(1, nullptr, nullptr);
}
