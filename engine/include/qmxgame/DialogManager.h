#pragma once
// Personage dialog boxes of the game panel ("tips_gp", "tips2_gp", ...): named forms read
// from one file, each with a label "Text" for what is said. StartDialog queues a dialog
// with its text; the first in the queue fades in, stays for its time (longer for long
// texts), fades out, and the next follows. Format in docs/data-formats.md.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/TextManager.h"

namespace qmxgame {

class CGUIForm;
class CMouseCursor;

class CDialogManager : public CBaseGeometryObject {
public:
    explicit CDialogManager(CGameCore* gameCore);
    ~CDialogManager() override;

    // Negative (logged) when the file cannot be read or has no dialog.
    int Load(const wchar_t* path, uint32_t flags);
    using CBaseGeometryObject::Load;

    // Queues the dialog of that name (ignoring case) with the text, or its own default
    // text when text is null; the key, when given, is kept so a language change can read
    // the text again. 0 for an unknown dialog, else 1.
    int StartDialog(const wchar_t* name, const wchar_t* text, const SInitInfoKeyText* key);
    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    // The dialog on screen fades out now; queued ones still follow.
    int Stop(int mode = 0) override;
    // Drops the queued dialogs (not the one on screen).
    void ClearListEvent();
    int ReInit() override;
    void ReLoadTexts();
    int Release() override;
    void UpdateTempMatrix() override;

    // The dialog on screen ("" when none), its text, and how many wait.
    std::wstring GetCurrentDialog() const;
    std::wstring GetCurrentText() const;
    size_t GetQueueSize() const { return mQueue.size(); }
    float GetCurrentAlpha() const { return mFade; }
    CGUIForm* GetDialogForm(const std::wstring& name) const;

private:
    struct SDialog {
        std::wstring name;
        std::unique_ptr<CGUIForm> form;
        std::wstring defaultSection;
        std::wstring defaultKey;
        std::wstring defaultText;
        float time = 4.0f;         // seconds on screen at least
        float timePerChar = 0.0f;  // and this much per character of the text
        float fadeIn = 0.3f;
        float fadeOut = 0.3f;
    };
    struct SEvent {
        size_t dialog = 0;
        std::wstring text;
        std::wstring section;
        std::wstring key;
    };
    enum class EPhase { None, FadeIn, Show, FadeOut };

    void Begin();
    void Apply();

    std::vector<SDialog> mDialogs;
    std::deque<SEvent> mQueue;
    bool mHasCurrent = false;
    SEvent mCurrent;
    EPhase mPhase = EPhase::None;
    float mClock = 0.0f;
    float mFade = 0.0f;
};

}  // namespace qmxgame
