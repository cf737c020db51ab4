/*
 * Builds the table of towns on which the list and browse tests rest, and a browse over part of it.
 * create_towns writes the records and their bags and closes the table; stored_towns and
 * TownsBrowse then open it as shared. TownsBrowse keeps no area selected, so its cell block and
 * its helpers select TOWNS for themselves.
 */
#include "tests/library/forms/towns.h"

#include <array>

#include "kit/message_loop.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/views.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tests/support/pixels.h"

namespace voltarix::test {
namespace {

struct Town {
  const char* name;
  const char* region;
  int people;
  bool deleted = false;
};

// The position decides record number, code and founding day: Roma is record 2, code T02, 2 January
// 1990. Tests rely on these, so add new towns at the end.
constexpr std::array<Town, 17> kTowns = {{
    {"Roccella", "CA", 6200, true},
    {"Roma", "LA", 2750000},
    {"Rovigo", "VE", 50000},
    {"Anzio", "LA", 59000},
    {"Riano", "LA", 10000, true},
    {"Viterbo", "LA", 66000},
    {"Roiate", "LA", 650},
    {"de Sanctis", "LA", 1200},
    {"Ronciglione", "LA", 8400},
    {"Rieti", "LA", 45000},
    {"Tivoli", "LA", 55000},
    {"Rocca [Alta]", "LA", 1100},
    {"Bracciano", "LA", 18000, true},
    {"L'Aquila", "AB", 69000},
    {"Tropea", "CA", 5800},
    {R"(Villa "d'Este"])", "VE", 300},
    {R"(x" .OR. "" = ")", "VE", 200},
}};

std::string town_name() { return RTRIM(FIELDGET("NAME").text()); }

}  // namespace

void create_towns() {
  DBCREATE("TOWNS", {{"NAME", 'C', kTownNameLength},
                     {"REGION", 'C', 2},
                     {"CODE", 'C', 3},
                     {"PEOPLE", 'N', 7},
                     {"FOUNDED", 'D'},
                     {"NOTES", 'M'},
                     {"COASTAL", 'L'}});
  DBUSEAREA("TOWNS");
  for (const Town& town : kTowns) {
    DBAPPEND();
    FIELDPUT("NAME", town.name);
    FIELDPUT("REGION", town.region);
    FIELDPUT("CODE", "T" + STRZERO(RECNO(), 2));
    FIELDPUT("PEOPLE", town.people);
    // Small towns keep an empty date. The record number serves as the day, which holds up to 31
    // records.
    if (town.people > 1000) FIELDPUT("FOUNDED", Date(1990, 1, RECNO()));
    FIELDPUT("NOTES", std::string(town.region) + "\r\n" + town.name);
    if (town.deleted) DBDELETE();
  }
  ORDBUILD("BYNAME", {.cKey = "UPPER(NAME)"});
  ORDBUILD("BYREGION", {.cKey = "REGION + NAME"});
  ORDBUILD("BYPEOPLE", {.cKey = "PEOPLE"});
  DBCLOSEAREA();
}

std::string stored_towns() {
  // The guard brings the caller's area back on return.
  const SelectedArea free_area(0);
  // Deleted records must be visible here, or DBSKIP would pass over them and no name could get its
  // "*". The result begins "*Roccella;Roma;Rovigo;".
  const ScopedValue show_deleted(settings().deleted, false);
  DBOPEN("TOWNS", {.cAlias = "READER", .lShared = true});
  std::string names;
  for (; !DBEOF(); DBSKIP()) names += (DELETED() ? "*" : "") + town_name() + ";";
  DBCLOSEAREA();
  return names;
}

// The same value at both ends of the scope limits the bag to one region before the view filters
// it. The free area is selected before the window shows, so painting already has to find TOWNS by
// itself.
TownsBrowse::TownsBrowse() {
  create_towns();
  DBOPEN("TOWNS", {.lShared = true});
  ORDADD("BYREGION");
  ORDSCOPE(Scope::kTop, "LA");
  ORDSCOPE(Scope::kBottom, "LA");
  DBSETVIEW({.cFor = "PEOPLE > 1000", .lSilent = true, .lCurrent = true});

  const auto name_cell = [](TWBrowse&) {
    const SelectedArea area("TOWNS");
    return BrowseLine{FIELDGET("NAME").text()};
  };
  grid = &TWBrowse::New(window, {.nHeight = 86, .bLine = name_cell, .aColSizes = {170}});
  grid->bChange = [this](TWBrowse&) { ++changes; };
  DBSELECTAREA(0);
  window.Show();
  grid->SetFocus();
  SYSREFRESH();
}

std::string TownsBrowse::current() {
  EXPECT_EQ(ALIAS(), "");
  const SelectedArea area("TOWNS");
  EXPECT_EQ(grid->oVScroll->GetPos(), ORDKEYNO());
  // Taken before the redraw: if drawing everything again changes the picture, the browse had left
  // something stale.
  const Capture shown = capture(grid->hWnd);
  grid->DrawBrowse();
  EXPECT_TRUE(capture(grid->hWnd) == shown) << "The picture is out of date.";
  return town_name();
}

void TownsBrowse::go_to(const std::string& name) {
  const SelectedArea area("TOWNS");
  // The bag's key is region plus name, hence the prefix; the name must be written as stored. The
  // seek moves only the table, and STABILIZE brings the browse after it.
  ASSERT_TRUE(DBSEEK("LA" + name));
  STABILIZE(*grid);
}

}  // namespace voltarix::test
