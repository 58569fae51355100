#pragma once
// The field kinds of the profile file and the records embedded in it, on top of the
// engine's binary streams: fixed UTF-16LE text fields and signed list counts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qmxcore/BinaryStream.h"
#include "qmxcore/SmallWString.h"

// Widths of the fixed text fields, in bytes (a field holds bytes / 2 - 1 characters).
constexpr size_t kNameFieldBytes = 100;
constexpr size_t kShortFieldBytes = 60;
constexpr size_t kItemFieldBytes = 80;
constexpr size_t kUserNameFieldBytes = 520;

// A text too long for its field is cut so its 0 unit fits, and the cut is logged.
void WriteTextField(qmxcore::CBinaryWriter& out, std::wstring_view text, size_t bytes);
// The text up to the field's first 0 unit; a field without one fails the read.
bool ReadTextField(qmxcore::CBinaryReader& in, std::wstring& text, size_t bytes);
bool ReadTextField(qmxcore::CBinaryReader& in, qmxcore::CSmallWString& text, size_t bytes);

void WriteListCount(qmxcore::CBinaryWriter& out, size_t count);
// A signed count, 0 or less meaning none. A count that cannot fit in the bytes left fails
// at once; callers read entry by entry and never reserve by it.
bool ReadListCount(qmxcore::CBinaryReader& in, int32_t& count);
// The room a list read may take before its entries: `count`, but no more entries of
// `entryBytes` each than the bytes left can hold, so a hostile count allocates nothing.
size_t ListRoom(const qmxcore::CBinaryReader& in, int32_t count, size_t entryBytes);

// True when the text fits a field of `bytes` bytes with its 0 unit.
bool FitsTextField(const std::wstring& text, size_t bytes);
// The longest head of the text that fits; logs when it had to cut.
std::wstring CutToTextField(const std::wstring& text, size_t bytes);
