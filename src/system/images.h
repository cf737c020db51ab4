#pragma once

#include <optional>
#include <string>

#include "win32/handles.h"

// Image files. All formats but ".BMP" go through FreeImage, which is loaded on first use from "freeimage.dll"
// beside the program, or else in the system's folder, never from the current one; a failed load is tried
// again by the next call. Nothing here shows a message or raises an error.

namespace voltarix {

/// Reads an image file into a bitmap for the screen; null when the file or the library cannot be read.
/// A name whose extension begins with "BMP", in capitals, is read by the kit and needs no library.
/// Images with more than 8 bits to a channel count as unreadable.
OwnedBitmap LOADIMG(const std::string& cFile);

/// Writes the image `cSource` as `cTarget`, with 24 bits per pixel, in the format that has the FreeImage
/// number `nFormat`. Returns whether it was written, or nothing when the library is not available.
std::optional<bool> SAVEIMG(const std::string& cSource, const std::string& cTarget, int nFormat);

/// Releases the library if it was loaded. Part of the shut-down.
void EXITFREEIMG();

}  // namespace voltarix
