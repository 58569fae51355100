/*
 * Defines the story's shared pointers, both null until set elsewhere.
 */
#include "Logic/StoryLists.h"

CLogic* Logic = nullptr;
CBaseRolik* LevelRolik = nullptr;
