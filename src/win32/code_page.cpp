#include "win32/code_page.h"

#include <windows.h>

#include <algorithm>

namespace voltarix {
namespace {

constexpr UINT kWindowsCodePage = 1252;
constexpr unsigned char kFirstOemLetter = 129;
constexpr unsigned char kLastOemLetter = 168;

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

std::wstring to_wide(std::string_view text) {
  const int length = static_cast<int>(text.size());
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length));
  return wide;
}

std::string to_utf8(std::string_view text) {
  const int length = static_cast<int>(text.size());
  std::wstring wide(text.size(), L'\0');
  MultiByteToWideChar(kWindowsCodePage, 0, text.data(), length, wide.data(), length);
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                      nullptr);
  return utf8;
}

std::wstring utf8_to_wide(std::string_view text) {
  const int length = static_cast<int>(text.size());
  std::wstring wide(text.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length));
  return wide;
}

std::string from_wide(std::wstring_view text) {
  const int length = static_cast<int>(text.size());
  std::string narrow(WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), length, narrow.data(), static_cast<int>(narrow.size()), nullptr,
                      nullptr);
  return narrow;
}

}  // namespace voltarix
