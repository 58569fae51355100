#pragma once
// The keywords of the action files turned into small integer codes, once, while a file is
// read. Four independent tables; the same word may have different codes in different
// tables. The numbers are stable identifiers: never renumber them.
#include <cstdint>

// No keyword yields it: what an unknown word gives and what a fresh record holds.
constexpr int32_t kNoKeyword = static_cast<int32_t>(0xFF000000u);

// The tag of a command element.
enum EActionVerb : int32_t {
    AV_Visible = 0,
    AV_Open = 1,
    AV_Add = 2,
    AV_Delete = 3,
    AV_Run = 4,  // also "Start" and "Play"
    AV_Cursor = 5,
    AV_Update = 6,
    AV_VisibleMask = 7,
    AV_Stop = 8,
    AV_Close = 9,
    AV_Render2D = 10,
    AV_TopRender = 11,
    AV_SetTextTips = 12,
    AV_OpenAlwaysPick = 13,
    AV_Sinhronize = 14,
    AV_LoadTexture = 15,
};

// The Type attribute of a command.
enum EActionType : int32_t {
    AT_ObjTri = 0,
    AT_Obj = 1,
    AT_Sadanie_simple = 2,
    AT_Sadanie_complex = 3,
    AT_MiniGame = 4,
    AT_Dialog = 5,
    AT_BeginAction = 6,
    AT_End = 7,
    AT_Run = 8,
    AT_Predmet = 9,
    AT_Pause = 10,
    AT_CameraMove = 11,
    AT_Level = 12,
    AT_Action = 13,
    AT_ActionE = 14,
    AT_Region = 15,
    AT_Beg = 16,
    AT_Path = 17,
    AT_Particle = 18,
    AT_MoveTexture = 19,
    AT_AnimModelLoop = 20,
    AT_Rolik = 21,
    AT_Animation = 22,
    AT_SetType = 23,
    AT_SetPredmet = 24,
    AT_TopText = 25,
    AT_AmbientSound = 26,
    AT_Sound = 27,
    AT_Musik = 28,  // the music of a scene
    AT_VideoObj = 29,
    AT_MaxAnim = 30,
    AT_GamePanel = 31,
    AT_ParticleEffect = 32,
    AT_AnimationList = 33,
    AT_Page = 34,
    AT_MapLevel = 35,
    AT_Music = 36,  // the music of an episode, not the same as Musik
    AT_Morf = 37,
    AT_Sadanie_complex_kusok = 38,
    AT_AmbientSoundGroup = 39,
    AT_TruncateAlpha = 40,
    AT_FrameAnim = 41,
    AT_MoveSpline = 42,
    AT_GlobalAmbientSound = 43,
    AT_Hint = 44,
    AT_BackMainMenu = 45,
    AT_Struya = 46,        // a stream of water (STRUYA)
    AT_MolniiElektr = 47,  // electric discharges (MOLNII_ELEKTR)
};

// The tag of a condition element inside an if-branch.
enum EConditionVerb : int32_t {
    CV_Visible = 0,
    CV_Open = 1,
    CV_Delete = 2,
    CV_Exist = 3,
    CV_NoVisible = 4,
    CV_NoOpen = 5,
    CV_NoDelete = 6,
    CV_NoExist = 7,
    CV_CountRestKus = 8,
    CV_Cursor = 9,
    CV_Update = 10,
    CV_NoUpdate = 11,
    CV_RefQual = 12,
    CV_RefNoQual = 13,
};

// The Type attribute of a condition element.
enum EConditionType : int32_t {
    CT_ObjTri = 0,
    CT_Obj = 1,
    CT_Sadanie_simple = 2,
    CT_Sadanie_complex = 3,
    CT_BeginAction = 4,
    CT_Predmet = 5,
};

// The lookups behind CLogic's GetActionVerb and friends. The whole word must equal a
// keyword, with only A-Z folded to a-z and no trimming; anything else (null and the
// empty word included) gives kNoKeyword. They keep no state and log nothing.
struct CKeywordCodes {
    static int32_t GetActionVerb(const wchar_t* word);
    static int32_t GetActionType(const wchar_t* word);
    static int32_t GetConditionVerb(const wchar_t* word);
    static int32_t GetConditionType(const wchar_t* word);
};
