#pragma once
// Tells the player that their progress could not be saved (a full disk): the engine's
// message box over any screen, modal until its button. Read from
// "Data\Interface\SaveFailed.xml" when first needed, its texts from section
// "k_save_failed".
#include <memory>
#include <string>

namespace qmxgame {
class CGameCore;
class CGUIBaseObject;
class CGUIMessageBox;
class CMouseCursor;
}  // namespace qmxgame

class CSaveFailedNotice {
public:
    explicit CSaveFailedNotice(qmxgame::CGameCore* gameCore);
    ~CSaveFailedNotice();
    CSaveFailedNotice(const CSaveFailedNotice&) = delete;
    CSaveFailedNotice& operator=(const CSaveFailedNotice&) = delete;

    // Loads the box when needed and shows it centred; false when it cannot be shown
    // (logged).
    bool Show();
    bool IsShown() const;
    // The box's input; closes it at its button.
    void Update(float dt, qmxgame::CMouseCursor* cursor);
    void Render();
    void ReInit();
    // What the box says, and its button, for tests.
    std::wstring GetText() const;
    const qmxgame::CGUIBaseObject* GetButton() const;

private:
    bool Load();

    qmxgame::CGameCore* mGameCore = nullptr;
    std::unique_ptr<qmxgame::CGUIMessageBox> mBox;
};
