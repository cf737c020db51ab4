#include "controls/combo_box.h"
#include "controls/edit_field.h"
#include "kit/dialog.h"
#include "kit/radio_group.h"
#include "library/core/validation.h"
#include "preview/reprint.h"
#include "print/printer_list.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

// The controls of the resource PRINT.
constexpr int kPrinterId = 101;
constexpr int kAllPagesId = 102;
constexpr int kShownPageId = 103;
constexpr int kSelectionId = 104;
constexpr int kFirstPageId = 105;
constexpr int kLastPageId = 106;
constexpr int kCopiesId = 107;

// The radio buttons, in their order.
constexpr int kAllPages = 1;
constexpr int kShownPage = 2;
constexpr int kSelection = 3;

struct Answers {
  std::string cPrn;
  int nOpt = kAllPages;
  int nSta = 1;
  int nEnd = 1;
  int nCop = 1;
};

auto marks_modified(TDialog& dialog) {
  return [&dialog](auto&&...) { dialog.lModify = true; };
}

void bind_printer(TDialog& dialog, std::string& printer) {
  TComboBox& list = TComboBox::ReDefine(
      dialog,
      {.nId = kPrinterId, .bSetGet = printer, .aItems = ADEVNAMES(), .bChange = marks_modified(dialog)});
  list.Cargo = [&printer](TControl& /*list*/) { return !is_blank(printer); };
  list.cVarName = "cPrn";
}

TGet& bind_number(TDialog& dialog, int id, int& variable, const char* name) {
  TGet& field = TGet::ReDefine(
      dialog, {.nId = id, .bSetGet = variable, .cPicture = "@9", .bChange = marks_modified(dialog)});
  field.cVarName = name;
  return field;
}

void bind_range(TDialog& dialog, Answers& answers, int page_count) {
  const TRadMenu& options = TRadMenu::ReDefine(dialog, {.aIds = {kAllPagesId, kShownPageId, kSelectionId},
                                                        .bSetGet = answers.nOpt,
                                                        .bChange = marks_modified(dialog)});
  for (TRadio* button : options.aItems) button->cVarName = "nOpt";

  TGet& first = bind_number(dialog, kFirstPageId, answers.nSta, "nSta");
  TGet& last = bind_number(dialog, kLastPageId, answers.nEnd, "nEnd");
  const auto exists = [page_count](int page) { return page >= 1 && page <= page_count; };
  first.bWhen = last.bWhen = [&answers] { return answers.nOpt == kSelection; };
  first.Cargo = [&answers, exists](TControl& /*field*/) { return exists(answers.nSta); };
  last.Cargo = [&answers, exists](TControl& /*field*/) {
    return exists(answers.nEnd) && answers.nEnd >= answers.nSta;
  };
}

ReprintOrder order_of(const Answers& answers, int shown_page, int page_count) {
  switch (answers.nOpt) {
    case kShownPage:
      return {answers.cPrn, shown_page, shown_page, answers.nCop};
    case kSelection:
      return {answers.cPrn, answers.nSta, answers.nEnd, answers.nCop};
    default:
      return {answers.cPrn, 1, page_count, answers.nCop};
  }
}

}  // namespace

std::optional<ReprintOrder> ask_reprint(const std::string& printer, int shown_page, int page_count) {
  Answers answers{.cPrn = printer, .nEnd = page_count};
  TDialog dialog({.cResName = "PRINT"});
  bind_printer(dialog, answers.cPrn);
  bind_range(dialog, answers, page_count);
  bind_number(dialog, kCopiesId, answers.nCop, "nCop");
  bind_ok_and_cancel(dialog);
  dialog.Activate({.bValid = valid_clause(dialog), .lResize16 = true});
  if (dialog.nResult == kDialogCancel) return std::nullopt;
  return order_of(answers, shown_page, page_count);
}

}  // namespace voltarix
