#include "library/forms/input_box.h"

#include "controls/edit_field.h"
#include "kit/dialog.h"
#include "kit/say.h"
#include "library/core/validation.h"

namespace voltarix {
namespace {

constexpr int kPromptId = 101;
constexpr int kFieldId = 102;

}  // namespace

bool MSGGET(const std::string& cTitle, const std::string& cPrompt, const SetGet& cValue) {
  Value edited = cValue();
  TDialog dialog({.cCaption = cTitle, .cResName = "MSGGET"});
  TSay::ReDefine(dialog, {.nId = kPromptId, .cText = cPrompt});
  TGet& field = TGet::ReDefine(
      dialog, {.nId = kFieldId, .bSetGet = edited, .bChange = [&](auto&&...) { dialog.lModify = true; }});
  if (EMPTY(edited)) field.cCode = "";
  field.cVarName = "cTemp";
  bind_ok_and_cancel(dialog);

  dialog.Activate({.lCentered = true, .bValid = valid_clause(dialog)});
  if (dialog.nResult == kDialogCancel) return false;
  cValue(edited);
  return true;
}

}  // namespace voltarix
