#pragma once
// Counters whose total the demo's layout names: a label's loaded text such as "%i/3" is the
// pattern its number is put into.
#include <string>

// The pattern when it holds one "%i" and no other '%', else the fallback; checked once at
// load, so that a modder's label text never reaches a printf.
std::wstring CountPattern(const std::wstring& loaded, const wchar_t* fallback);
// The pattern with its "%i" replaced by the value.
std::wstring FillCount(const std::wstring& pattern, int value);
