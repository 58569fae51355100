/*
 * Loads named dialogs as forms and shows them one at a time from a queue. StartDialog queues an
 * event, Begin makes the front one current, Update takes it through fade-in, show and fade-out,
 * and Render draws it. The current event refers to its dialog by index into mDialogs, which holds
 * good only while that list is unchanged, so Release drops the list, the queue and the current
 * event together. Texts travel with their section and key so that ReLoadTexts can fetch them
 * again.
 */
#include "qmxgame/DialogManager.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

namespace {
constexpr const char* kDialogManagerSource = "engine/qmxgame/DialogManager";
// A queue longer than this is a script gone wrong; the oldest waiting dialogs go.
constexpr size_t kMaxQueue = 64;

float ReadSeconds(const TiXmlElement* element, const char* name, float fallback) {
    float value = qmxxml::GetAttributeFloat(element, name, fallback);
    // Keeps times within 0 and one hour: -5 becomes 0 and 7200 becomes 3600.
    return std::clamp(value, 0.0f, 3600.0f);
}
}  // namespace

CDialogManager::CDialogManager(CGameCore* gameCore) : CBaseGeometryObject(gameCore) {}

CDialogManager::~CDialogManager() {
    CDialogManager::Release();
}

int CDialogManager::Release() {
    mDialogs.clear();
    mQueue.clear();
    mHasCurrent = false;
    mPhase = EPhase::None;
    mFade = 0.0f;
    return 0;
}

int CDialogManager::Load(const wchar_t* path, uint32_t flags) {
    // The old dialogs go before the file is read, so a failed load leaves the manager empty.
    Release();
    const std::wstring file = path ? path : L"";
    TiXmlDocument document;
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    bool read = !file.empty() && (files ? qmxxml::LoadDocument(document, file, *files)
                                        : qmxxml::LoadDocument(document, file));
    if (!read) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kDialogManagerSource, __LINE__,
                            L"Load dialogs %s", file.c_str());
        return -1;
    }
    TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Dialogs");
    for (TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Dialog", nullptr);
         element; element = qmxxml::IterateChildrenElementUpper(root, "Dialog", element)) {
        SDialog dialog;
        dialog.name = qmxxml::GetAttributeText(element, "Name");
        // The lookup ignores case, so "Intro" and "INTRO" clash and the first one loaded stays.
        if (dialog.name.empty() || GetDialogForm(dialog.name)) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kDialogManagerSource, __LINE__,
                                L"Dialog without a name or named twice (%s) in %s",
                                dialog.name.c_str(), file.c_str());
            continue;
        }
        dialog.form = std::make_unique<CGUIForm>(mGameCore, nullptr);
        // A form that fails to load is left out and the others still load. The whole load fails
        // only if none remains.
        if (dialog.form->Load(element, nullptr, flags, 0) < 0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kDialogManagerSource, __LINE__,
                                L"Load dialog %s of %s", dialog.name.c_str(), file.c_str());
            continue;
        }
        dialog.defaultText = qmxxml::GetAttributeText(element, "Text");
        dialog.defaultKey = qmxxml::GetAttributeText(element, "NameText");
        dialog.defaultSection = dialog.form->GetKeyText();
        // The value already in the fresh SDialog serves as the fallback when the attribute is
        // missing.
        dialog.time = ReadSeconds(element, "Time", dialog.time);
        dialog.timePerChar = ReadSeconds(element, "TimePerChar", dialog.timePerChar);
        dialog.fadeIn = ReadSeconds(element, "FadeIn", dialog.fadeIn);
        dialog.fadeOut = ReadSeconds(element, "FadeOut", dialog.fadeOut);
        // The form did not exist when UpdateTempMatrix last ran, so it is given the manager's
        // matrix here.
        dialog.form->SetWorldMatrix3D(mTemp);
        mDialogs.push_back(std::move(dialog));
    }
    if (mDialogs.empty()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kDialogManagerSource, __LINE__,
                            L"No dialog in %s", file.c_str());
        return -1;
    }
    // Replaces the literal default texts with those found by key, where a key and a text manager
    // exist.
    ReLoadTexts();
    return 0;
}

CGUIForm* CDialogManager::GetDialogForm(const std::wstring& name) const {
    for (const SDialog& dialog : mDialogs) {
        if (qmxcore::EqualNoCase(dialog.name, name)) {
            return dialog.form.get();
        }
    }
    return nullptr;
}

int CDialogManager::StartDialog(const wchar_t* name, const wchar_t* text,
                                const SInitInfoKeyText* key) {
    const std::wstring wanted = name ? name : L"";
    for (size_t i = 0; i < mDialogs.size(); ++i) {
        if (!qmxcore::EqualNoCase(mDialogs[i].name, wanted)) {
            continue;
        }
        SEvent event;
        event.dialog = i;
        if (key) {
            // The length is bounded by kChars, so an array filled to the end without a terminator
            // is not read past its end.
            event.section.assign(key->Section, wcsnlen(key->Section, SInitInfoKeyText::kChars));
            event.key.assign(key->Key, wcsnlen(key->Key, SInitInfoKeyText::kChars));
        }
        // A given text wins, and a key passed with it is still stored, so ReLoadTexts can later
        // put the key's text in its place. A key alone is looked up now.
        if (text) {
            event.text = text;
        } else if (!key) {
            // The dialog's own text, by its key so a language change reaches it.
            event.text = mDialogs[i].defaultText;
            event.section = mDialogs[i].defaultSection;
            event.key = mDialogs[i].defaultKey;
        } else {
            CTextManager* texts = mGameCore ? mGameCore->GetTextManager() : nullptr;
            event.text = texts ? texts->GetText(*key) : std::wstring();
        }
        // Only waiting events are counted and dropped; the one on screen is no longer in the
        // queue.
        if (mQueue.size() >= kMaxQueue) {
            mQueue.pop_front();
        }
        mQueue.push_back(std::move(event));
        // With nothing on screen the dialog starts at once, so GetCurrentDialog names it without
        // waiting for an Update.
        if (!mHasCurrent) {
            Begin();
        }
        return 1;
    }
    qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kDialogManagerSource, __LINE__,
                        L"No find dialog %s", wanted.c_str());
    return 0;
}

void CDialogManager::Begin() {
    // Cleared first, so an empty queue leaves the manager with no current dialog.
    mHasCurrent = false;
    mPhase = EPhase::None;
    if (mQueue.empty()) {
        return;
    }
    mCurrent = std::move(mQueue.front());
    mQueue.pop_front();
    mHasCurrent = true;
    mPhase = EPhase::FadeIn;
    mClock = 0.0f;
    mFade = 0.0f;
    Apply();
}

void CDialogManager::Apply() {
    if (!mHasCurrent) {
        return;
    }
    CGUIForm& form = *mDialogs[mCurrent.dialog].form;
    // Forgets pointer state and commands left from the form's last showing before it appears
    // again.
    form.ClearState();
    form.SetVisible(1);
    if (CGUIBaseObject* label = form.GetChild(L"Text")) {
        label->SetText(mCurrent.text);
    }
    // Zero when called from Begin, so the form starts transparent; after ReLoadTexts it is the
    // fade already reached.
    form.SetAlpha(mFade);
}

int CDialogManager::Update(float dt, CMouseCursor* cursor) {
    if (!mHasCurrent) {
        Begin();
    }
    if (!mHasCurrent) {
        return 0;
    }
    // A negative or non-finite step counts as 0, so neither fade nor clock can run backwards or
    // turn into NaN.
    dt = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
    const SDialog& dialog = mDialogs[mCurrent.dialog];
    switch (mPhase) {
        case EPhase::FadeIn:
            // With fadeIn 0.5 a step of 0.1 adds 0.2, so about five updates reach full alpha. A
            // zero fadeIn jumps to 1 and avoids the division.
            mFade = dialog.fadeIn > 0.0f ? mFade + dt / dialog.fadeIn : 1.0f;
            if (mFade >= 1.0f) {
                mFade = 1.0f;
                mPhase = EPhase::Show;
                mClock = 0.0f;
            }
            break;
        case EPhase::Show: {
            mClock += dt;
            // The longer of the two times counts: with time 3, 0.05 per character and 100
            // characters it is max(3, 5) = 5 seconds. The clock starts after the fade-in.
            float duration =
                std::max(dialog.time, dialog.timePerChar * float(mCurrent.text.size()));
            if (mClock >= duration) {
                mPhase = EPhase::FadeOut;
            }
            break;
        }
        case EPhase::FadeOut:
            mFade = dialog.fadeOut > 0.0f ? mFade - dt / dialog.fadeOut : 0.0f;
            if (mFade <= 0.0f) {
                mFade = 0.0f;
                // Hidden before Begin, because the next event may use this same form and make it
                // visible again. The return that follows keeps the old dialog from being handled
                // further in this update.
                dialog.form->SetVisible(0);
                Begin();
                return 0;
            }
            break;
        case EPhase::None:
            break;
    }
    dialog.form->SetAlpha(mFade);
    // A form that is fading out gets no update, so its controls take no more input.
    if (mPhase != EPhase::FadeOut) {
        dialog.form->Update(dt, cursor);
        // Read after the form's Update, since a control builds its events anew each time it is
        // updated.
        if (CGUIBaseObject* close = dialog.form->GetChild(L"BClose")) {
            if (close->GetEvent() & GUI_EVENT_CLICK) {
                Stop();
            }
        }
    }
    return 0;
}

int CDialogManager::Render() {
    if (!mHasCurrent) {
        return 0;
    }
    CGUIForm& form = *mDialogs[mCurrent.dialog].form;
    form.SetAlpha(mFade);
    return form.Render();
}

int CDialogManager::Stop(int /*mode*/) {
    if (mHasCurrent && mPhase != EPhase::FadeOut) {
        // The fade runs down from its present value, so a stop at 0.4 during fade-in does not
        // flash to full. The queue stays, and the next waiting dialog follows.
        mPhase = EPhase::FadeOut;
    }
    return 0;
}

void CDialogManager::ClearListEvent() {
    // The dialog on screen is not touched and plays to its end.
    mQueue.clear();
}

int CDialogManager::ReInit() {
    for (SDialog& dialog : mDialogs) {
        dialog.form->ReInit();
    }
    return 0;
}

void CDialogManager::ReLoadTexts() {
    CTextManager* texts = mGameCore ? mGameCore->GetTextManager() : nullptr;
    auto read = [texts](const std::wstring& section, const std::wstring& key, std::wstring& text) {
        // An entry without a key keeps the text it has.
        if (texts && !key.empty()) {
            text = texts->GetText(section, key);
        }
    };
    for (SDialog& dialog : mDialogs) {
        dialog.form->ReLoadTexts();
        read(dialog.defaultSection, dialog.defaultKey, dialog.defaultText);
    }
    for (SEvent& event : mQueue) {
        read(event.section, event.key, event.text);
    }
    if (mHasCurrent) {
        read(mCurrent.section, mCurrent.key, mCurrent.text);
        // The label holds its own copy of the text, so the new one has to be put on the form
        // again.
        Apply();
    }
}

void CDialogManager::UpdateTempMatrix() {
    CBaseGeometryObject::UpdateTempMatrix();
    for (SDialog& dialog : mDialogs) {
        dialog.form->SetWorldMatrix3D(mTemp);
    }
}

std::wstring CDialogManager::GetCurrentDialog() const {
    return mHasCurrent ? mDialogs[mCurrent.dialog].name : std::wstring();
}

std::wstring CDialogManager::GetCurrentText() const {
    return mHasCurrent ? mCurrent.text : std::wstring();
}

}  // namespace qmxgame
