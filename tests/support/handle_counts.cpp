#include "tests/support/handle_counts.h"

#include <windows.h>

namespace voltarix::test {
namespace {

constexpr UINT_PTR kLastGdiIndex = 0xFFFF;

BOOL CALLBACK count_window(HWND /*window*/, LPARAM total) {
  ++*reinterpret_cast<int*>(total);
  return TRUE;
}

BOOL CALLBACK count_with_children(HWND window, LPARAM total) {
  EnumChildWindows(window, count_window, total);
  return count_window(window, total);
}

}  // namespace

// GetGuiResources always answers 0 under Wine, so the handles are counted one by one.
HandleCounts handle_counts() {
  HandleCounts counts;
  for (UINT_PTR index = 1; index <= kLastGdiIndex; ++index) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) ++counts.gdi_objects;
  }
  EnumThreadWindows(GetCurrentThreadId(), count_with_children, reinterpret_cast<LPARAM>(&counts.windows));
  return counts;
}

std::ostream& operator<<(std::ostream& out, const HandleCounts& counts) {
  return out << counts.gdi_objects << " GDI objects and " << counts.windows << " windows";
}

}  // namespace voltarix::test
