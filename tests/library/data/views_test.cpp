/*
 * Checks views, the temporary orders that DBSETVIEW builds in a bag for each work area and
 * DBCLEARVIEW removes again. names() reads the rows through the current order, so a string such as
 * "DCA" tells both which records were chosen and in what sequence. The records of ITEMS stand in
 * the order C, A, D, B. The ViewRequests tests ask with lServer for a view made by a server, whose
 * part a CommandTaker plays: it keeps the text of each request, and DBSETVIEW breaks when no
 * usable result comes back.
 */
#include "library/data/views.h"

#include <gmock/gmock.h>

#include "library/core/messages.h"
#include "library/core/names.h"
#include "library/core/user_context.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/table_files.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "tests/library/data/items_table.h"
#include "tests/support/folder_link.h"
#include "tests/support/raised_error.h"
#include "tests/system/command_taker.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A condition given as code has no text that could be sent to a server, so a view with it is built
// here.
bool is_not_b() { return FIELDGET("NAME").text() != "B"; }

/// ITEMS is open with the orders UP (ABCD) and DOWN (DCBA), each in a bag of its own. DOWN is current.
class Views : public WithItemsTable {
 protected:
  // ASC gives 65 for A and 68 for D, so the negated key puts D first. DOWN is current because it
  // is built last.
  Views() {
    DBOPEN("ITEMS", {.lShared = true});
    ORDBUILD("UP", {.cKey = "NAME"});
    ORDBUILD("DOWN", {.cKey = "-ASC(NAME)"});
  }

  // Leaves UP as the current order, so a view set afterwards starts from UP and not from DOWN.
  static void narrow_up_to(const char* first, const char* last) {
    ORDSETFOCUS("UP");
    ORDSCOPE(Scope::kTop, first);
    ORDSCOPE(Scope::kBottom, last);
  }

  // Listed in the order in which they are built, as ORDLIST gives them.
  BagList own_bags = {FULLNAME("UP.NTX"), FULLNAME("DOWN.NTX")};
};

// Where both conditions are given, bFor decides: the .F. of cFor would have left the view empty.
TEST_F(Views, AViewIsOneMoreOrderUntilItIsCleared) {
  CREATEDIR("WORK");
  SETTEMP("WORK\\");
  DBSETVIEW({.bFor = is_not_b, .cFor = ".F.", .cKey = "FIELD -> NAME"});
  EXPECT_EQ(FIELDGET("NAME"), Value("A"));
  EXPECT_EQ(names(), "ACD");
  EXPECT_EQ(ORDSETFOCUS(), "\x7fVIEW1");
  EXPECT_EQ(ORDKEY(), "NAME");
  EXPECT_THAT(ORDLIST(), ElementsAre(own_bags[0], own_bags[1], FULLNAME("WORK\\\x7fVIEW1.NTX")));

  // The condition chose the records once; it does not judge a new one.
  DBAPP();
  FIELDPUT("NAME", "B");
  DBUNLOCK();
  EXPECT_EQ(names(), "ABCD");

  DBCLEARVIEW();
  EXPECT_EQ(FIELDGET("NAME"), Value("D"));
  // DOWN shows two records named B, the old one that the view left out and the one just appended.
  EXPECT_EQ(names(), "DCBBA");
  EXPECT_EQ(ORDLIST(), own_bags);
  EXPECT_THAT(DIRECTORY("WORK\\*.*"), IsEmpty());
}

// Over DOWN the view keeps its descending key and gives DCA. With no order current it follows the
// record numbers, which gives CAD; clearing it then leaves the first order, UP, current.
TEST_F(Views, TheKeyIsByDefaultThatOfTheCurrentOrderOrTheRecordNumber) {
  DBSETVIEW({.bFor = is_not_b});
  EXPECT_EQ(names(), "DCA");
  DBCLEARVIEW();
  ORDSETFOCUS(0);
  DBSETVIEW({.cFor = "NAME != 'B'"});
  EXPECT_EQ(names(), "CAD");
  DBCLEARVIEW();
  EXPECT_EQ(ORDSETFOCUS(), "UP");
}

// Built over all rows, the view still holds D, which appears once the lower end of the scope is
// lifted. Built over the current order, it holds only B and C. The scope as changed on the view
// goes back to UP, so the last result is BCD both times.
TEST_F(Views, TheScopeGoesToTheViewAndBackButLimitsTheBuildOnlyOverTheCurrentOrder) {
  for (const bool over_current : {false, true}) {
    narrow_up_to("B", "C");
    DBSETVIEW({.lCurrent = over_current});
    EXPECT_EQ(names(), "BC");
    ORDSCOPE(Scope::kBottom, {});
    EXPECT_EQ(names(), over_current ? "BC" : "BCD");
    DBCLEARVIEW();
    EXPECT_EQ(names(), "BCD");
  }
}

// C and D share the key 'late', A and B the key 'soon'. Record 1, which is C, is deleted, so D
// stands for 'late'; A comes before B in the table and stands for 'soon'.
TEST_F(Views, AUniqueViewKeepsTheFirstLiveRecordOfEachKey) {
  DBGOTO(1);
  DBDEL();
  DBSETVIEW({.cKey = "IF(NAME > 'B', 'late', 'soon')", .lUnique = true});
  EXPECT_EQ(names(), "DA");
}

// The second view is built over the first, yet one clearing goes back to DOWN. ORDSETFOCUS("UP")
// returns the order that was current until then.
TEST_F(Views, ClearingReturnsToTheOrderBeforeTheFirstViewUnlessToldOtherwise) {
  DBSETVIEW({.bFor = is_not_b});
  DBSETVIEW({.cFor = "NAME != 'C'", .cKey = "NAME", .lCurrent = true});
  EXPECT_EQ(names(), "AD");
  DBCLEARVIEW();
  EXPECT_EQ(ORDSETFOCUS("UP"), "DOWN");

  // UP is current here, but lKeepSaved holds on to the DOWN saved earlier, so clearing returns to
  // DOWN.
  DBSETVIEW({.lKeepSaved = true});
  DBCLEARVIEW();
  EXPECT_EQ(ORDSETFOCUS(), "DOWN");

  DBSETVIEW({});
  ORDSETFOCUS("UP");
  // With true, the order chosen since the view was set stays current in place of the saved one.
  DBCLEARVIEW(true);
  EXPECT_EQ(ORDSETFOCUS(), "UP");
}

// Opening ITEMS again in the same area drops the view and the saved DOWN. The new table has only
// UP, which clearing must leave current.
TEST_F(Views, TheNextTableInTheAreaDoesNotInheritTheSavedOrder) {
  DBSETVIEW({});
  DBOPEN("ITEMS", {.cAlias = "LOOKUP", .lShared = true});
  ORDADD("UP");
  DBCLEARVIEW();
  EXPECT_EQ(names(), "ABCD");
}

TEST_F(Views, TheWaitBoxShowsUnlessTheCallerHasOneOrWantsNone) {
  std::optional<std::string> shown;
  // Runs for the records while the view is being built, so it catches the text of the box at that
  // moment.
  const auto watch = [&] {
    shown = CURMSG();
    return true;
  };
  DBSETVIEW({.bFor = watch});
  EXPECT_EQ(shown, "Elaborazione in corso...");
  EXPECT_EQ(CURMSG(), std::nullopt);

  DBSETVIEW({.bFor = watch, .lSilent = true});
  EXPECT_EQ(shown, std::nullopt);

  // The caller's own box is up already, and the build must leave it in place.
  POPMSG("Stampa in corso");
  DBSETVIEW({.bFor = watch});
  EXPECT_EQ(CURMSG(), "Stampa in corso");
}

// The bag cannot be made in a folder that does not exist, and the failure must not cost the table
// the orders it had.
TEST_F(Views, ABuildThatFailsLeavesTheOtherBagsOpen) {
  SETTEMP("MISSING\\");
  EXPECT_THROW(DBSETVIEW({}), Break);
  EXPECT_EQ(ORDLIST(), own_bags);
}

TEST_F(Views, AViewBagIsNeitherWrittenNorErasedThroughALink) {
  // Without a user context the bag lies in the current folder, which others may write in.
  const LinkTarget target("OUTSIDE\\CLIENTI.NTX");
  make_file_link(view_bag_name(1), target.path());
  EXPECT_THROW(DBSETVIEW({.cKey = "NAME"}), Break);
  EXPECT_EQ(ORDLIST(), own_bags);
  // DBCLEARVIEW and DBCLOSE both erase the view bag of their area, so each gets its chance at the
  // link before the target is compared.
  DBCLEARVIEW();
  DBCLOSE();
  EXPECT_EQ(target.state(), target.first);
  EXPECT_THAT(boxes.texts(),
              ElementsAre("Impossibile accedere al file " + UPPER(FULLNAME(view_bag_name(1))) + "."));
}

// In area 250 DBSETVIEW raises kBound, and DBCLEARVIEW leaves the table's own order alone.
TEST_F(Views, OnlyTheFirst249AreasCanHaveAView) {
  DBSELECTAREA(249);
  DBOPEN("ITEMS", {.cAlias = "LAST", .lShared = true});
  DBSETVIEW({.cKey = "NAME"});
  EXPECT_EQ(names(), "ABCD");

  DBSELECTAREA(250);
  DBOPEN("ITEMS", {.cAlias = "BEYOND", .lShared = true});
  ORDADD("DOWN");
  EXPECT_EQ(raised_error([] { DBSETVIEW({}); }).genCode, gen_code::kBound);
  DBCLEARVIEW();
  EXPECT_EQ(names(), "DCBA");
}

// Once Rank is unregistered, the key of RANKED can no longer be evaluated, so its bag fails when
// clearing opens the bags again. That one failure is swallowed, RANKED drops out of the list, and
// DOWN is current as before.
TEST_F(Views, ClearingGoesOnWithoutABagThatNoLongerOpens) {
  register_routine("Rank", SideEffects::kNone, [](auto) { return Value(1); });
  ORDBUILD("RANKED", {.cKey = "Rank()"});
  ORDSETFOCUS("DOWN");
  DBSETVIEW({.cKey = "NAME"});
  unregister_routine("Rank");

  int failures = 0;
  const ScopedErrorHandler counting([&](const Error&) -> Value {
    ++failures;
    throw Break{};
  });
  DBCLEARVIEW();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ORDLIST(), own_bags);
  EXPECT_EQ(ORDSETFOCUS(), "DOWN");

  failures = 0;
  DBCLOSEAREA();
  EXPECT_THROW(DBCLEARVIEW(), Break);
  EXPECT_EQ(failures, 3);
}

class ViewRequests : public Views {
 protected:
  // Worked out when the fixture is built, so it fits only tests that do not change the temporary
  // folder with SETTEMP.
  std::string missing_bag_message = "Impossibile aprire il file " + UPPER(FULLNAME(view_bag_name(1))) + ".";
  CommandTaker server;
};

// Of the four open areas only 1 and 12 are listed; the aliases VUKOLOCK2 and NET keep the other
// two out. The bag TWO holds two orders, so its name appears twice, and a copy of it is left in
// the current folder.
TEST_F(ViewRequests, TheCommandListsEveryAreaButThoseOfLocks) {
  CREATEDIR("Private");
  const auto open_in = [](int area, const char* alias) {
    DBSELECTAREA(area);
    DBOPEN("ITEMS", {.cAlias = alias, .lShared = true});
  };
  open_in(2, "VUKOLOCK2");
  open_in(kLastWorkArea, "NET");
  open_in(12, "OTHER");
  ORDBUILD("Private\\TWO", {.cTag = "A", .cKey = "NAME"});
  ORDBUILD("Private\\TWO", {.cTag = "B", .cKey = "NAME"});
  const std::string bag = ORDBAGNAME(1);
  const std::string table = UPPER(table_path());
  DBSELECTAREA(1);

  EXPECT_THROW(DBSETVIEW({.cFor = "NAME > 'A'", .cKey = "FIELD -> NAME", .lUnique = true, .lServer = true}),
               Break);
  ASSERT_EQ(server.taken.size(), 1U);
  // Each line end becomes a bar, so that the whole request can be compared as one string.
  EXPECT_EQ(STRTRAN(server.taken[0], "\r\n", "|"),
            "[Command]|Command=SETVIEW|[Table]|Table1=" + table + "|Table12=" + table +
                "|[Alias]|Alias1=ITEMS|Alias12=OTHER|[Index12]|Index1=" + bag + "|Index2=" + bag +
                "|[Select]|Alias=ITEMS|[Order]|OrdTag=\x7fVIEW1|OrdKey=FIELD -> NAME|OrdFor=NAME > 'A'|"
                "OrdCur=N|OrdUni=S|");
  EXPECT_TRUE(file_exists("TWO.NTX"));
}

// Private\UP has the same file name as UP.NTX in the current folder, which belongs to area 1. The
// request still goes out, but the bytes of that file must not change.
TEST_F(ViewRequests, AFileOfTheBagsNameInTheSharedFolderIsNeverOverwritten) {
  CREATEDIR("Private");
  const std::string theirs = file_bytes("UP.NTX");
  DBSELECTAREA(2);
  DBOPEN("ITEMS", {.cAlias = "OTHER", .lShared = true});
  ORDBUILD("Private\\UP", {.cKey = "-RECNO()"});
  const std::string bag = ORDBAGNAME(1);
  DBSELECTAREA(1);

  EXPECT_THROW(DBSETVIEW({.cFor = ".T.", .lServer = true}), Break);
  ASSERT_EQ(server.taken.size(), 1U);
  EXPECT_NE(server.taken[0].find("[Index2]\r\nIndex1=" + bag + "\r\n"), std::string::npos);
  EXPECT_EQ(file_bytes("UP.NTX"), theirs);
}

// A copy that followed the link would create MISSING.NTX in OUTSIDE. The request is sent all the
// same.
TEST_F(ViewRequests, TheCopyOfABagIsNotMadeThroughADanglingLink) {
  CREATEDIR("Private");
  DBSELECTAREA(2);
  DBOPEN("ITEMS", {.cAlias = "OTHER", .lShared = true});
  ORDBUILD("Private\\TWO", {.cKey = "NAME"});
  make_dangling_link("TWO.NTX", "OUTSIDE\\MISSING.NTX");
  DBSELECTAREA(1);

  EXPECT_THROW(DBSETVIEW({.cFor = ".T.", .lServer = true}), Break);
  EXPECT_EQ(server.taken.size(), 1U);
  EXPECT_FALSE(file_exists("OUTSIDE\\MISSING.NTX"));
}

TEST_F(ViewRequests, ALinkPlantedAsTheServersResultIsNotTaken) {
  CREATEDIR("WORK");
  SETTEMP(FULLNAME("WORK") + "\\");
  const LinkTarget target("OUTSIDE\\CLIENTI.NTX");
  // Puts a link where the result is looked for, while the request file still exists.
  server.before_deleting = [&](const std::string& file) {
    make_file_link(result_bag_of(file), target.path());
  };
  EXPECT_THROW(DBSETVIEW({.lServer = true}), Break);
  EXPECT_EQ(ORDLIST(), own_bags);
  EXPECT_FALSE(file_exists(view_bag_name(1)));
  DBCLOSE();
  EXPECT_EQ(target.state(), target.first);
}

TEST_F(ViewRequests, AnOlderViewNeverPassesForTheServersResult) {
  DBSETVIEW({.bFor = is_not_b});
  // Stays open to the end of the test, so the bag of the earlier view is in use during both
  // requests. The first gets no result; the second gets a copy of UP, and still breaks with
  // another message.
  const OwnedHandle held = FOPEN(view_bag_name(1), FileAccess::kRead, FileSharing::kDenyNone);
  EXPECT_THROW(DBSETVIEW({.lServer = true}), Break);
  EXPECT_EQ(ORDLIST(), own_bags);

  server.before_deleting = [](const std::string& file) { COPYFILE("UP.NTX", result_bag_of(file)); };
  EXPECT_THROW(DBSETVIEW({.lServer = true}), Break);
  EXPECT_EQ(ORDLIST(), own_bags);
  EXPECT_THAT(boxes.texts(),
              ElementsAre(missing_bag_message, STRTRAN(missing_bag_message, "aprire il", "accedere al")));
  EXPECT_FALSE(has_command_files());
}

// Each call asks for the server, and the empty list at the end proves that no request was sent.
TEST_F(ViewRequests, AViewThatTheServerCouldNotReproduceIsBuiltHere) {
  const auto view = [](ViewOptions options) {
    options.lServer = true;
    DBSETVIEW(options);
    const std::string rows = names();
    DBCLEARVIEW();
    return rows;
  };
  EXPECT_EQ(view({.cFor = R"("A" != NAME .AND. NAME != "C")"}), "DB");
  EXPECT_EQ(view({.cKey = "'<' + NAME + '>'"}), "ABCD");
  EXPECT_EQ(view({.bFor = is_not_b}), "DCA");
  EXPECT_EQ(view({.lCurrent = true}), "DCBA");
  // C is record 1 and B is record 4, so the key RECNO() puts C first within the scope.
  narrow_up_to("B", "C");
  EXPECT_EQ(view({.cKey = "RECNO()", .lCurrent = true}), "CB");

  DBCREATE("PRIVATE", {{"NAME", 'C', 1}});
  // PRIVATE is opened without lShared, so no other program could open it; that alone keeps the
  // next view here.
  DBOPEN("PRIVATE", {.lNewArea = true});
  DBSELECTAREA(1);
  EXPECT_EQ(view({.cKey = "RECNO()"}), "CADB");
  EXPECT_THAT(server.taken, IsEmpty());
}

}  // namespace
}  // namespace voltarix::test
