#pragma once

#include <string>
#include <string_view>

namespace voltarix {

/// True when a byte lies in 129..168, where the OEM code pages keep their accented letters.
bool ISOEM(std::string_view text);

/// Converts from the OEM code page to the Windows one. The length does not change; zero bytes are kept.
std::string OEMTOANSI(std::string_view text);

/// `text` in the Windows code page: converted as a whole when ISOEM, else as it is.
std::string to_windows_text(std::string_view text);

/// `text` for a call of Windows that has no "A" form, converted as those that have one would.
std::wstring to_wide(std::string_view text);

/// Converts from the Windows code page to UTF-8.
std::string to_utf8(std::string_view text);

/// Converts UTF-8 as the "W" calls of Windows read it: a broken sequence becomes U+FFFD.
std::wstring utf8_to_wide(std::string_view text);

/// Converts to the Windows code page as the "A" calls of Windows do, with its closest letter or "?" for a
/// character that it lacks.
std::string from_wide(std::wstring_view text);

}  // namespace voltarix
