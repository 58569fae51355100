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

void CBaseEpisod::SetObjUpdate(const std::wstring& /*back*/, const std::wstring& /*region*/,
                               const std::wstring& /*object*/, int /*value*/) {}

void CBaseEpisod::SetObjRender2D(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                 const std::wstring& /*object*/, int /*value*/) {}

void CBaseEpisod::SetObjTopRender(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                  const std::wstring& /*object*/, int /*value*/) {}

void CBaseEpisod::SetObjVisible(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                const std::wstring& /*object*/, int /*value*/,
                                const std::wstring& /*alphaKeyword*/, int /*reset*/) {}

void CBaseEpisod::SetObjTriVisible(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                   const std::wstring& /*object*/, int /*value*/) {}

void CBaseEpisod::SetObjVisibleMask(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                    const std::wstring& /*mask*/, int /*value*/,
                                    const std::wstring& /*alphaKeyword*/, int /*reset*/,
                                    int /*first*/, int /*last*/) {}

void CBaseEpisod::SetObjTriVisibleMask(const std::wstring& /*back*/, const std::wstring& /*region*/,
                                       const std::wstring& /*mask*/, int /*value*/, int /*first*/,
                                       int /*last*/) {}

void CBaseEpisod::SetSimpleObjectVisible(const std::wstring& /*prefix*/,
                                         const std::wstring& /*name*/, int /*value*/,
                                         const std::wstring& /*alphaKeyword*/, int /*reset*/) {}

void CBaseEpisod::SetComplexObjectVisible(const std::wstring& /*prefix*/,
                                          const std::wstring& /*name*/, int /*value*/,
                                          const std::wstring& /*alphaKeyword*/, int /*reset*/) {}

void CBaseEpisod::AddSimpleObject(const std::wstring& /*prefix*/, const std::wstring& /*name*/,
                                  const std::wstring& /*textKey*/, const std::wstring& /*target*/,
                                  int /*alwaysPick*/) {}

void CBaseEpisod::AddComplexObject(const std::wstring& /*prefix*/, const std::wstring& /*name*/,
                                   const std::wstring& /*textKey*/, const std::wstring& /*target*/,
                                   int /*alwaysPick*/) {}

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

bool CBaseEpisod::SetComplexPieceFound(const std::wstring& /*prefix*/, const std::wstring& /*name*/,
                                       int /*piece*/, qmxgame::CBaseObject* /*object*/) {
    return false;
}

bool CBaseEpisod::OnPickComplexPiece(const std::wstring& /*prefix*/, const std::wstring& /*name*/,
                                     int /*piece*/) {
    return false;
}

void CBaseEpisod::AddPredmet(const std::wstring& /*item*/, const std::wstring& /*target*/) {}

void CBaseEpisod::SavePredmet(const std::wstring& /*item*/) {}

int CBaseEpisod::OnItemUsed(const std::wstring& /*item*/) {
    return 0;
}

bool CBaseEpisod::HasPanelActionFor(const std::wstring& /*item*/, std::wstring& /*partner*/) {
    return false;
}

bool CBaseEpisod::HasPanelAction(const std::wstring& /*item*/) {
    return false;
}

bool CBaseEpisod::IsReplacePredmet(const std::wstring& /*item*/) {
    return false;
}
