/*
 * Checks the four keyword lookups, which turn a word of the XML into the code of its own table. A
 * word matches as a whole and without regard to ASCII letter case; a word not in the table gives
 * kNoKeyword. Most checks are rows of one table run by a single loop, and two separate tests cover
 * non-ASCII lookalikes and the numeric value of kNoKeyword.
 */
#include "Logic/KeywordCodes.h"

#include <gtest/gtest.h>

namespace {

using Lookup = int32_t (*)(const wchar_t*);

// The function pointer chooses the lookup; the table name serves the failure message alone.
struct SCase {
    const char* table;
    Lookup lookup;
    const wchar_t* word;
    int32_t code;
};

// Codes belong to one table: BeginAction is 6 as an action type but 4 as a condition type, and
// Exist is a condition verb but no action verb. Obj, ObjTri and Obj_ show that a prefix is no
// match. Codes written as numbers pin the values, so reordering an enum fails here.
const SCase kCases[] = {
    {"verb", CKeywordCodes::GetActionVerb, L"Run", AV_Run},
    {"verb", CKeywordCodes::GetActionVerb, L"START", AV_Run},
    {"verb", CKeywordCodes::GetActionVerb, L"pLaY", AV_Run},
    {"verb", CKeywordCodes::GetActionVerb, L"Visible", AV_Visible},
    {"verb", CKeywordCodes::GetActionVerb, L"Visible ", kNoKeyword},
    {"verb", CKeywordCodes::GetActionVerb, L" Visible", kNoKeyword},
    {"verb", CKeywordCodes::GetActionVerb, L"VisibleMask", AV_VisibleMask},
    {"verb", CKeywordCodes::GetActionVerb, L"Exist", kNoKeyword},
    {"verb", CKeywordCodes::GetActionVerb, L"Delete", AV_Delete},
    {"verb", CKeywordCodes::GetActionVerb, L"LoadTexture", AV_LoadTexture},
    {"verb", CKeywordCodes::GetActionVerb, L"", kNoKeyword},
    {"verb", CKeywordCodes::GetActionVerb, nullptr, kNoKeyword},
    {"type", CKeywordCodes::GetActionType, L"Musik", AT_Musik},
    {"type", CKeywordCodes::GetActionType, L"Music", AT_Music},
    {"type", CKeywordCodes::GetActionType, L"musik", 28},
    {"type", CKeywordCodes::GetActionType, L"MUSIC", 36},
    {"type", CKeywordCodes::GetActionType, L"FrameAnim", 41},
    {"type", CKeywordCodes::GetActionType, L"MoveSpline", 42},
    {"type", CKeywordCodes::GetActionType, L"TruncateAlpha", 40},
    {"type", CKeywordCodes::GetActionType, L"ObjTri", 0},
    {"type", CKeywordCodes::GetActionType, L"Obj", 1},
    {"type", CKeywordCodes::GetActionType, L"ActionE", 14},
    {"type", CKeywordCodes::GetActionType, L"Action", 13},
    {"type", CKeywordCodes::GetActionType, L"BeginAction", 6},
    {"type", CKeywordCodes::GetActionType, L"Predmet", 9},
    {"type", CKeywordCodes::GetActionType, L"Sadanie_complex_kusok", 38},
    {"type", CKeywordCodes::GetActionType, L"BackMainMenu", 45},
    {"type", CKeywordCodes::GetActionType, L"struya", AT_Struya},
    {"type", CKeywordCodes::GetActionType, L"MolniiElektr", AT_MolniiElektr},
    {"type", CKeywordCodes::GetActionType, L"", kNoKeyword},
    {"type", CKeywordCodes::GetActionType, L"Obj_", kNoKeyword},
    {"condition verb", CKeywordCodes::GetConditionVerb, L"Exist", CV_Exist},
    {"condition verb", CKeywordCodes::GetConditionVerb, L"Delete", 2},
    {"condition verb", CKeywordCodes::GetConditionVerb, L"refnoqual", 13},
    {"condition verb", CKeywordCodes::GetConditionVerb, L"Run", kNoKeyword},
    {"condition verb", CKeywordCodes::GetConditionVerb, L"", kNoKeyword},
    {"condition type", CKeywordCodes::GetConditionType, L"BeginAction", 4},
    {"condition type", CKeywordCodes::GetConditionType, L"Predmet", 5},
    {"condition type", CKeywordCodes::GetConditionType, L"Musik", kNoKeyword},
    {"condition type", CKeywordCodes::GetConditionType, L"", kNoKeyword},
};

TEST(KeywordCodes, Table) {
    for (const SCase& c : kCases) {
        // The message only tells a null word from a real one, so the null row is never streamed as
        // text.
        EXPECT_EQ(c.lookup(c.word), c.code) << c.table << " " << (c.word ? "word" : "null");
    }
}

TEST(KeywordCodes, OnlyAsciiLettersFold) {
    // "Vısıble" with dotless i, and a Cyrillic o in "Оpen": neither is a keyword.
    EXPECT_EQ(CKeywordCodes::GetActionVerb(L"V\u0131s\u0131ble"), kNoKeyword);
    EXPECT_EQ(CKeywordCodes::GetActionVerb(L"\u041Epen"), kNoKeyword);
}

TEST(KeywordCodes, NoKeywordIsTheHighByteValue) {
    // The lookups return a signed 32-bit code, in which this pattern is negative; the cast
    // compares the bits.
    EXPECT_EQ(static_cast<uint32_t>(kNoKeyword), 0xFF000000u);
}

}  // namespace
