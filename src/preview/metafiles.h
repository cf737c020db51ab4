#pragma once

#include <windows.h>

#include <string>

#include "kit/enhanced_metafile.h"
#include "preview/layout.h"

namespace voltarix {

/// Reads a Windows metafile from disk as an enhanced metafile. Null when it cannot be read.
OwnedMetafile WMF2EMF(const std::string& cMetaFile);

/// Plays a metafile into the bounds that it records, taken as logical coordinates of `hDC`: a page from
/// WMF2EMF comes out where it was drawn. Nothing for a null or bad handle.
void PLAYEMF(HDC hDC, HENHMETAFILE hEmf);

/// Deletes a metafile and, unlike the kit's DELETEENHMETAFILE, reports no failure.
void DELETENHMETAFILE(HENHMETAFILE hEmf);

/// Draws a part of a page from the top-left corner of the device, and leaves its mapping as it was.
void play_page(HDC dc, HENHMETAFILE page, const Viewport& viewport);

}  // namespace voltarix
