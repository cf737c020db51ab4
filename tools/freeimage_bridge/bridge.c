// Makes the host's FreeImage library a "freeimage.dll" under Wine: each entry takes the Windows calling
// convention, turns Windows file names into the host's and calls the function of the same name.

#include <windows.h>

// Declares the library's functions as plain ones, in the host's calling convention.
#define FREEIMAGE_LIB
// Tells the library that the Windows types exist already.
#define _WINDOWS_
#include <FreeImage.h>

/// The host's name of a file, which need not exist yet; NULL when its folder is missing. Free with `release`.
static char* host_name(const char* name) {
  WCHAR wide[MAX_PATH];
  return MultiByteToWideChar(CP_ACP, 0, name, -1, wide, MAX_PATH) != 0 ? wine_get_unix_file_name(wide) : NULL;
}

static void release(char* name) { HeapFree(GetProcessHeap(), 0, name); }

FREE_IMAGE_FORMAT WINAPI bridge_get_file_type(const char* file, int size) {
  char* name = host_name(file);
  const FREE_IMAGE_FORMAT format = name != NULL ? FreeImage_GetFileType(name, size) : FIF_UNKNOWN;
  release(name);
  return format;
}

FIBITMAP* WINAPI bridge_load(FREE_IMAGE_FORMAT format, const char* file, int flags) {
  char* name = host_name(file);
  FIBITMAP* image = name != NULL ? FreeImage_Load(format, name, flags) : NULL;
  release(name);
  return image;
}

BOOL WINAPI bridge_save(FREE_IMAGE_FORMAT format, FIBITMAP* image, const char* file, int flags) {
  char* name = host_name(file);
  const BOOL saved = name != NULL && FreeImage_Save(format, image, name, flags);
  release(name);
  return saved;
}

void WINAPI bridge_unload(FIBITMAP* image) { FreeImage_Unload(image); }

BITMAPINFOHEADER* WINAPI bridge_get_info_header(FIBITMAP* image) { return FreeImage_GetInfoHeader(image); }

BITMAPINFO* WINAPI bridge_get_info(FIBITMAP* image) { return FreeImage_GetInfo(image); }

BYTE* WINAPI bridge_get_bits(FIBITMAP* image) { return FreeImage_GetBits(image); }

FIBITMAP* WINAPI bridge_convert_to_24_bits(FIBITMAP* image) { return FreeImage_ConvertTo24Bits(image); }
