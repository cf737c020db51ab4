#pragma once

#include <string>

#include "kit/control.h"
#include "kit/enhanced_metafile.h"
#include "preview/layout.h"

namespace voltarix {

struct MetaFileOptions {
  int nTop = 0;
  int nLeft = 0;
  int nCtlWidth = 200;
  int nCtlHeight = 200;
  std::string cMetaFile = {};
  Extent page = {};  ///< In printer pixels.
};

/// The preview's page control. It shows the part of a page file that its Viewport names, which the owner
/// keeps in step with the control's size. A file that cannot be read shows as a white page.
class TMetaFile : public TControl, public Viewport {
 public:
  static TMetaFile& New(TWindow& owner, const MetaFileOptions& options);
  static TMetaFile& New(const MetaFileOptions& options) { return New(DefaultOwner(), options); }

  /// Loads another page. Does not repaint.
  void SetFile(const std::string& cMetaFile);

  Viewport& viewport() { return *this; }

  bool End() override;
  void Paint() override;
  EventResult EraseBkGnd(HDC /*dc*/) override { return 1; }

  // Of the page, not of the window.
  using Viewport::nHeight;
  using Viewport::nWidth;

  OwnedMetafile hMeta;

 private:
  bool ended_ = false;
};

}  // namespace voltarix
