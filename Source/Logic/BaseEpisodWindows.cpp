// The diary, the map and the library over a level: opening one pauses the scene's sounds,
// its closing fade leads back to the level or on to the window the panel asked for next,
// and only then do the sounds resume.
#include "BaseEpisodParts.h"
#include "EngineGlobals.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/Library.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

struct SWindowModes {
    EEpisodWindow window;
    int opening;
    int shown;
    int closing;
};

constexpr SWindowModes kWindowModes[] = {
    {EEpisodWindow::Diary, EM_DiaryIn, EM_Diary, EM_DiaryOut},
    {EEpisodWindow::Map, EM_MapIn, EM_Map, EM_MapOut},
    {EEpisodWindow::Library, EM_LibraryIn, EM_Library, EM_LibraryOut},
};

const SWindowModes& ModesOf(EEpisodWindow window) {
    return kWindowModes[static_cast<int>(window)];
}

qmxgame::CGUIForm* FormOf(EEpisodWindow window) {
    switch (window) {
        case EEpisodWindow::Diary:
            return Dnevnik;
        case EEpisodWindow::Map:
            return Map;
        case EEpisodWindow::Library:
            return Library;
    }
    return nullptr;
}

// Non-zero when the opening or closing fade ended in this step. A missing window counts
// as done at once, so its modes pass through instead of holding the chapter for good.
int StepWindowFade(EEpisodWindow window, float dt) {
    switch (window) {
        case EEpisodWindow::Diary:
            return Dnevnik != nullptr ? Dnevnik->UpdateFade(dt) : 1;
        case EEpisodWindow::Map:
            return Map != nullptr ? Map->UpdateFade(dt) : 1;
        case EEpisodWindow::Library:
            return Library != nullptr ? Library->UpdateFade(dt) : 1;
    }
    return 1;
}

// Non-zero when the player closed the window; a missing one closes at once.
int UpdateEpisodWindow(EEpisodWindow window, float dt, qmxgame::CMouseCursor* cursor) {
    qmxgame::CGUIForm* form = FormOf(window);
    return form != nullptr ? form->Update(dt, cursor) : 1;
}

void CloseWindow(EEpisodWindow window) {
    switch (window) {
        case EEpisodWindow::Diary:
            if (Dnevnik != nullptr)
                Dnevnik->Close();
            break;
        case EEpisodWindow::Map:
            if (Map != nullptr)
                Map->Close();
            break;
        case EEpisodWindow::Library:
            if (Library != nullptr)
                Library->Close();
            break;
    }
}

void PlayOpeningSound() {
    if (mGameCore != nullptr && mGameCore->GetSoundSystem() != nullptr)
        mGameCore->GetSoundSystem()->Play(L"I_Otkrytie_dnevnika", 0.0f, 1);
}

// After a window closed: the one the panel asked for opens, else the sounds resume.
void FollowUp(CBaseEpisod& episod, EEpisodWindow closed) {
    const int next = episod.FollowUpMode;
    if (next == EM_DiaryIn && closed != EEpisodWindow::Diary)
        episod.OpenDiary();
    else if (next == EM_MapIn && closed != EEpisodWindow::Map)
        episod.OpenMap();
    else if (next == EM_LibraryIn && closed != EEpisodWindow::Library)
        episod.OpenLibrary();
    else
        episod.UnPause();
}

void CloseAndApply(CBaseEpisod& episod, EEpisodWindow window) {
    CloseWindow(window);
    episod.RequestedMode = ModesOf(window).closing;
    episod.ApplyMode();
}

}  // namespace

bool FindWindowMode(int mode, EEpisodWindow& window, EWindowStage& stage) {
    for (const SWindowModes& modes : kWindowModes) {
        if (mode != modes.opening && mode != modes.shown && mode != modes.closing)
            continue;
        window = modes.window;
        stage = mode == modes.opening ? EWindowStage::Opening
                : mode == modes.shown ? EWindowStage::Shown
                                      : EWindowStage::Closing;
        return true;
    }
    return false;
}

void OpenEpisodWindow(EEpisodWindow window, CBaseEpisod& episod) {
    switch (window) {
        case EEpisodWindow::Diary:
            if (Dnevnik != nullptr)
                Dnevnik->Open(&episod);
            break;
        case EEpisodWindow::Map:
            if (Map != nullptr)
                Map->Open(&episod);
            break;
        case EEpisodWindow::Library:
            if (Library != nullptr)
                Library->Open(&episod);
            break;
    }
}

int UpdateWindowMode(CBaseEpisod& episod, EEpisodWindow window, EWindowStage stage, float dt,
                     qmxgame::CMouseCursor* cursor) {
    episod.UpdateAmbientSounds(dt);
    episod.UpdateMusik(dt);
    if (episod.CurrentBack != nullptr)
        episod.CurrentBack->UpdateAmbientSoundGroups(dt);
    const SWindowModes& modes = ModesOf(window);
    switch (stage) {
        case EWindowStage::Opening:
            if (StepWindowFade(window, dt) != 0)
                episod.RequestedMode = modes.shown;
            break;
        case EWindowStage::Shown:
            if (UpdateEpisodWindow(window, dt, cursor) != 0) {
                episod.RequestedMode = modes.closing;
                episod.ApplyMode();
            }
            break;
        case EWindowStage::Closing:
            if (StepWindowFade(window, dt) != 0) {
                episod.RequestedMode = EM_Level;
                // The location the player chose on the map is travelled to first.
                if (window == EEpisodWindow::Map && Map != nullptr)
                    Map->RunPendingAction();
                FollowUp(episod, window);
            }
            break;
    }
    if (GamePanel != nullptr)
        GamePanel->Update(dt, cursor);
    return 0;
}

namespace {

// While a window opens or closes over a close-up, the close-up's cross, which takes no click
// then, would stand beside the window's own close button: it is left out.
void RenderLevelUnderWindow(CBaseLevel& level) {
    CBaseRegion* region = level.GetOpenRegion();
    qmxgame::CGUIBaseObject* cross = region != nullptr ? region->GetCloseCross() : nullptr;
    const int crossVisible = cross != nullptr ? cross->GetVisible() : 0;
    if (cross != nullptr)
        cross->SetVisible(0);
    level.RenderWithoutPanel();
    if (cross != nullptr)
        cross->SetVisible(crossVisible);
}

}  // namespace

void RenderEpisodPanel() {
    if (GamePanel == nullptr)
        return;
    GamePanel->Render();
    GamePanel->RenderHintsAndItems();
    GamePanel->RenderCursorItem();
}

void RenderWindowMode(CBaseEpisod& episod, EEpisodWindow window, EWindowStage stage) {
    if (stage != EWindowStage::Shown && episod.CurrentBack != nullptr) {
        if (auto* level = dynamic_cast<CBaseLevel*>(episod.CurrentBack))
            RenderLevelUnderWindow(*level);
        else
            episod.CurrentBack->Render();
    }
    if (qmxgame::CGUIForm* form = FormOf(window))
        form->Render();
    RenderEpisodPanel();
}

void CBaseEpisod::OpenDiary() {
    FollowUpMode = EM_None;
    Pause();
    RequestedMode = EM_DiaryIn;
    PlayOpeningSound();
}

void CBaseEpisod::OpenMap() {
    FollowUpMode = EM_None;
    Pause();
    RequestedMode = EM_MapIn;
    PlayOpeningSound();
}

void CBaseEpisod::OpenLibrary() {
    // The library plays its own sound.
    FollowUpMode = EM_None;
    Pause();
    RequestedMode = EM_LibraryIn;
}

void CBaseEpisod::CloseDiary() {
    CloseAndApply(*this, EEpisodWindow::Diary);
}

void CBaseEpisod::CloseMap() {
    CloseAndApply(*this, EEpisodWindow::Map);
}

void CBaseEpisod::CloseLibrary() {
    CloseAndApply(*this, EEpisodWindow::Library);
}
