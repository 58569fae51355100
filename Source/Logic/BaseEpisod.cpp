// Neutral answers of every episode operation: nothing is done and nothing is found.
#include "Logic/BaseEpisod.h"

int CBaseEpisod::RunBackAction(const std::wstring& /*back*/, const std::wstring& /*region*/,
                               const std::wstring& /*name*/, int /*type*/,
                               const SActionCommand* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseEpisod::RunAction(const std::wstring& /*name*/, int /*type*/,
                           const SActionCommand* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseEpisod::ExecuteCommand(SActionCommand& /*command*/, int /*type*/, int /*firstRun*/) {
    return 0;
}

int CBaseEpisod::RunBranch(SActionBranch& /*branch*/, SAction& /*action*/,
                           const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                           const SActionCommand* /*pattern*/, int /*mask*/) {
    return 0;
}

bool CBaseEpisod::CheckCondition(const SActionCondition& /*condition*/, const SAction& /*action*/) {
    return false;
}

int CBaseEpisod::RunRefBranch(SActionBranch& /*branch*/, SAction& /*action*/,
                              const std::wstring& /*branchName*/, int& /*result*/, int /*type*/,
                              const SActionCommand* /*pattern*/, int /*mask*/) {
    return 0;
}

bool CBaseEpisod::CheckRefCondition(const SActionCondition& /*condition*/,
                                    const SAction& /*action*/) {
    return false;
}

int CBaseEpisod::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

int CBaseEpisod::QueryNothing(int /*value*/) {
    return 0;
}

void CBaseEpisod::UpdateDelayedCommands(float /*dt*/) {}

void CBaseEpisod::FlushDelayedCommands() {}

int CBaseEpisod::RunCurrentBackAction(const std::wstring& /*name*/, int /*type*/,
                                      const SActionCommand* /*pattern*/, int /*mask*/) {
    return 1;
}

int CBaseEpisod::RunBackActionE(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                const std::wstring& /*name*/, int /*type*/,
                                const SActionCommand* /*pattern*/, int /*mask*/) {
    return 0;
}

int CBaseEpisod::RunActionE(const std::wstring& /*name*/, int /*type*/,
                            const SActionCommand* /*pattern*/, int /*mask*/) {
    return 0;
}

bool CBaseEpisod::HasAction(const std::wstring& /*name*/) {
    return false;
}

void CBaseEpisod::OnComplexObjectActive(const std::wstring& /*name*/) {}

bool CBaseEpisod::IsObjUpdate(const std::wstring& /*back*/, const std::wstring& /*region*/,
                              const std::wstring& /*object*/) {
    return false;
}

bool CBaseEpisod::IsObjVisible(const std::wstring& /*back*/, const std::wstring& /*region*/,
                               const std::wstring& /*object*/) {
    return false;
}

bool CBaseEpisod::IsObjTriVisible(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                  const std::wstring& /*object*/) {
    return false;
}

bool CBaseEpisod::OnPickComplexPiece(const std::wstring& /*prefix*/, const std::wstring& /*name*/,
                                     int /*piece*/) {
    return false;
}
