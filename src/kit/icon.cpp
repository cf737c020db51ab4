#include "kit/icon.h"

#include "win32/handles.h"

namespace voltarix {

// Windows keeps the icons of resources, and its own, for the life of the process: only a file's is released.

TIcon::TIcon(const std::string& resource) : hIcon(LoadIconA(GetModuleHandleA(nullptr), resource.c_str())) {}

TIcon TIcon::from_file(const std::string& file) {
  Owned<HICON, DestroyIcon> loaded(static_cast<HICON>(
      LoadImageA(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
  TIcon icon;
  icon.hIcon = loaded.get();
  icon.share_ = std::move(loaded);
  return icon;
}

TIcon TIcon::from_system(LPCSTR id) {
  TIcon icon;
  icon.hIcon = LoadIconA(nullptr, id);
  return icon;
}

}  // namespace voltarix
