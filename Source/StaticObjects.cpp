#include "StaticObjects.h"

// One translation unit, so the construction order is the order written here.
CConfigApp ConfigApp;
