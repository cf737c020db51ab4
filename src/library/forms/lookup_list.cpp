#include "library/forms/lookup_list.h"

#include <algorithm>

#include "controls/browse.h"
#include "controls/edit_field.h"
#include "kit/button.h"
#include "kit/dialog.h"
#include "kit/folder.h"
#include "kit/message_loop.h"
#include "library/core/names.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/table_files.h"
#include "library/data/views.h"
#include "library/forms/browse_search.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

// In pixels.
constexpr int kButtonWidth = 17;
constexpr int kRowHeight = 15;
constexpr int kBorders = 2;
constexpr int kScrollBarRoom = 14;
constexpr int kCaptionHeight = 26;
constexpr int kFrameWidth = 3;
constexpr int kFieldRoom = 25;
constexpr int kScreenMargin = 10;

constexpr std::size_t kEmptyDateLength = 8;

RECT screen_rect(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return area;
}

/// Under the field or, near the bottom of the screen, above it.
DialogOptions popup_beside(const TGet& field, const LookupOptions& options) {
  const RECT parent = screen_rect(field.oWnd->hWnd);
  const RECT place = field.GetCoors();
  DialogOptions popup{.nTop = parent.top + place.bottom + kCaptionHeight,
                      .nLeft = parent.left + place.left + kFrameWidth,
                      .nWidth = options.nWidth.value_or(field.nWidth() + kButtonWidth),
                      .nHeight = (options.nRows + 1) * kRowHeight + kBorders,
                      .nStyle = WS_POPUP | WS_BORDER};
  if (popup.nTop + popup.nHeight + kScreenMargin > screen_rect(GetDesktopWindow()).bottom) {
    popup.nTop -= popup.nHeight + kFieldRoom;
  }
  // A folder's page has neither caption nor frame.
  if (dynamic_cast<const TFolder*>(field.oWnd->oWnd) != nullptr) {
    popup.nTop -= kCaptionHeight;
    popup.nLeft -= kFrameWidth;
    --popup.nWidth;
  }
  return popup;
}

std::string on_one_line(const std::string& text) { return STRTRAN(text, "\r\n", " "); }

std::string cell_text(const Value& value) {
  if (value.is_memo()) return on_one_line(value.text());
  if (value.is_text()) return value.text();
  if (value.is_number()) return STR(value.shaped_number());
  if (value.is_date()) return value.date().empty() ? SPACE(kEmptyDateLength) : DTOC(value.date());
  raise_error(base_error(gen_code::kArgument, sub_code::kArgument, "DBCOMBO"));
}

/// Narrows the selected table to the rows of the list.
void set_view(const LookupOptions& options) {
  const bool scoped = !options.cScope.empty();
  if (!scoped && options.cFilter.empty() && options.cViewKey.empty()) return;
  if (scoped) {
    ORDSCOPE(Scope::kTop, options.cScope);
    ORDSCOPE(Scope::kBottom, options.cScope);
  }
  const Expression filter(options.cFilter.empty() ? ".T." : options.cFilter, Origin::kProgram);
  DBCLEARVIEW();
  DBSETVIEW({.bFor = [filter] { return !DELETED() && filter.evaluate().logical(); },
             .cFor = filter.text(),
             .cKey = options.cViewKey,
             .lUnique = !scoped && (options.lUnique || ORDISUNIQUE()),
             .lCurrent = scoped});
}

/// Goes to the row of the field's value. That is user input: it is compared, and never made part of an
/// expression.
bool find_row(const Value& value, const LookupOptions& options, bool lists_plain_text) {
  if (!value.is_text()) return DBSEEK(value);
  const std::string text = RTRIM(value.text());
  if (options.lKeySearch) {
    return DBSEEK(options.cScope + UPPER(lists_plain_text ? text : on_one_line(value.text())));
  }
  if (options.cLocate.empty()) return DBSEEK(options.cScope + text);

  const Expression searched(options.cLocate, Origin::kProgram);
  const std::string sought = UPPER(text);
  return __DBLOCATE([&] { return prefix_equal(UPPER(searched.evaluate().text()), sought); });
}

/// The table of one list. Its work area is selected only while it is read, so the blocks of the program's
/// other windows, which keep being served, find the caller's.
class LookupTable {
 public:
  explicit LookupTable(const LookupOptions& options)
      : options_(options), field_(options.cField, Origin::kProgram) {}
  LookupTable(const LookupTable&) = delete;
  LookupTable& operator=(const LookupTable&) = delete;
  ~LookupTable() { DBCLOSE(alias_); }

  /// Opens the table on the row of `value`, or else on the first.
  void open_at(const Value& value) {
    const SelectedArea free_area(0);
    DBOPEN(options_.cTable, {.cAlias = alias_, .lShared = true});
    ORDADD(options_.cIndex);
    set_view(options_);

    const Value first = field_.evaluate();
    cell_text(first);  // Refuses a type that cannot be listed, before the field is given one.
    lists_numbers_ = first.is_number();
    if (!EMPTY(value) && !find_row(value, options_, first.type() == Value::Type::kText)) DBGOTOP();
  }

  const std::string& alias() const { return alias_; }
  bool lists_numbers() const { return lists_numbers_; }
  Value value() const { return at_current_row(field_); }
  Value code() const { return at_current_row(Expression(options_.cCodeExpr, Origin::kProgram)); }

 private:
  Value at_current_row(const Expression& expression) const {
    const SelectedArea area(alias_);
    return expression.evaluate();
  }

  const LookupOptions& options_;
  Expression field_;
  std::string alias_ = GETNEWALIAS();
  bool lists_numbers_ = false;
};

void show_in(TGet& field, const Value& value) {
  field.VarPut(value);
  // A text that is no date would outlast the refresh.
  if (field.BadDate()) field.SetText("");
  field.Refresh(false);
}

void search(TWBrowse& list, int key, const LookupOptions& options) {
  if (options.lKeySearch) {
    KEYSEARCH(list, key, options.cScope);
  } else if (options.cLocate.empty()) {
    KEYSEEK(list, key, options.cScope);
  } else {
    KEYLOCATE(list, key, options.cLocate);
  }
}

/// A disabled button out of sight, which makes the list the pop-up's second control: CTL(oDlg, 2).
void add_spacer(TDialog& popup) {
  TButton::New(popup, {.nTop = -18, .nLeft = -6, .nWidth = 30, .nHeight = 13, .bWhen = [] { return false; }});
}

void fill_popup(const TDialog& popup, TWBrowse& list) {
  list.Move(0, 0, popup.nWidth() - kBorders, popup.nHeight() - kBorders);
  STABILIZE(list);
  // The column reaches a little under the scroll bar, which would cut the last digit of a number.
  if (list.aJustify.front() == Justify::kRight) {
    list.aColSizes.front() = std::min<int>(list.aColSizes.front(), list.GetCliRect().right + 1);
  }
}

/// Shows the list until the user chooses the table's current row (true) or leaves. On every way out the
/// pop-up goes with its object, at once: keys typed ahead then reach the form only after the field is
/// settled.
bool let_user_choose(const LookupTable& table, TGet& field, const LookupOptions& options) {
  bool chosen = false;
  const auto choose = [&chosen](auto&&...) { chosen = true; };

  TDialog popup(popup_beside(field, options));
  popup.cVarName = "oDlg";
  add_spacer(popup);
  auto& list = TWBrowse::New(popup, {.bLine = [&](TWBrowse&) { return BrowseLine{cell_text(table.value())}; },
                                     .aColSizes = {popup.nWidth() - kScrollBarRoom},
                                     .bChange = [&](TWBrowse&) { show_in(field, table.value()); },
                                     .bLDblClick = choose,
                                     .oFont = options.oFont ? options.oFont : TFont(GETSYSFONT()),
                                     .cAlias = table.alias(),
                                     .bLClicked = choose});
  list.nStyle &= ~WS_BORDER;
  list.lCellLines = false;
  list.aJustify = {options.lRight.value_or(table.lists_numbers()) ? Justify::kRight : Justify::kLeft};
  list.bLostFocus = [&popup] { popup.End(); };
  list.bKeyChar = [&](int key, LPARAM) { search(list, key, options); };
  KEYSEARCH();

  popup.Activate({.lModal = false, .bInit = [&] { fill_popup(popup, list); }});
  STOPUNTIL([&] { return chosen || popup.hWnd == nullptr || field.hWnd == nullptr; });
  return chosen;
}

/// Returns whether a row was chosen, also when a BREAK followed.
bool look_up(TGet& field, TControl& button, const LookupOptions& options) {
  // The handlers that run while the list is open may select another work area.
  const SelectedArea caller;
  bool chosen = false;
  try {
    // A list that is opened by a key finds the field still being typed into.
    field.Assign();
    const Value old_value = field.VarGet();
    LookupTable table(options);
    table.open_at(old_value);
    field.SetFocus();
    SYSREFRESH();
    if (field.hWnd == nullptr) return false;

    button.Disable();
    chosen = let_user_choose(table, field, options);
    // The field's variable may have gone with its owner.
    if (field.oWnd == nullptr) return false;
    // Read again, so that value and code are one record's even when another user has changed the rows.
    show_in(field, chosen ? table.value() : old_value);
    if (chosen && !options.cCodeExpr.empty()) field.cCode = table.code();
  } catch (const Break&) {
    // The user has been told.
  }
  return chosen;
}

}  // namespace

void DBCOMBO(TGet& oGet, TControl& oBtn, const LookupOptions& options) {
  // Messages are served meanwhile, and a handler may destroy the form.
  const auto field_alive = oGet.shared_from_this();
  const auto button_alive = oBtn.shared_from_this();
  try {
    if (look_up(oGet, oBtn, options)) oGet.Changed();
  } catch (...) {
    oBtn.Enable();
    throw;
  }
  oBtn.Enable();
}

}  // namespace voltarix
