/*
 * Forwards a loading step to an installed handler; with none set, it returns 1.
 */
#include "LoadingStep.h"

namespace {

std::function<int()>& Handler() {
    static std::function<int()> handler;
    return handler;
}

}  // namespace

int LoadingStep() {
    return Handler() ? Handler()() : 1;
}

void SetLoadingStepHandler(std::function<int()> handler) {
    Handler() = std::move(handler);
}
