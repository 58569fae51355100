#pragma once
// A game core on the null backends with the demo font registered, a cursor, scripted
// input and the GUI fixtures; frames are stepped by the test.
#include <fstream>
#include <sstream>
#include <string>

#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "engine/platform/TempFolder.h"
#include "engine/qmxcore/FontTestSupport.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxgame/TextManager.h"

namespace testing_support {

class GuiHarness {
public:
    GuiHarness() : mCursor(&mCore) {
        qmxcore::CRenderSystem* render = mCore.GetRenderSystem();
        render->Init(mCore.GetWindowSystem(), qmxcore::SDeviceParams{});
        render->AddResourceFont(L"Main", DemoFontPath().c_str(),
                                FontFixture(L"main_metrik.xml").c_str(), L"en");
        render->GetTextRenderer().SetRecording(true);
        Device().SetRecording(true);
        mInput = qmxnull::GetScriptedInput(mCore.GetInputSystem());
        WriteTexts(
            "<Texts><Section Name='k_test'><Key Name='t_ok'>OK</Key>"
            "<Key Name='t_title'>Title</Key></Section>"
            "<Section Name='k_other'><Key Name='t_other'>Other</Key></Section></Texts>");
    }

    qmxgame::CGameCore& Core() { return mCore; }
    qmxgame::CMouseCursor& Cursor() { return mCursor; }
    qmxnull::CScriptedInput& Input() { return *mInput; }
    qmxcore::CRenderSystem& Render() { return *mCore.GetRenderSystem(); }
    qmxgame::CScriptFunctions& Commands() { return *mCore.GetScriptFunctions(); }
    qmxnull::CNullRenderDevice& Device() {
        return static_cast<qmxnull::CNullRenderDevice&>(*Render().GetDevice());
    }

    // A fixture with the fixture folder put in place of $FIXTURES, written to a scratch
    // folder; returns its path.
    std::wstring Fixture(const std::string& name) {
        std::ifstream in(std::string(LW_FIXTURES_DIR) + "/gui/" + name);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const std::string token = "$FIXTURES";
        const std::string folder = std::string(LW_FIXTURES_DIR) + "/gui";
        for (size_t at = content.find(token); at != std::string::npos;
             at = content.find(token, at + folder.size())) {
            content.replace(at, token.size(), folder);
        }
        std::ofstream(mFolder.Native(name)) << content;
        return mFolder.Wide(qmxcore::FromUtf8(name));
    }

    // Replaces the texts with a new file's.
    void WriteTexts(const std::string& xml) {
        std::ofstream(mFolder.Native("texts.xml")) << xml;
        qmxgame::CTextManager& texts = *mCore.GetTextManager();
        texts.Release();
        texts.Load(mFolder.Wide(L"texts.xml"));
    }

    // One frame: input, cursor, then the object.
    template <class T>
    void Frame(T& object, float dt = 0.02f) {
        mCore.GetInputSystem()->Update();
        mCursor.Update(dt);
        object.Update(dt, &mCursor);
    }
    // The mouse to a point of the design space (x right, z up, origin at the centre).
    void MoveTo(float x, float z) {
        mInput->MoveMouse(int(x + Render().Get2DWidth() * 0.5f),
                          int(Render().Get2DHeight() * 0.5f - z));
    }
    // Press in one frame, release in the next.
    template <class T>
    void Click(T& object, float x, float z) {
        MoveTo(x, z);
        mInput->PressButton(0);
        Frame(object);
        mInput->ReleaseButton(0);
        Frame(object);
    }
    template <class T>
    void Key(T& object, int key) {
        mInput->PressKey(key);
        Frame(object);
        mInput->ReleaseKey(key);
        Frame(object);
    }

private:
    qmxgame::CGameCore mCore;
    qmxgame::CMouseCursor mCursor;
    qmxnull::CScriptedInput* mInput = nullptr;
    TempFolder mFolder;
};

}  // namespace testing_support
