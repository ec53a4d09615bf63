// Text in a Windows code page (the ANSI code page, CP_ACP, unless told) to and
// from the UTF-8 the system's logic works in. Bytes that are not valid in the
// code page become replacement characters, never pass through unchanged.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace assistant::platform::win32 {

std::wstring widen(std::string_view bytes, UINT codePage);
std::string narrow(std::wstring_view text, UINT codePage);

inline std::string ansiToUtf8(std::string_view bytes, UINT codePage = CP_ACP) {
    return narrow(widen(bytes, codePage), CP_UTF8);
}
inline std::string utf8ToAnsi(std::string_view text, UINT codePage = CP_ACP) {
    return narrow(widen(text, CP_UTF8), codePage);
}

}  // namespace assistant::platform::win32
