#pragma once
// The scratch folder moved to tests/support; this name stays for tests still using it.
#include "support/TempFolder.h"
