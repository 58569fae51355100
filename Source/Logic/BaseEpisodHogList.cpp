// The lines of a hidden-object list: the task's pieces grouped by display name, each name
// on its own panel line while lines are free, the rest held back (objects off, pieces not
// findable) until a line empties. Rebuilt from the store at every call; what lasts is each
// piece's ToFind and Line.
#include <algorithm>
#include <cwchar>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"

namespace {

// "HK_" + task + "_" + the piece number in at least two digits.
std::wstring HogPieceKey(const std::wstring& task, int number) {
    wchar_t digits[16];
    // Task "t" with piece 3 gives "HK_t_03", and piece 120 gives "HK_t_120", since two digits are
    // a minimum.
    std::swprintf(digits, 16, L"_%.2d", number);
    return L"HK_" + task + digits;
}

// The pointer leads into the entry itself, so what GetHogList writes through it lasts beyond the
// call.
SKusokSaveInfo* FindPiece(SComplexSaveInfo& entry, int number) {
    for (SKusokSaveInfo& piece : entry.Kusoks)
        if (piece.Num == number)
            return &piece;
    return nullptr;
}

// Without a text the key serves as the name. Keys differ by piece number, so such pieces are not
// grouped with each other.
std::wstring DisplayName(const std::wstring& key) {
    if (Logic == nullptr)
        return key;
    const auto found = Logic->HogPredmets.find(key);
    if (found == Logic->HogPredmets.end() || found->second.Text.empty())
        return key;
    return found->second.Text;
}

void AddNumber(SHogListEntry& record, const SKusokSaveInfo& piece) {
    (piece.ToFind != 0 ? record.Active : record.Inactive).push_back(piece.Num);
}

}  // namespace

// The first pass groups the pieces into records and the second hands free lines to waiting
// records. Records are appended to what the caller passes in, and new line numbers count from that
// size. Returns 1 if the store has the task, otherwise 0.
int CBaseEpisod::GetHogList(std::vector<SHogListEntry>& lines, const std::wstring& name) {
    SComplexSaveInfo* entry = nullptr;
    const bool found = CurrentUser.LogicSaveInfo.FindComplex(L"hog", name, entry);
    if (found) {
        const int count = static_cast<int>(entry->Kusoks.size());
        for (int n = 1; n <= count; ++n) {
            SKusokSaveInfo* piece = FindPiece(*entry, n);
            // A gap in the numbering ends the list.
            if (piece == nullptr)
                break;
            const std::wstring key = HogPieceKey(name, n);
            const std::wstring text = DisplayName(key);
            auto same = std::find_if(lines.begin(), lines.end(),
                                     [&](const SHogListEntry& r) { return r.Text == text; });
            // A further piece of a known name adds its number alone; the record's line was settled
            // by the first piece.
            if (same != lines.end()) {
                AddNumber(*same, *piece);
                continue;
            }
            SHogListEntry record;
            record.Text = text;
            AddNumber(record, *piece);
            if (piece->Line == 0) {
                // A new name takes the line after the records so far. With HogListSize 2, the
                // third name gets 3, which is too high, so it goes back to 0 and waits with its
                // objects off.
                piece->Line = static_cast<int32_t>(lines.size()) + 1;
                if (piece->Line > HogListSize) {
                    piece->Line = 0;
                    if (CurrentBack != nullptr)
                        CurrentBack->SetObjUpdateAll(key, 0);
                }
            }
            record.Line = piece->Line;
            lines.push_back(std::move(record));
        }
        for (int line = 1; line <= HogListSize; ++line) {
            // A line is busy while a record on it has a piece left to find. Once its Active list
            // is empty, a waiting name may take it.
            const bool busy = std::any_of(lines.begin(), lines.end(), [&](const SHogListEntry& r) {
                return r.Line == line && !r.Active.empty();
            });
            if (busy)
                continue;
            // The first waiting record in list order goes first. Its new Line keeps it from being
            // picked again for the next free line.
            auto waiting = std::find_if(lines.begin(), lines.end(),
                                        [](const SHogListEntry& r) { return r.Line == 0; });
            if (waiting == lines.end())
                continue;
            waiting->Line = line;
            waiting->LineFade = -3.0f;
            // The held-back pieces become findable in the store, in the record and on the back
            // together, so the three agree.
            for (int32_t number : waiting->Inactive) {
                if (SKusokSaveInfo* piece = FindPiece(*entry, number)) {
                    piece->ToFind = 1;
                    piece->Line = line;
                }
                waiting->Active.push_back(number);
                if (CurrentBack != nullptr)
                    CurrentBack->SetObjUpdateAll(HogPieceKey(name, number), 1);
            }
            waiting->Inactive.clear();
        }
    }
    // This runs after free lines are handed out, so names that just got one keep their pieces
    // findable.
    ClearHiddenHogPieces(name, lines);
    return found ? 1 : 0;
}

// Pieces of names still without a line lose ToFind in the store, so the next GetHogList sorts them
// into Inactive. The list is a copy, and the caller's records stay as they were.
void CBaseEpisod::ClearHiddenHogPieces(const std::wstring& name, std::vector<SHogListEntry> lines) {
    // With no more names than panel lines, nothing is cleared.
    if (lines.empty() || HogListSize >= static_cast<int>(lines.size()))
        return;
    SComplexSaveInfo* entry = nullptr;
    if (!CurrentUser.LogicSaveInfo.FindComplex(L"hog", name, entry))
        return;
    for (const SHogListEntry& record : lines) {
        if (record.Line != 0)
            continue;
        for (int32_t number : record.Active) {
            for (SKusokSaveInfo& piece : entry->Kusoks) {
                if (piece.Num == number && piece.ToFind != 0) {
                    piece.ToFind = 0;
                    break;
                }
            }
        }
    }
}
