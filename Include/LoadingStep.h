#pragma once
// The loading step long loaders take between pieces of work. 1: go on; 0: the player
// closed the window during start-up and the loader must return failure at once.
#include <functional>

int LoadingStep();
// The application puts its loading screen behind the step; an empty handler answers 1.
void SetLoadingStepHandler(std::function<int()> handler);
