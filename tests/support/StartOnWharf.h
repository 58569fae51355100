#pragma once
// The demo chapter begun with its first scenes behind the player: the chapter's start (its
// "a_init") and then the office's street door onto the wharf, as a store placed on the wharf.
// The tests of the wharf and of the places off it start here; only the walks through the first
// scenes start where a new player does.
#include "Levels/ActionRunType.h"
#include "Logic/BaseEpisod.h"

namespace testing_support {

inline bool StartOnWharf(CBaseEpisod& episod) {
    if (!episod.Init())
        return false;
    episod.RunAction(L"a_walk_out_to_wharf", RUN_NORMAL, nullptr, -1);
    return true;
}

}  // namespace testing_support
