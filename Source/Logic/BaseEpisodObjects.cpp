// Object commands of the episode: each goes to the named back of the chapter, which acts
// on itself or on one of its close-up regions.
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"

namespace {

// Commands to a back that is not named, or not in this chapter, do nothing.
CBaseBack* NamedBack(CBaseEpisod& episod, const std::wstring& name) {
    // The empty name is turned away before the lookup, so FindBack is not asked for it. Null from
    // either branch is what the setters below test before they forward.
    return name.empty() ? nullptr : episod.FindBack(name);
}

}  // namespace

// The back is looked up again on each call, so no pointer is kept between commands. Region and
// object go on unchecked for the back to resolve, and the caller gets no sign of whether the back
// was found.
void CBaseEpisod::SetObjUpdate(const std::wstring& back, const std::wstring& region,
                               const std::wstring& object, int value) {
    if (CBaseBack* found = NamedBack(*this, back))
        found->SetObjUpdateInRegion(region, object, value);
}

void CBaseEpisod::SetObjRender2D(const std::wstring& back, const std::wstring& region,
                                 const std::wstring& object, int value) {
    if (CBaseBack* found = NamedBack(*this, back))
        found->SetObjRender2DInRegion(region, object, value);
}

void CBaseEpisod::SetObjTopRender(const std::wstring& back, const std::wstring& region,
                                  const std::wstring& object, int value) {
    if (CBaseBack* found = NamedBack(*this, back))
        found->SetObjTopRenderInRegion(region, object, value);
}

// alphaKeyword and reset pass through unchanged; their meaning is settled by the back, not here.
void CBaseEpisod::SetObjVisible(const std::wstring& back, const std::wstring& region,
                                const std::wstring& object, int value,
                                const std::wstring& alphaKeyword, int reset) {
    if (CBaseBack* found = NamedBack(*this, back))
        found->SetObjVisibleInRegion(region, object, value, alphaKeyword, reset);
}

void CBaseEpisod::SetObjTriVisible(const std::wstring& back, const std::wstring& region,
                                   const std::wstring& object, int value) {
    if (CBaseBack* found = NamedBack(*this, back))
        found->SetObjTriVisibleInRegion(region, object, value);
}

// first and last travel with the mask as given. Their order and range are not checked here, so
// they must already suit SetObjVisibleMaskInRegion.
void CBaseEpisod::SetObjVisibleMask(const std::wstring& back, const std::wstring& region,
                                    const std::wstring& mask, int value,
                                    const std::wstring& alphaKeyword, int reset, int first,
                                    int last) {
    if (CBaseBack* found = NamedBack(*this, back))
        found->SetObjVisibleMaskInRegion(region, mask, value, alphaKeyword, reset, first, last);
}

// Takes the same mask and bounds as SetObjVisibleMask but no alphaKeyword or reset, so the two
// calls cannot be swapped by name alone.
void CBaseEpisod::SetObjTriVisibleMask(const std::wstring& back, const std::wstring& region,
                                       const std::wstring& mask, int value, int first, int last) {
    if (CBaseBack* found = NamedBack(*this, back))
        found->SetObjTriVisibleMaskInRegion(region, mask, value, first, last);
}
