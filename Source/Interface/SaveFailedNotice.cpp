/*
 * Tells the player that saving failed, in a message box built from an XML file. The first Show
 * loads the box and later ones reuse it; if loading fails, Show returns false and the next call
 * tries again. Update and Render act only while the box is shown.
 */
#include "Interface/SaveFailedNotice.h"

#include "qmxcore/DebugLog.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace {

constexpr const char* kSaveNoticeSource = "Source/Interface/SaveFailedNotice";
constexpr const wchar_t* kSaveNoticeFile = L"Data\\Interface\\SaveFailed.xml";
constexpr const wchar_t* kSaveNoticeSection = L"k_save_failed";
// Wide enough for the text in either language without a long column.
constexpr float kSaveNoticeTextWidth = 420.0f;

}  // namespace

CSaveFailedNotice::CSaveFailedNotice(qmxgame::CGameCore* gameCore) : mGameCore(gameCore) {}

CSaveFailedNotice::~CSaveFailedNotice() = default;

bool CSaveFailedNotice::Load() {
    TiXmlDocument document;
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    // Without a file system the document is loaded by its path alone.
    const bool read = files ? qmxxml::LoadDocument(document, kSaveNoticeFile, *files)
                            : qmxxml::LoadDocument(document, kSaveNoticeFile);
    TiXmlElement* element =
        read ? qmxxml::FirstChildElementUpper(document.RootElement(), "MessageBox") : nullptr;
    // Built in a local and moved to mBox only after a successful load, so mBox is either null or
    // ready for use. On failure the local frees it.
    auto box = std::make_unique<qmxgame::CGUIMessageBox>(mGameCore, nullptr);
    if (!element || box->Load(element, 3, 0) < 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSaveNoticeSource, __LINE__,
                            L"Load message box %s", kSaveNoticeFile);
        return false;
    }
    mBox = std::move(box);
    return true;
}

bool CSaveFailedNotice::Show() {
    if (!mBox && !Load()) {
        return false;
    }
    qmxgame::CTextManager* texts = mGameCore ? mGameCore->GetTextManager() : nullptr;
    // With no text manager the strings are empty, yet the box still appears.
    const auto text = [texts](const wchar_t* key) {
        return texts ? texts->GetText(kSaveNoticeSection, key) : std::wstring();
    };
    // The box is reused, so old content goes first. The texts are fetched anew at each Show, which
    // lets a language change reach the next notice.
    mBox->Clear();
    mBox->SetTitle3D(text(L"t_title"), 1, L"", kSaveNoticeTextWidth);
    mBox->SetText3D(text(L"t_text"), 1, L"", kSaveNoticeTextWidth);
    mBox->SetButtonProperty(text(L"t_ok"), L"", L"");
    mBox->VisibleBox(1, 4);
    return true;
}

bool CSaveFailedNotice::IsShown() const {
    return mBox && mBox->IsShown();
}

void CSaveFailedNotice::Update(float dt, qmxgame::CMouseCursor* cursor) {
    // The box closes itself at its button.
    if (IsShown()) {
        mBox->UpdateBox(dt, cursor);
    }
}

void CSaveFailedNotice::Render() {
    if (IsShown()) {
        mBox->Render();
    }
}

void CSaveFailedNotice::ReInit() {
    if (mBox) {
        mBox->ReInit();
    }
}

// Empty until a Show has managed to load the box.
std::wstring CSaveFailedNotice::GetText() const {
    return mBox ? mBox->GetBoxText() : std::wstring();
}

// Null until the box is loaded. The button belongs to the box, so the caller must not delete it or
// keep it beyond this notice's life.
const qmxgame::CGUIBaseObject* CSaveFailedNotice::GetButton() const {
    return mBox ? mBox->GetChild(L"BOk") : nullptr;
}
