#pragma once
// The first start's hands on the null backends: the scripted mouse and keyboard.
#include <string>

#include "FirstStartScript.h"
#include "PlayerScript.h"

namespace e2e {

class CScriptedHands : public firststart::IHands {
public:
    void MoveTo(float x, float y) override { CScript::MoveToDesign(x, y); }
    void Press() override { CScript::Input()->PressButton(0); }
    void Release() override { CScript::Input()->ReleaseButton(0); }
    void Type(const std::wstring& text) override { CScript::Input()->TypeText(text); }
};

}  // namespace e2e
