#include "Logic/Logic.h"

CLogic::CLogic() = default;

CLogic::~CLogic() {
    ClearEpisodData();
}

bool CLogic::LoadingStep() {
    return true;  // replaced by the loading screen's step when it lands
}
