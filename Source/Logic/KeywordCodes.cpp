/*
 * Turns the words of actions and conditions into integer codes. There is one constant table for
 * each kind of word, and the public methods differ only in the table they hand to a shared lookup,
 * which ignores case. The same word can stand in several tables with a code from each, as
 * "Visible" does, so the caller must ask the method that fits the word's place. No state is kept,
 * so the calls can come in any order.
 */
#include "Logic/KeywordCodes.h"

#include <span>
#include <string_view>

#include "qmxcore/WideText.h"

namespace {

struct SKeyword {
    const wchar_t* word;
    int32_t code;
};

// Several words may share a code: "Run", "Start" and "Play" all give AV_Run, so the word cannot be
// told from its code.
constexpr SKeyword kActionVerbs[] = {
    {L"Visible", AV_Visible},
    {L"Open", AV_Open},
    {L"Add", AV_Add},
    {L"Delete", AV_Delete},
    {L"Run", AV_Run},
    {L"Start", AV_Run},
    {L"Play", AV_Run},
    {L"Cursor", AV_Cursor},
    {L"Update", AV_Update},
    {L"VisibleMask", AV_VisibleMask},
    {L"Stop", AV_Stop},
    {L"Close", AV_Close},
    {L"Render2D", AV_Render2D},
    {L"TopRender", AV_TopRender},
    {L"SetTextTips", AV_SetTextTips},
    {L"OpenAlwaysPick", AV_OpenAlwaysPick},
    {L"Sinhronize", AV_Sinhronize},
    {L"LoadTexture", AV_LoadTexture},
};

// Whole words are compared, so "Obj" is not taken for "ObjTri" and their order is free. "Musik"
// and "Music" are separate entries with separate names for their codes.
constexpr SKeyword kActionTypes[] = {
    {L"ObjTri", AT_ObjTri},
    {L"Obj", AT_Obj},
    {L"Sadanie_simple", AT_Sadanie_simple},
    {L"Sadanie_complex", AT_Sadanie_complex},
    {L"MiniGame", AT_MiniGame},
    {L"Dialog", AT_Dialog},
    {L"BeginAction", AT_BeginAction},
    {L"End", AT_End},
    {L"Run", AT_Run},
    {L"Predmet", AT_Predmet},
    {L"Pause", AT_Pause},
    {L"CameraMove", AT_CameraMove},
    {L"Level", AT_Level},
    {L"Action", AT_Action},
    {L"ActionE", AT_ActionE},
    {L"Region", AT_Region},
    {L"Beg", AT_Beg},
    {L"Path", AT_Path},
    {L"Particle", AT_Particle},
    {L"MoveTexture", AT_MoveTexture},
    {L"AnimModelLoop", AT_AnimModelLoop},
    {L"Rolik", AT_Rolik},
    {L"Animation", AT_Animation},
    {L"SetType", AT_SetType},
    {L"SetPredmet", AT_SetPredmet},
    {L"TopText", AT_TopText},
    {L"AmbientSound", AT_AmbientSound},
    {L"Sound", AT_Sound},
    {L"Musik", AT_Musik},
    {L"VideoObj", AT_VideoObj},
    {L"MaxAnim", AT_MaxAnim},
    {L"GamePanel", AT_GamePanel},
    {L"ParticleEffect", AT_ParticleEffect},
    {L"AnimationList", AT_AnimationList},
    {L"Page", AT_Page},
    {L"MapLevel", AT_MapLevel},
    {L"Music", AT_Music},
    {L"Morf", AT_Morf},
    {L"Sadanie_complex_kusok", AT_Sadanie_complex_kusok},
    {L"AmbientSoundGroup", AT_AmbientSoundGroup},
    {L"TruncateAlpha", AT_TruncateAlpha},
    {L"FrameAnim", AT_FrameAnim},
    {L"MoveSpline", AT_MoveSpline},
    {L"GlobalAmbientSound", AT_GlobalAmbientSound},
    {L"Hint", AT_Hint},
    {L"BackMainMenu", AT_BackMainMenu},
    {L"Struya", AT_Struya},
    {L"MolniiElektr", AT_MolniiElektr},
};

// A negated test is a word of its own, not a flag on the plain one, so a new verb that needs a
// negation takes two entries.
constexpr SKeyword kConditionVerbs[] = {
    {L"Visible", CV_Visible},   {L"Open", CV_Open},           {L"Delete", CV_Delete},
    {L"Exist", CV_Exist},       {L"NoVisible", CV_NoVisible}, {L"NoOpen", CV_NoOpen},
    {L"NoDelete", CV_NoDelete}, {L"NoExist", CV_NoExist},     {L"CountRestKus", CV_CountRestKus},
    {L"Cursor", CV_Cursor},     {L"Update", CV_Update},       {L"NoUpdate", CV_NoUpdate},
    {L"RefQual", CV_RefQual},   {L"RefNoQual", CV_RefNoQual},
};

// Each word here is an action type too, but not the other way round: "Level" is found among the
// action types and gives kNoKeyword here.
constexpr SKeyword kConditionTypes[] = {
    {L"ObjTri", CT_ObjTri},
    {L"Obj", CT_Obj},
    {L"Sadanie_simple", CT_Sadanie_simple},
    {L"Sadanie_complex", CT_Sadanie_complex},
    {L"BeginAction", CT_BeginAction},
    {L"Predmet", CT_Predmet},
};

// Goes through the table from the top and returns the first match: "start" passes five action
// verbs, meets "Start" as the sixth and gives AV_Run.
int32_t Lookup(std::span<const SKeyword> table, const wchar_t* word) {
    if (word == nullptr)
        return kNoKeyword;
    // Made only after the null test, because building a string_view from a null pointer is
    // undefined.
    const std::wstring_view text(word);
    for (const SKeyword& k : table) {
        if (qmxcore::EqualNoCase(text, std::wstring_view(k.word)))
            return k.code;
    }
    // An unknown word is not logged here; the caller has to test for this code.
    return kNoKeyword;
}

}  // namespace

int32_t CKeywordCodes::GetActionVerb(const wchar_t* word) {
    return Lookup(kActionVerbs, word);
}

int32_t CKeywordCodes::GetActionType(const wchar_t* word) {
    return Lookup(kActionTypes, word);
}

int32_t CKeywordCodes::GetConditionVerb(const wchar_t* word) {
    return Lookup(kConditionVerbs, word);
}

int32_t CKeywordCodes::GetConditionType(const wchar_t* word) {
    return Lookup(kConditionTypes, word);
}
