// How a scene talks to the player: tips in the panel's personage dialogs, the panel's hint
// marker, and the tutorial hint window as mode 12 of the mode queue.
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TextManager.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

constexpr const wchar_t* kTipSound = L"I_Poyavlenie_podskazki_2";
constexpr const wchar_t* kDefaultSection = L"k_game_text";

// The key record cuts longer names, which then match no text: say so instead.
bool FitsKeyRecord(const std::wstring& section, const std::wstring& key) {
    // One place is kept for the terminating zero: with kChars at 64, names of up to 63 characters
    // would pass. Section and key are each held to the limit.
    constexpr size_t kMax = qmxgame::SInitInfoKeyText::kChars - 1;
    if (section.size() <= kMax && key.size() <= kMax)
        return true;
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Levels/BaseBackTips", __LINE__,
                        L"Tip key too long: section %s key %s", section.c_str(), key.c_str());
    return false;
}

// The tip of (section, key) in a dialog; the empty key opens "tips_gp" with its default.
void ShowKeyedTip(CBaseBack& back, qmxgame::CGameCore* core, const std::wstring& key,
                  const std::wstring& section, const wchar_t* dialogName) {
    if (GamePanelDialogs == nullptr)
        return;
    // Handled before the text manager is fetched, so the default tip needs neither texts nor a
    // section. The requested dialog name is ignored here.
    if (key.empty()) {
        back.PlaySound(kTipSound, 1.0f, 0.0f, 0);
        GamePanelDialogs->StartDialog(L"tips_gp", nullptr, nullptr);
        return;
    }
    qmxgame::CTextManager* texts = core != nullptr ? core->GetTextManager() : nullptr;
    if (texts == nullptr || !FitsKeyRecord(section, key))
        return;
    qmxgame::SInitInfoKeyText record;
    record.Set(section, key);
    // Looked up through the record, as a language change will look it up again.
    const std::wstring text = texts->GetText(record);
    // The sound comes after every check, so a missing text gives neither a dialog nor a stray
    // sound.
    if (text.empty())
        return;
    back.PlaySound(kTipSound, 1.0f, 0.0f, 0);
    GamePanelDialogs->StartDialog(dialogName, text.c_str(), &record);
}

}  // namespace

void CBaseBack::ShowTipText(const std::wstring& key) {
    RecordCall(qmxcore::FormatWide(L"ShowTipText(%s)", key.c_str()));
    ShowKeyedTip(*this, mGameCore, key, kDefaultSection, L"tips2_gp");
}

// A null dialog name means "tips2_gp". It is also replaced in the recorded line, since a null
// pointer must not reach the %s format.
void CBaseBack::ShowTip(const std::wstring& key, const std::wstring& section,
                        const wchar_t* dialogName) {
    RecordCall(qmxcore::FormatWide(L"ShowTip(%s, %s, %s)", key.c_str(), section.c_str(),
                                   dialogName != nullptr ? dialogName : L"null"));
    ShowKeyedTip(*this, mGameCore, key, section, dialogName != nullptr ? dialogName : L"tips2_gp");
}

// The text arrives finished, so there is no key record to pass along with it.
void CBaseBack::ShowTipDialog(const std::wstring& text) {
    if (GamePanelDialogs == nullptr || text.empty())
        return;
    PlaySound(kTipSound, 1.0f, 0.0f, 0);
    GamePanelDialogs->StartDialog(L"tips2_gp", text.c_str(), nullptr);
}

// The call is recorded before the checks, so it appears even when nothing is shown. A missing
// Logic gives an empty text and ends the same way as an item without one.
void CBaseBack::ShowLogicTip(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"ShowLogicTip(%s)", name.c_str()));
    const std::wstring text = Logic != nullptr ? Logic->GetPredmetText(name) : std::wstring();
    if (GamePanelDialogs == nullptr || text.empty())
        return;
    PlaySound(kTipSound, 1.0f, 0.0f, 0);
    GamePanelDialogs->StartDialog(L"tips_gp", text.c_str(), nullptr);
}

// Aims at the model's position when the object has geometry and at the click mesh otherwise. With
// neither, it returns before the marker is touched.
void CBaseBack::PointHintAt(int record, qmxgame::CBaseGeometryObject* object, int flight) {
    RecordCall(
        qmxcore::FormatWide(L"PointHintAt(%d, %d, %d)", record, object != nullptr ? 1 : 0, flight));
    if (!IsValidIndex(record))
        return;
    const SRenderObject& entry = mRenderObjects[record];
    qmxmath::Vec3 target;
    if (auto* geometry = dynamic_cast<qmxgame::CBaseGeometryObject*>(entry.Object))
        target = geometry->GetPosition3D();
    else if (entry.TMesh != nullptr)
        target = entry.TMesh->GetPosition3D();
    else
        return;
    if (GamePanel != nullptr)
        GamePanel->ShowHintAt(target, object, flight);
    // Set even when there is no panel to show the marker.
    mHintMarker = 1;
}

// Only stores the name and queues mode 12, so the result 1 means queued, not shown.
int CBaseBack::ShowHint(const std::wstring& hintName) {
    mHintName = hintName;
    PushMode(12, 0);
    return 1;
}

// Only the front of the queue counts: a hint waiting behind another mode is not yet active.
bool CBaseBack::IsHintWindowMode() const {
    return !mModes.empty() && mModes.front() == 12;
}

// The name serves only the record of calls; whichever hint is in front gets hidden. The mode test
// matters because PopMode would otherwise remove some other mode.
void CBaseBack::HideHint(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"HideHint(%s)", name.c_str()));
    if (!IsHintWindowMode())
        return;
    if (mHintWindow != nullptr) {
        // A ticked box means the player wants no more tutorial windows.
        if (mHintWindow->GetCheck() != 0)
            CurrentUser.CasualHints = 0;
        mHintWindow->Hide(1, 0.0f);
    }
    // Popped even without a window, so a hint that has none cannot block the modes behind it.
    PopMode(0);
}

// Ends through HideHint, so the checkbox is honoured and the mode popped just as when the window
// closes itself.
void CBaseBack::CloseHintWindow() {
    if (!IsHintWindowMode())
        return;
    if (mHintWindow != nullptr)
        mHintWindow->Hide(1, 0.0f);
    HideHint(mHintName);
}

void CBaseBack::UpdateHintWindow(float dt, qmxgame::CMouseCursor* cursor) {
    if (!IsHintWindowMode()) {
        // Outside mode 12 the window is still updated, but its result is ignored.
        if (mHintWindow != nullptr)
            mHintWindow->Update(dt, cursor);
        return;
    }
    if (mHintWindow == nullptr) {
        HideHint(mHintName);
        return;
    }
    const int result = mHintWindow->Update(dt, cursor);
    // Only bit 0x80 ends the hint, whatever other bits are set: 0x81 closes it, 0x01 does not.
    if ((result & 0x80) != 0) {
        if (mHintWindow->GetCheck() != 0)
            CurrentUser.CasualHints = 0;
        HideHint(mHintName);
    }
}

void CBaseBack::RenderHintWindow() {
    if (IsHintWindowMode() && mHintWindow != nullptr)
        mHintWindow->Render();
}
