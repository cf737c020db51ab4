// A browse and a lookup list together, as a program uses them. This is the window of docs/images/browse.png.

#include <gtest/gtest.h>

#include <array>

#include "controls/bitmap_button.h"
#include "controls/browse.h"
#include "controls/edit_field.h"
#include "controls/status_bar.h"
#include "kit/message_loop.h"
#include "kit/say.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/forms/lookup_list.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "tests/support/input.h"
#include "tests/support/pixels.h"
#include "tests/support/script.h"
#include "tests/support/started_library.h"
#include "tests/support/value_printers.h"

namespace voltarix::test {
namespace {

constexpr int kNameLength = 32;

constexpr std::array<std::array<const char*, 2>, 14> kCustomers = {{
    {"Ferramenta Bassi & Figli", "Cremona"},
    {"Autofficina Marangoni", "Padova"},
    {"Panificio Sant'Anna", "Lucca"},
    {"Elettroforniture Venturi S.r.l.", "Forlì"},
    {"Cartoleria Il Pennino", "Siena"},
    {"Idraulica Caruso S.n.c.", "Salerno"},
    {"Tipografia Bellandi", "Prato"},
    {"Caseificio Valle Verde", "Parma"},
    {"Falegnameria Dal Molin", "Belluno"},
    {"Studio Tecnico Orlandi", "Ancona"},
    {"Vivai Pellegrino", "Pistoia"},
    {"Farmacia Del Corso", "Perugia"},
    {"Ottica Lombardi", "Novara"},
    {"Trasporti Zanella S.p.A.", "Verona"},
}};

/// Leaves the invoices open and selected.
void create_tables() {
  DBCREATE("CLIENTI", {{"NOME", 'C', kNameLength}, {"CODICE", 'N', 4}});
  DBUSEAREA("CLIENTI");
  for (const auto& [name, town] : kCustomers) {
    DBAPPEND();
    FIELDPUT("NOME", name);
    FIELDPUT("CODICE", RECNO());
  }
  ORDBUILD("CLIENTI", {.cKey = "UPPER(NOME)"});

  DBCREATE("FATTURE", {{"DATA", 'D'}, {"CLIENTE", 'N', 4}, {"TOTALE", 'N', 9, 2}});
  DBUSEAREA("FATTURE");
  for (int invoice = 0; invoice < 40; ++invoice) {
    DBAPPEND();
    FIELDPUT("DATA", Date(2026, 3, 2) + invoice * 5 / 3);
    FIELDPUT("CLIENTE", invoice * 5 % std::ssize(kCustomers));
    FIELDPUT("TOTALE", (invoice + 3) * (invoice + 11) * 7919 % 480'000 / 100.0);
  }
  DBGOTO(10);
}

/// Reads the selected table, whichever that is.
BrowseLine invoice_line(TWBrowse& /*browse*/) {
  const auto& [name, town] = kCustomers.at(static_cast<std::size_t>(FIELDGET("CLIENTE").number()));
  return {std::to_string(RECNO() + 140) + "/26", DTOC(FIELDGET("DATA").date()), name, town,
          TRANSFORM(FIELDGET("TOTALE"), "@E 99,999.99")};
}

TWBrowse& invoice_browse(TWindow& window) {
  auto& grid = TWBrowse::New(window, {.nRow = 12,
                                      .nCol = 12,
                                      .nWidth = 546,
                                      .nHeight = 294,
                                      .bLine = invoice_line,
                                      .aHeaders = {"Numero", "Data", "Cliente", "Località", "Totale"},
                                      .aColSizes = {72, 70, 210, 90, 0}});
  grid.aJustify = {Justify::kLeft, Justify::kCenter, Justify::kLeft, Justify::kLeft, Justify::kRight};
  grid.nColOrder = 1;
  grid.lHScroll = false;
  grid.oHScroll->SetRange(0, 0);
  grid.nClrPane = Color([] { return RECNO() % 2 == 0 ? RGB(240, 245, 252) : RGB(255, 255, 255); });
  grid.nRowPos = RECNO();
  grid.Stabilize(false);
  return grid;
}

TEST(LookupForm, TheFormsOwnBrowseKeepsReadingItsTableWhileTheListIsOpen) {
  const StartedLibrary library;
  create_tables();
  TWindow window(
      {.cTitle = "Fatture emesse", .bounds = RECT{0, 0, 822, 366}, .nStyle = WS_CAPTION | WS_SYSMENU});
  window.oMsgBar = &TMsgBar::New(window, {.cMsg = "Scegli il cliente dall'elenco", .l2007 = true});
  window.SetFont(TFont(GETSYSFONT()));
  TWBrowse& grid = invoice_browse(window);

  std::string customer = SPACE(kNameLength);
  TSay::New(window, {.nTop = 12, .nLeft = 574, .nWidth = 200, .cText = "Intesta la nuova fattura a:"});
  auto& field =
      TGet::New(window, {.nTop = 30, .nLeft = 574, .nWidth = 212, .nHeight = 20, .bSetGet = customer});
  auto& button = TBtnBmp::New(
      window,
      {.nTop = 30, .nLeft = 786, .nWidth = 17, .nHeight = 20, .cResName = "DBCOMBO", .lBorder = false});
  button.bAction = [&](TBtnBmp&) {
    DBCOMBO(field, button,
            {.cTable = "CLIENTI",
             .cIndex = "CLIENTI",
             .cField = "NOME",
             .cCodeExpr = "CODICE",
             .lKeySearch = true});
  };
  window.Show();
  SYSREFRESH();
  const Capture before = capture(grid.hWnd);

  Script script;
  script.when([&] { return !button.IsEnabled(); }, [] { type_text("el"); }).then([&] {
    grid.DrawBrowse();
    SYSREFRESH();
    save_screenshot(GetDesktopWindow(), "browse");
    press_key(VK_RETURN);
  });
  click(button.hWnd);
  ASSERT_TRUE(pump_until([&] { return !field.cCode.is_nil(); }));

  EXPECT_EQ(RTRIM(customer), "Elettroforniture Venturi S.r.l.");
  EXPECT_EQ(field.cCode, 4);
  EXPECT_EQ(RECNO(), 10);
  EXPECT_TRUE(capture(grid.hWnd) == before);
}

}  // namespace
}  // namespace voltarix::test
