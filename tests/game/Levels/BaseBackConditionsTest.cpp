// The conditions of an action's branches, one row per verb and type.
#include <gtest/gtest.h>

#include "ActionTestScene.h"

namespace {

using action_test::ActionSceneTest;

// Builds one small scene and asks it about many action conditions, checking both the 0 or 1 answer
// and the query, if any, that reached the episode. SetUp fills the level, the inventory and the
// action's count; each table row then becomes an SActionCondition, the episode is attached or
// detached, and CheckCondition is called. A second test sends conditions through
// CheckRefCondition, which answers 0 for verbs that CheckCondition lets pass. The rows of a table
// share one level, one episode and one action, so the loop must set whatever a row depends on
// before it asks.
class BaseBackConditions : public ActionSceneTest {
protected:
    void SetUp() override {
        level.AddObject(L"obj");
        // The returned index addresses the new record in GetRenderObjects. The name goes in the
        // second argument here, and the CT_ObjTri rows look for "tri".
        const int tri = level.AddObject(L"", L"tri");
        level.GetRenderObjects()[tri].Clickable = 1;
        // Inventory names are matched by exact case: "key" exists, while the row with "Key"
        // expects 0.
        CurrentUser.SetInventoryItem(L"key", 1);
        // The count rows compare par_i1 with this 2: CV_RefQual gives 1 for 2 and 0 for 3, and
        // CV_RefNoQual gives the reverse.
        action.Ref = 2;
    }
    SAction action;
};

constexpr int kNone = kNoKeyword;

TEST_F(BaseBackConditions, ConditionTable) {
    // A negated verb is not always the inverse of its plain one. For "tri" in Back_Other,
    // CV_NoVisible expects 1 when the episode answers false, but 0 when there is no episode to
    // ask. So an implementation that merely flips the result of the plain verb fails these rows.
    const struct {
        int verb, type;
        const wchar_t *par1, *par2, *par3;
        int par_i1;
        // The answer is used only when an episode is attached and asked. The row with verb 99
        // attaches one, yet expects 1 with no query made.
        bool withEpisod, episodAnswer;
        int expected;
        // For objects the recorded text runs scene, region, name, which is par2, par3, par1: a row
        // with "tri", "Back_Other", "r" expects IsObjTriVisible(Back_Other, r, tri). Task queries
        // keep the order par1, par2.
        const wchar_t* episodCall;  // the episode query asked, or null
    } cases[] = {
        // Objects of this scene, of one of its regions, of another scene.
        {CV_Visible, CT_ObjTri, L"tri", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoVisible, CT_ObjTri, L"tri", L"", L"", 0, false, false, 0, nullptr},
        {CV_Visible, CT_ObjTri, L"tri", L"", L"cellar", 0, false, false, 0, nullptr},
        {CV_NoVisible, CT_ObjTri, L"tri", L"", L"cellar", 0, false, false, 1, nullptr},
        {CV_Visible, CT_ObjTri, L"tri", L"Back_Other", L"r", 0, true, false, 0,
         L"IsObjTriVisible(Back_Other, r, tri)"},
        {CV_NoVisible, CT_ObjTri, L"tri", L"Back_Other", L"", 0, true, false, 1,
         L"IsObjTriVisible(Back_Other, , tri)"},
        {CV_NoVisible, CT_ObjTri, L"tri", L"Back_Other", L"", 0, false, false, 0, nullptr},
        {CV_Visible, CT_Obj, L"obj", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoVisible, CT_Obj, L"ghost", L"", L"", 0, false, false, 1, nullptr},
        {CV_Visible, CT_Obj, L"obj", L"Back_Other", L"", 0, true, true, 1,
         L"IsObjVisible(Back_Other, , obj)"},
        {CV_Update, CT_Obj, L"obj", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoUpdate, CT_Obj, L"obj", L"", L"", 0, false, false, 0, nullptr},
        {CV_NoUpdate, CT_Obj, L"obj", L"Back_Other", L"", 0, true, true, 0,
         L"IsObjUpdate(Back_Other, , obj)"},
        {CV_NoUpdate, CT_Obj, L"obj", L"Back_Other", L"", 0, false, false, 0, nullptr},
        {CV_NoUpdate, CT_ObjTri, L"obj", L"", L"", 0, false, false, 1, nullptr},
        // Task states: the episode's answers; false without an episode, negated or not.
        {CV_Visible, CT_Sadanie_simple, L"find", L"key", L"", 0, true, true, 1,
         L"IsSimpleObjectVisible(find, key)"},
        {CV_NoVisible, CT_Sadanie_simple, L"find", L"key", L"", 0, true, true, 0,
         L"IsSimpleObjectVisible(find, key)"},
        {CV_NoVisible, CT_Sadanie_simple, L"find", L"key", L"", 0, false, false, 0, nullptr},
        {CV_Visible, CT_Sadanie_complex, L"hog", L"list", L"", 0, true, false, 0,
         L"IsComplexObjectVisible(hog, list)"},
        {CV_Open, CT_Sadanie_simple, L"push", L"door", L"", 0, true, true, 1,
         L"IsSimpleObjectOpen(push, door)"},
        {CV_NoOpen, CT_Sadanie_complex, L"hog", L"list", L"", 0, true, false, 1,
         L"IsComplexObjectOpen(hog, list)"},
        {CV_Open, CT_Sadanie_simple, L"push", L"door", L"", 0, false, false, 0, nullptr},
        {CV_Delete, CT_Sadanie_simple, L"find", L"key", L"", 0, true, true, 1,
         L"IsSimpleObjectDeleted(find, key)"},
        {CV_NoDelete, CT_Sadanie_complex, L"hog", L"list", L"", 0, true, true, 0,
         L"IsComplexObjectDeleted(hog, list)"},
        {CV_NoDelete, CT_Sadanie_complex, L"hog", L"list", L"", 0, false, false, 0, nullptr},
        {CV_CountRestKus, CT_Sadanie_complex, L"hog", L"list", L"", 3, true, true, 1,
         L"CheckComplexRestCount(hog, list, 3)"},
        {CV_CountRestKus, CT_Sadanie_complex, L"hog", L"list", L"", 3, false, false, 0, nullptr},
        {CV_CountRestKus, CT_Sadanie_simple, L"hog", L"list", L"", 3, false, false, 1, nullptr},
        // Verbs with types they do not know hold, negated too.
        {CV_Visible, CT_Predmet, L"key", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoVisible, CT_Predmet, L"key", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoOpen, CT_Obj, L"obj", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoDelete, CT_ObjTri, L"obj", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoExist, CT_Obj, L"key", L"", L"", 0, false, false, 1, nullptr},
        {CV_NoVisible, kNone, L"obj", L"", L"", 0, false, false, 1, nullptr},
        // The inventory.
        {CV_Exist, CT_Predmet, L"key", L"", L"", 0, false, false, 1, nullptr},
        {CV_Exist, CT_Predmet, L"Key", L"", L"", 0, false, false, 0, nullptr},
        {CV_NoExist, CT_Predmet, L"key", L"", L"", 0, false, false, 0, nullptr},
        {CV_NoExist, CT_Predmet, L"map", L"", L"", 0, false, false, 1, nullptr},
        // No game panel: the cursor condition holds.
        {CV_Cursor, CT_Predmet, L"key", L"", L"", 0, false, false, 1, nullptr},
        // The action's count, whatever the type.
        {CV_RefQual, kNone, L"", L"", L"", 2, false, false, 1, nullptr},
        {CV_RefQual, CT_Predmet, L"", L"", L"", 3, false, false, 0, nullptr},
        {CV_RefNoQual, kNone, L"", L"", L"", 3, false, false, 1, nullptr},
        {CV_RefNoQual, kNone, L"", L"", L"", 2, false, false, 0, nullptr},
        // Verbs nobody knows hold.
        {kNone, CT_Obj, L"ghost", L"", L"", 0, false, false, 1, nullptr},
        {99, CT_Sadanie_simple, L"ghost", L"", L"", 0, true, false, 1, nullptr},
    };
    for (const auto& c : cases) {
        // A new condition for each row keeps fields of the previous row from leaking into this
        // one.
        SActionCondition condition;
        condition.verb = c.verb;
        condition.type = c.type;
        condition.par1 = c.par1;
        condition.par2 = c.par2;
        condition.par3 = c.par3;
        condition.par_i1 = c.par_i1;
        // Null detaches the episode that an earlier row may have left on the level.
        level.SetEpisodForTest(c.withEpisod ? &episod : nullptr);
        episod.answer = c.episodAnswer;
        // The calls are compared as a whole list below, so an entry left from the previous row
        // would fail this one.
        episod.calls.clear();
        // The label narrows par1 character by character, which works because the table's names are
        // plain ASCII; par1 must not be null, since wcslen reads it.
        const std::string row = std::to_string(c.verb) + "/" + std::to_string(c.type) + " " +
                                std::string(c.par1, c.par1 + wcslen(c.par1)) +
                                (c.withEpisod ? " with episode" : "");
        EXPECT_EQ(level.CheckCondition(condition, action), c.expected) << row;
        // Exactly one query is expected, so asking twice fails too. A null entry demands that the
        // episode was not asked at all, even if one is attached.
        if (c.episodCall != nullptr)
            EXPECT_EQ(episod.calls, std::vector<std::wstring>{c.episodCall}) << row;
        else
            EXPECT_TRUE(episod.calls.empty()) << row;
    }
}

// The last three rows hold in CheckCondition with the same type and name: the key exists, there is
// no panel for the cursor, and an unknown verb passes. Here they expect 0, so the two methods
// treat verbs outside the count in opposite ways.
TEST_F(BaseBackConditions, CountedModeKnowsOnlyRefConditions) {
    const struct {
        int verb;
        int par_i1;
        int expected;
    } cases[] = {
        {CV_RefQual, 2, 1}, {CV_RefQual, 1, 0}, {CV_RefNoQual, 1, 1}, {CV_RefNoQual, 2, 0},
        {CV_Exist, 0, 0},   {CV_Cursor, 0, 0},  {kNoKeyword, 0, 0},
    };
    for (const auto& c : cases) {
        SActionCondition condition;
        condition.verb = c.verb;
        condition.type = CT_Predmet;
        condition.par1 = L"key";
        condition.par_i1 = c.par_i1;
        // With Ref at 2, a par_i1 of 1 fails CV_RefQual and satisfies CV_RefNoQual.
        EXPECT_EQ(level.CheckRefCondition(condition, action), c.expected) << c.verb;
    }
}

}  // namespace
