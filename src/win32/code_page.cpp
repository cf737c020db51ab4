/*
 * Converts text between the OEM, Windows, UTF-16 and UTF-8 encodings. All but the OEM conversion
 * go through widen() and narrow(), which pass lengths, so zero bytes count as text.
 */
#include "win32/code_page.h"

#include <windows.h>

#include <algorithm>

namespace voltarix {
namespace {

// Fixed for to_utf8(), whereas to_wide() and from_wide() follow the code page of the system.
constexpr UINT kWindowsCodePage = 1252;
constexpr unsigned char kFirstOemLetter = 129;
constexpr unsigned char kLastOemLetter = 168;

/// A text of `code_page` in UTF-16; no character takes more than one UTF-16 unit per byte.
std::wstring widen(std::string_view text, UINT code_page) {
  const int length = static_cast<int>(text.size());
  std::wstring wide(text.size(), L'\0');
  // Cuts the buffer to the units written: two UTF-8 bytes for one accented letter leave one. Empty
  // text yields 0 and stays empty.
  wide.resize(MultiByteToWideChar(code_page, 0, text.data(), length, wide.data(), length));
  return wide;
}

std::string narrow(std::wstring_view text, UINT code_page) {
  const int length = static_cast<int>(text.size());
  // The first call only measures, as one unit may need several bytes: the euro sign takes three in
  // UTF-8.
  std::string narrowed(WideCharToMultiByte(code_page, 0, text.data(), length, nullptr, 0, nullptr, nullptr),
                       '\0');
  WideCharToMultiByte(code_page, 0, text.data(), length, narrowed.data(), static_cast<int>(narrowed.size()),
                      nullptr, nullptr);
  return narrowed;
}

}  // namespace

bool ISOEM(std::string_view text) {
  return std::ranges::any_of(
      text, [](unsigned char byte) { return byte >= kFirstOemLetter && byte <= kLastOemLetter; });
}

std::string OEMTOANSI(std::string_view text) {
  std::string converted(text);
  OemToCharBuffA(converted.data(), converted.data(), static_cast<DWORD>(converted.size()));
  return converted;
}

std::string to_windows_text(std::string_view text) {
  return ISOEM(text) ? OEMTOANSI(text) : std::string(text);
}

std::wstring to_wide(std::string_view text) { return widen(text, CP_ACP); }

std::string to_utf8(std::string_view text) { return narrow(widen(text, kWindowsCodePage), CP_UTF8); }

std::wstring utf8_to_wide(std::string_view text) { return widen(text, CP_UTF8); }

std::string from_wide(std::wstring_view text) { return narrow(text, CP_ACP); }

}  // namespace voltarix
