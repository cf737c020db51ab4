#include "kit/enhanced_metafile.h"

#include "kit/kept_exception.h"

namespace voltarix {

void DELETEENHMETAFILE(OwnedMetafile hEmf) {
  if (DeleteEnhMetaFile(hEmf.release())) return;
  MessageBoxA(GetActiveWindow(), "Metafile non valido.", "Errore", MB_OK | MB_ICONSTOP);
  rethrow_kept_exception();
}

}  // namespace voltarix
