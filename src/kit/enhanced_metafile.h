#pragma once

#include <windows.h>

#include "win32/handles.h"

namespace voltarix {

using OwnedMetafile = Owned<HENHMETAFILE, DeleteEnhMetaFile>;

/// Deletes a metafile, and shows an error box when Windows refuses, as it does for one that never loaded.
void DELETEENHMETAFILE(OwnedMetafile hEmf);

}  // namespace voltarix
