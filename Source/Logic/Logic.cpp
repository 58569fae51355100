#include "Logic/Logic.h"

CLogic::CLogic() = default;

CLogic::~CLogic() {
    ClearEpisodData();
}
