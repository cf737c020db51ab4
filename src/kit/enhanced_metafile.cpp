#include "kit/enhanced_metafile.h"

#include "kit/message_loop.h"

namespace voltarix {

void DELETEENHMETAFILE(OwnedMetafile hEmf) {
  if (DeleteEnhMetaFile(hEmf.release())) return;
  MessageBoxA(GetActiveWindow(), "Metafile non valido.", "Errore", MB_OK | MB_ICONSTOP);
  rethrow_kept_exception();
}

}  // namespace voltarix
