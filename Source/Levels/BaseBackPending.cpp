// The mini-game window a Run MiniGame command opens: the story's window of that name. The
// call is recorded (while a test has recording on) so the command's dispatch can be checked.
#include "Levels/BaseBack.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxcore/Format.h"

CBaseMiniGame* CBaseBack::FindMiniGame(const std::wstring& name) {
    RecordCall(qmxcore::FormatWide(L"FindMiniGame(%s)", name.c_str()));
    return Logic != nullptr ? Logic->FindMiniGame(name) : nullptr;
}
