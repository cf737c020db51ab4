/*
 * Creates a table of two articles if there is none yet, then shows it as a price list in a print
 * preview. Later runs find LISTINO.DBF and go straight to the preview. Creation closes the table,
 * since the preview opens it again, shared.
 */
#include <windows.h>

#include "library/core/application.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/table_files.h"
#include "library/text/number_pictures.h"
#include "print/line_printer.h"

using namespace voltarix;

namespace {

void add_article(const std::string& name, double price) {
  DBAPP();
  FIELDPUT("NOME", name);
  FIELDPUT("PREZZO", price);
  DBCOMMIT();
  DBUNLOCK();
}

void create_table() {
  DBGEN("LISTINO", {{"NOME", 'C', 30}, {"PREZZO", 'N', 9, 2}});
  DBOPEN("LISTINO");
  // Built before the articles are added, which then enter it as they come. UPPER makes the order
  // ignore case.
  ORDBUILD("LISTINO", {.cKey = "UPPER(NOME)"});
  add_article("Macinacaffè", 1249.5);
  add_article("Caffè in grani", 18.5);
  DBCLOSE();
}

void preview_price_list() {
  DBOPEN("LISTINO", {.lShared = true});
  ORDADD("LISTINO");

  TPrinter job("Listino", {.lPreview = true});
  const TFont font("Arial", 0, -11, {.nLogPixelY = job.nLogPixelY()});
  job.StartPage();
  job.SayHeader("Listino prezzi", job, font);
  for (DBGOTOP(); !DBEOF(); DBSKIP()) {
    PRINTTXT({FIELDGET("NOME").text()}, {.oPrn = job, .oFont = font});
    PRINTTXT({ENSTR(FIELDGET("PREZZO"))}, {.nCol = 40, .lRight = true, .oPrn = job, .oFont = font});
  }
  job.EndPage();
  job.Preview();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return run_application([] {
    if (!ISTABLE("LISTINO.DBF")) create_table();
    preview_price_list();
  });
}
