#pragma once
// A window class as the story's mini-game windows would be built on the frame: Start
// fades it in, Update runs the frame, and the answers of its rules are the test's.
#include <string>
#include <vector>

#include "MiniGame/BaseMiniGame.h"

class CTestWindow : public CBaseMiniGame {
public:
    explicit CTestWindow(qmxgame::CGameCore* core, const std::wstring& name = L"mg_test")
        : CBaseMiniGame(core) {
        SetName(name);
    }
    int Start() override {
        ++starts;
        Closed = 0;
        FadeState = 0;
        Alpha = 1.0f;
        return 0;
    }
    int Update(float dt, qmxgame::CMouseCursor* cursor) override {
        return UpdateWindow(dt, cursor);
    }
    int Load(uint32_t flags) override {
        loads.push_back(flags);
        return CBaseMiniGame::Load(flags);
    }
    int UnLoad(uint32_t flags) override {
        unloads.push_back(flags);
        return CBaseMiniGame::UnLoad(flags);
    }
    bool UsesBackOverlay() override { return overlay; }
    bool IsComplete() override { return complete; }
    bool IsBusy() override { return busy; }
    bool StopsAmbientSounds() override { return silences; }
    void SetHintEnabled(int on) { HintEnabled = on; }

    std::vector<std::wstring> hints;
    std::vector<uint32_t> loads;
    std::vector<uint32_t> unloads;
    int starts = 0;
    bool overlay = true;
    bool complete = false;
    bool busy = false;
    bool silences = false;

protected:
    void ShowWindowHint(const std::wstring& key) override {
        hints.push_back(key);
        CBaseMiniGame::ShowWindowHint(key);
    }
};
