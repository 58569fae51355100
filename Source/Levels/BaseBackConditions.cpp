// The conditions of an action's branches, tested against the scene, the episode's task
// states and the player's inventory. A pair the table does not know holds; a test that
// needs the episode fails without one, negated or not.
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"

namespace {

// Which object test a Visible/Update condition asks.
enum class EObjectTest { TriVisible, Visible, Update };

}  // namespace

// Compares the running action's own Ref with par_i1 and reads nothing from the scene, episode or
// inventory. A verb other than these two answers 0, the opposite of the fallback in
// CheckCondition, so pass only the two Ref verbs here.
int CBaseBack::CheckRefCondition(const SActionCondition& condition, const SAction& action) {
    if (condition.verb == CV_RefQual)
        return action.Ref == condition.par_i1 ? 1 : 0;
    if (condition.verb == CV_RefNoQual)
        return action.Ref != condition.par_i1 ? 1 : 0;
    return 0;
}

// Returns 1 when the condition holds and 0 when it does not. The verb picks the case, the type
// picks the kind of thing asked about, and the meaning of par1 to par3 follows from both. A verb
// or type added without a case here falls through to 1 and lets its condition pass instead of
// blocking it.
int CBaseBack::CheckCondition(const SActionCondition& condition, const SAction& action) {
    const std::wstring& par1 = condition.par1;
    const std::wstring& par2 = condition.par2;
    const std::wstring& par3 = condition.par3;
    CBaseEpisod* const episod = mEpisod;

    // Another scene (par2), a region of this level (par3), or this scene.
    const auto objectTest = [&](EObjectTest test) -> bool {
        // par2 wins over par3: with both set the episode gets scene and region together, and this
        // level's own regions are not consulted. The false for a missing episode looks the same as
        // a real "not visible", so a caller that negates has to check for the episode first.
        if (!par2.empty()) {
            if (episod == nullptr)
                return false;
            switch (test) {
                case EObjectTest::TriVisible:
                    return episod->IsObjTriVisible(par2, par3, par1);
                case EObjectTest::Visible:
                    return episod->IsObjVisible(par2, par3, par1);
                case EObjectTest::Update:
                    return episod->IsObjUpdate(par2, par3, par1);
            }
        }
        if (!par3.empty()) {
            switch (test) {
                case EObjectTest::TriVisible:
                    return IsObjTriVisibleInRegion(par3, par1);
                case EObjectTest::Visible:
                    return IsObjVisibleInRegion(par3, par1);
                case EObjectTest::Update:
                    return IsObjUpdateInRegion(par3, par1);
            }
        }
        // With par2 and par3 empty the question is about this scene's own object, and no episode
        // is needed.
        switch (test) {
            case EObjectTest::TriVisible:
                return IsObjTriVisible(par1);
            case EObjectTest::Visible:
                return IsObjVisible(par1);
            case EObjectTest::Update:
                return IsObjUpdate(par1);
        }
        return false;
    };
    // holds: the positive test; negated verbs invert it unless the episode was missing.
    const auto answer = [](bool holds, bool negate) { return (holds != negate) ? 1 : 0; };
    // Takes the episode's test as a member pointer so that simple and complex tasks share one null
    // check. That check returns before answer is reached: CV_NoOpen without an episode gives 0,
    // not the 1 that inverting a false would give.
    const auto taskTest = [&](bool (CBaseEpisod::*test)(const std::wstring&, const std::wstring&),
                              bool negate) {
        if (episod == nullptr)
            return 0;
        return answer((episod->*test)(par1, par2), negate);
    };

    switch (condition.verb) {
        case CV_Visible:
        case CV_NoVisible: {
            // Both verbs share one path. For CV_NoVisible and a visible object, holds and negate
            // are both true, so answer gives 0; for a hidden object they differ and it gives 1.
            const bool negate = condition.verb == CV_NoVisible;
            switch (condition.type) {
                case CT_ObjTri:
                case CT_Obj:
                    // Without this guard objectTest would return false and CV_NoVisible would turn
                    // it into 1.
                    if (!par2.empty() && episod == nullptr)
                        return 0;
                    return answer(objectTest(condition.type == CT_ObjTri ? EObjectTest::TriVisible
                                                                         : EObjectTest::Visible),
                                  negate);
                case CT_Sadanie_simple:
                    return taskTest(&CBaseEpisod::IsSimpleObjectVisible, negate);
                case CT_Sadanie_complex:
                    return taskTest(&CBaseEpisod::IsComplexObjectVisible, negate);
                default:
                    return 1;
            }
        }
        case CV_Open:
        case CV_NoOpen: {
            const bool negate = condition.verb == CV_NoOpen;
            if (condition.type == CT_Sadanie_simple)
                return taskTest(&CBaseEpisod::IsSimpleObjectOpen, negate);
            if (condition.type == CT_Sadanie_complex)
                return taskTest(&CBaseEpisod::IsComplexObjectOpen, negate);
            return 1;
        }
        case CV_Delete:
        case CV_NoDelete: {
            const bool negate = condition.verb == CV_NoDelete;
            if (condition.type == CT_Sadanie_simple)
                return taskTest(&CBaseEpisod::IsSimpleObjectDeleted, negate);
            if (condition.type == CT_Sadanie_complex)
                return taskTest(&CBaseEpisod::IsComplexObjectDeleted, negate);
            return 1;
        }
        case CV_Exist:
        case CV_NoExist:
            if (condition.type != CT_Predmet)
                return 1;
            return answer(CurrentUser.HasInventoryItem(par1), condition.verb == CV_NoExist);
        case CV_CountRestKus:
            if (condition.type != CT_Sadanie_complex)
                return 1;
            if (episod == nullptr)
                return 0;
            return episod->CheckComplexRestCount(par1, par2, condition.par_i1) ? 1 : 0;
        case CV_Cursor:
            // The cursor item is the game panel's; without a panel the condition holds.
            return 1;
        case CV_Update:
        case CV_NoUpdate:
            // Only CT_Obj is tested; a CT_ObjTri condition with these verbs holds whatever the
            // object does.
            if (condition.type != CT_Obj)
                return 1;
            if (!par2.empty() && episod == nullptr)
                return 0;
            return answer(objectTest(EObjectTest::Update), condition.verb == CV_NoUpdate);
        case CV_RefQual:
        case CV_RefNoQual:
            // The one case that reads the action itself rather than the world around it.
            return CheckRefCondition(condition, action);
        default:
            return 1;
    }
}
