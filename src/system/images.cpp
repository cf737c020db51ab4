#include "system/images.h"

#include <bit>
#include <memory>
#include <string>

#include "kit/bitmaps.h"
#include "runtime/file_names.h"
#include "win32/code_page.h"
#include "win32/files.h"

namespace voltarix {
namespace {

/// The loaded library and the entries that we use.
class FreeImage {
 public:
  /// An image in the library's memory; null for none.
  using Image = std::unique_ptr<void, void(WINAPI*)(void*)>;

  /// Nothing when the library is missing or lacks an entry.
  static std::optional<FreeImage> Open() {
    FreeImage library;
    library.module_.reset(LoadModule());
    if (!library.module_ || !library.BindEntries()) return std::nullopt;
    return library;
  }

  Image Load(const std::string& file) const {
    const int format = get_file_type_(file.c_str(), 0);
    return Own(format == kUnknownFormat ? nullptr : load_(format, file.c_str(), kDefaultFlags));
  }

  Image ConvertTo24Bits(const Image& image) const { return Own(convert_to_24_bits_(image.get())); }

  bool Save(const Image& image, int format, const std::string& file) const {
    return save_(format, image.get(), file.c_str(), kDefaultFlags) != FALSE;
  }

  OwnedBitmap ToBitmap(const Image& image) const {
    const BITMAPINFOHEADER* header = get_info_header_(image.get());
    if (header == nullptr || header->biBitCount > kDeepestBitmap) return nullptr;
    // A 16-bit grey level has the same header as a 16-bit colour, for which Windows would take it.
    // The library converts the colours and refuses the grey levels.
    return header->biBitCount == kHighColor ? CopyPixels(ConvertTo24Bits(image)) : CopyPixels(image);
  }

 private:
  static constexpr int kUnknownFormat = -1;
  static constexpr int kDefaultFlags = 0;
  static constexpr WORD kHighColor = 16;
  static constexpr WORD kDeepestBitmap = 32;  // The library knows deeper pixels than Windows does.

  /// The library beside the program, or else in the system's folder. Never one that Windows would find in the
  /// current folder, which is often a data folder that others can write in.
  static HMODULE LoadModule() {
    for (const std::wstring& folder : {ProgramFolder(), SystemFolder()}) {
      if (folder.empty()) continue;
      const std::wstring path = folder + L"\\freeimage.dll";
      // Whatever the library needs in turn is looked for beside it first.
      if (HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
        return module;
    }
    return nullptr;
  }

  static std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
      if (length == 0) return {};
      if (length < path.size()) {
        path.resize(length);
        return path.substr(0, path.find_last_of(L'\\'));
      }
      path.resize(2 * path.size());
    }
  }

  static std::wstring SystemFolder() {
    std::wstring path(GetSystemDirectoryW(nullptr, 0), L'\0');
    path.resize(GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size())));
    return path;
  }

  OwnedBitmap CopyPixels(const Image& image) const {
    if (!image) return nullptr;
    const BITMAPINFO* info = get_info_(image.get());
    const BYTE* bits = get_bits_(image.get());
    return info != nullptr && bits != nullptr ? screen_bitmap(*info, bits) : nullptr;
  }

  bool BindEntries() {
    return Bind(get_file_type_, "GetFileType") && Bind(load_, "Load") && Bind(save_, "Save") &&
           Bind(unload_, "Unload") && Bind(get_info_header_, "GetInfoHeader") && Bind(get_info_, "GetInfo") &&
           Bind(get_bits_, "GetBits") && Bind(convert_to_24_bits_, "ConvertTo24Bits");
  }

  template <typename Result, typename... Arguments>
  bool Bind(Result(WINAPI*& entry)(Arguments...), const std::string& name) {
    std::string exported = "FreeImage_" + name;
    // The 32-bit library decorates each name with the bytes of its arguments: "_FreeImage_Load@12".
    if constexpr (sizeof(void*) == 4) {
      exported = "_" + exported + "@" + std::to_string(4 * sizeof...(Arguments));
    }
    entry = std::bit_cast<Result(WINAPI*)(Arguments...)>(GetProcAddress(module_.get(), exported.c_str()));
    return entry != nullptr;
  }

  Image Own(void* image) const { return {image, unload_}; }

  Owned<HMODULE, FreeLibrary> module_;
  int(WINAPI* get_file_type_)(const char* file, int size) = nullptr;
  void*(WINAPI* load_)(int format, const char* file, int flags) = nullptr;
  BOOL(WINAPI* save_)(int format, void* image, const char* file, int flags) = nullptr;
  void(WINAPI* unload_)(void* image) = nullptr;
  BITMAPINFOHEADER*(WINAPI* get_info_header_)(void* image) = nullptr;
  BITMAPINFO*(WINAPI* get_info_)(void* image) = nullptr;
  BYTE*(WINAPI* get_bits_)(void* image) = nullptr;
  void*(WINAPI* convert_to_24_bits_)(void* image) = nullptr;
};

std::optional<FreeImage> hFreeImage;

/// A name of an existing file that the library, which takes names in the Windows code page, can open: its
/// short form where the long one holds a letter that the code page lacks. Empty when there is none.
std::string ansi_name(const std::wstring& name) {
  if (std::string ansi = from_wide(name); to_wide(ansi) == name) return ansi;
  std::wstring short_name(GetShortPathNameW(name.c_str(), nullptr, 0), L'\0');
  short_name.resize(
      GetShortPathNameW(name.c_str(), short_name.data(), static_cast<DWORD>(short_name.size())));
  std::string ansi = from_wide(short_name);
  return !short_name.empty() && to_wide(ansi) == short_name ? ansi : std::string();
}

bool load_library() {
  if (!hFreeImage) hFreeImage = FreeImage::Open();
  return hFreeImage.has_value();
}

}  // namespace

OwnedBitmap LOADIMG(const std::string& cFile) {
  if (CFILEEXT(cFile).starts_with("BMP")) return READBITMAP(cFile);
  if (!load_library()) return nullptr;
  const auto image = hFreeImage->Load(cFile);
  return image ? hFreeImage->ToBitmap(image) : nullptr;
}

std::optional<bool> SAVEIMG(const std::string& cSource, const std::string& cTarget, int nFormat) {
  if (!load_library()) return std::nullopt;
  const auto image = hFreeImage->Load(cSource);
  if (!image) return false;
  const auto converted = hFreeImage->ConvertTo24Bits(image);
  if (!converted) return false;
  // The image library writes a file by its name, and so through a link put there after any check.
  return write_through_copy(cTarget, Existing::kEmpty, [&](const std::wstring& copy) {
    const std::string name = ansi_name(copy);
    return !name.empty() && hFreeImage->Save(converted, nFormat, name);
  });
}

void EXITFREEIMG() { hFreeImage.reset(); }

}  // namespace voltarix
