/*
 * Attaches control objects by id to a dialog built from a resource, then activates it centred.
 */
#include "library/forms/about_box.h"

#include "kit/bitmap_control.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/say.h"
#include "library/core/validation.h"

namespace voltarix {
namespace {

// These ids must match the controls in the INFOS dialog resource.
constexpr int kLogoId = 101;
constexpr int kNameId = 102;
constexpr int kVersionId = 103;

}  // namespace

void INFOS(const std::string& cName, const std::string& cVersion) {
  TDialog dialog({.cResName = "INFOS"});
  TBitmap::ReDefine(dialog, {.nId = kLogoId, .cResName = "VUKO"});
  TSay::ReDefine(dialog, {.nId = kNameId, .cText = cName});
  TSay::ReDefine(dialog, {.nId = kVersionId, .cText = "Versione: " + cVersion});
  // The block holds a reference to the local dialog, so it must not run after this function
  // returns.
  TButton::ReDefine(dialog, {.nId = kOkButtonId, .bAction = [&] { confirm_dialog(dialog); }});
  dialog.Activate({.lCentered = true, .bValid = valid_clause(dialog)});
}

}  // namespace voltarix
