/*
 * Resets one action command and compares it with a pattern under a bit mask that says which fields
 * count.
 */
#include "Player/SActionCommand.h"

// verb and type return to kNoKeyword, while the other fields become empty or 0.
void SActionCommand::Reset() {
    verb = kNoKeyword;
    type = kNoKeyword;
    par1.clear();
    par2.clear();
    par3.clear();
    par4.clear();
    key_tips.clear();
    par_i1 = par_i2 = par_i3 = par_i4 = 0;
    par_f1 = par_f2 = par_f3 = 0.0f;
    delay = time = time2 = 0.0f;
}

// Fields outside the mask may differ, so a mask of 0 matches any pattern. With MATCH_VERB |
// MATCH_PAR1 the verb and par1 must be equal and the rest is ignored. delay has no test here, so a
// difference there does not stop a match.
bool SActionCommand::Match(const SActionCommand& pattern, int32_t mask) const {
    // Fields in mask-bit order; the first difference ends the test.
    if ((mask & MATCH_VERB) && verb != pattern.verb)
        return false;
    if ((mask & MATCH_TYPE) && type != pattern.type)
        return false;
    if ((mask & MATCH_PAR1) && par1 != pattern.par1)
        return false;
    if ((mask & MATCH_PAR2) && par2 != pattern.par2)
        return false;
    if ((mask & MATCH_PAR3) && par3 != pattern.par3)
        return false;
    if ((mask & MATCH_PAR4) && par4 != pattern.par4)
        return false;
    if ((mask & MATCH_PAR_I1) && par_i1 != pattern.par_i1)
        return false;
    if ((mask & MATCH_PAR_I2) && par_i2 != pattern.par_i2)
        return false;
    if ((mask & MATCH_PAR_I3) && par_i3 != pattern.par_i3)
        return false;
    if ((mask & MATCH_PAR_I4) && par_i4 != pattern.par_i4)
        return false;
    // Floats are compared exactly, without a tolerance.
    if ((mask & MATCH_PAR_F1) && !(par_f1 == pattern.par_f1))
        return false;
    if ((mask & MATCH_PAR_F2) && !(par_f2 == pattern.par_f2))
        return false;
    if ((mask & MATCH_PAR_F3) && !(par_f3 == pattern.par_f3))
        return false;
    if ((mask & MATCH_TIME) && !(time == pattern.time))
        return false;
    if ((mask & MATCH_TIME2) && !(time2 == pattern.time2))
        return false;
    if ((mask & MATCH_KEY_TIPS) && key_tips != pattern.key_tips)
        return false;
    return true;
}
