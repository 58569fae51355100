#pragma once
// printf-style formatting of the game's wide format strings. As in the game's own
// formats, "%s" takes a wide string and "%c" a wide character; numbers use the C locale.
#include <cstdarg>
#include <string>
#include <type_traits>

namespace qmxcore {

std::wstring FormatWideV(const wchar_t* format, va_list args);
std::wstring FormatWideC(const wchar_t* format, ...);

namespace detail {
inline const wchar_t* FormatArg(const std::wstring& text) {
    return text.c_str();
}
template <class T>
T FormatArg(T value) {
    static_assert(std::is_trivially_copyable_v<T>, "pass wide strings or plain values");
    return value;
}
}  // namespace detail

template <class... Args>
std::wstring FormatWide(const wchar_t* format, const Args&... args) {
    return FormatWideC(format, detail::FormatArg(args)...);
}

}  // namespace qmxcore
