/*
 * Drives the table commands on a small table called people and checks positions, values and error
 * codes, and in places the raw bytes of the files. The fixture fills the table and gives access to
 * its files through disk_. Many tests open the table again before they look, so what they see has
 * been through the files. Refusals are caught with raised_error and compared by genCode, often
 * followed by a check that nothing changed.
 */
#include <cmath>

#include "runtime/expression.h"
#include "tests/tables/table_fixture.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Commands = TableTest;

TEST_F(Commands, AreasGoByNumberAndAlias) {
  start_with({"Anna"});
  DBSELECTAREA(kLastWorkArea);
  DBUSEAREA("people", {.cAlias = "far", .lShared = true});
  // "0" selects the lowest free area. Area 1 holds people, so that is 2, although the highest one
  // is in use as well.
  DBSELECTAREA("0");
  EXPECT_EQ(SELECT(), 2);
  EXPECT_FALSE(USED());
  EXPECT_THAT(used_areas(), ElementsAre(1, kLastWorkArea));
  {
    // Selects the area for the length of the block; afterwards area 2 is current again.
    const SelectedArea far("Far");
    EXPECT_EQ(ALIAS(), "FAR");
  }
  EXPECT_EQ(SELECT(), 2);
  // Both forms of the arrow reach into another area while area 2, which has no table, stays
  // selected. STR(1, 2) gives " 1", hence the blank in "Anna 1".
  EXPECT_EQ(Expression("TRIM(far->NAME) + STR(PEOPLE->(RECNO()), 2)").evaluate(), "Anna 1");

  // Without cAlias the name of the table becomes the alias, and area 1 already has it.
  EXPECT_EQ(raised_error([] { DBUSEAREA("people", {.lShared = true}); }).genCode, gen_code::kDuplicateAlias);
  EXPECT_EQ(raised_error([] { DBSELECTAREA("nobody"); }).genCode, gen_code::kNoAlias);
  // Text made of digits counts as an area number, so one too large is out of bounds rather than an
  // unknown alias, even with 400 digits.
  EXPECT_EQ(raised_error([] { DBSELECTAREA("99999999999"); }).genCode, gen_code::kBound);
  EXPECT_EQ(raised_error([] { DBSELECTAREA(std::string(400, '9')); }).genCode, gen_code::kBound);
  EXPECT_EQ(raised_error(DBGOTOP).genCode, gen_code::kNoTable);

  DBCLOSEALL();
  EXPECT_THAT(used_areas(), IsEmpty());
  EXPECT_EQ(SELECT(), 1);
}

TEST_F(Commands, ValuesComeBackAfterClosing) {
  // Longer than a character field can be, with a NUL, an end-of-file character and closing blanks,
  // any of which a careless reader might cut off.
  const std::string notes = std::string(5000, '\xE8') + '\0' + "\x1A end ";
  start_with({"a name that is too long", ""});
  DBGOTO(1);
  RLOCK();
  FIELDPUT("amount", -1234.565);
  FIELDPUT("BORN", Date(1999, 12, 31));
  FIELDPUT(4, true);
  FIELDPUT("NOTES", notes);
  DBUSEAREA("people");

  // NAME is 12 characters wide and AMOUNT 8 with 2 decimals: the name loses its end without an
  // error, and -1234.565 is rounded to -1234.57.
  EXPECT_EQ(FIELDGET(1), "a name that ");
  EXPECT_EQ(display_text(FIELDGET("AMOUNT")), "-1234.57");
  EXPECT_EQ(FIELDGET("BORN"), Date(1999, 12, 31));
  EXPECT_EQ(FIELDGET("ACTIVE"), true);
  EXPECT_EQ(FIELDGET("NOTES"), notes);
  EXPECT_EQ(VALTYPE(FIELDGET("NOTES")), 'M');
  // Two steps from record 1 of 2 lead to the end of file, where each field reads as empty.
  DBSKIP(2);
  for (int field = 1; field <= 5; ++field) EXPECT_TRUE(EMPTY(FIELDGET(field))) << field;
}

TEST_F(Commands, ARefusedValueChangesNothing) {
  start_with({"Anna"});
  RLOCK();
  const auto refusal = [](const char* field, const Value& value) {
    return raised_error([&] { FIELDPUT(field, value); }).genCode;
  };
  // Rounding comes before the check of the width: 99999.995 becomes 100000.00, nine characters for
  // a field of eight. -10000.00 is just as long.
  EXPECT_EQ(refusal("AMOUNT", 99999.995), gen_code::kDataWidth);
  EXPECT_EQ(refusal("AMOUNT", -10000), gen_code::kDataWidth);
  EXPECT_EQ(refusal("AMOUNT", std::nan("")), gen_code::kDataWidth);
  EXPECT_EQ(refusal("AMOUNT", "7"), gen_code::kDataType);
  EXPECT_EQ(refusal("NOTES", 7), gen_code::kDataType);
  EXPECT_EQ(refusal("NAME", Value()), gen_code::kDataType);
  EXPECT_EQ(refusal("NONE", 7), gen_code::kNoVariable);

  DBUSEAREA("people", {.lReadOnly = true});
  // Still the first value: none of the refused ones got through.
  EXPECT_EQ(FIELDGET("AMOUNT"), 1);
  EXPECT_EQ(refusal("AMOUNT", 7), gen_code::kReadOnly);
  EXPECT_EQ(raised_error(DBAPPEND).genCode, gen_code::kReadOnly);

  DBUSEAREA("people");
  DBSKIP();
  EXPECT_EQ(refusal("AMOUNT", 7), gen_code::kBound) << "a value put at the end of file would vanish";
}

TEST_F(Commands, ABadStructureLeavesTheOldTableAlone) {
  start_with({"Anna"});
  DBCLOSEAREA();
  // In turn: no fields, a width of 0 and of 256, two decimals in a width of three, an unknown
  // type, a blank in a name, a name of eleven characters, and two names that differ only in case.
  const std::vector<std::vector<Field>> structures = {
      {},
      {{"A", 'C', 0}},
      {{"A", 'C', 256}},
      {{"A", 'N', 3, 2}},
      {{"A", 'X', 1}},
      {{"A B", 'L'}},
      {{"ELEVENCHARS", 'L'}},
      {{"A", 'L'}, {"a", 'D'}},
  };
  for (const auto& structure : structures) {
    EXPECT_EQ(raised_error([&] { DBCREATE("people", structure); }).genCode, gen_code::kArgument);
  }
  DBUSEAREA("people");
  EXPECT_EQ(LASTREC(), 1);
}

TEST_F(Commands, MovesStopAtTheEnds) {
  // Record number, beginning of file and end of file, compared together because a move can change
  // all three.
  const auto place = [] { return std::tuple(RECNO(), DBBOF(), DBEOF()); };
  start_with({});
  EXPECT_EQ(place(), std::tuple(1, true, true));
  DBSKIP(-1);
  EXPECT_EQ(place(), std::tuple(1, true, true));

  add_people({"gone", "Anna", "Bruno", "gone"});
  FLOCK();
  // Deletes the last record, then the first. Later moves pass over both, so records 2 and 3 are
  // the ends.
  DBDELETE();
  DBGOTO(1);
  DBDELETE();
  EXPECT_TRUE(DELETED());
  DBGOTO(3);
  // Stops at 2, the first live record, and reports the beginning of file.
  DBSKIP(-5);
  EXPECT_EQ(place(), std::tuple(2, true, false));
  // The first step reaches 3; the second passes the deleted 4 and ends at 5, one past the last
  // record. A further step stays there.
  DBSKIP(2);
  DBSKIP();
  EXPECT_EQ(place(), std::tuple(5, false, true));
  DBSKIP(-1);
  EXPECT_EQ(place(), std::tuple(3, false, false));
  DBGOTO(-1);
  EXPECT_EQ(place(), std::tuple(5, true, true));
}

TEST_F(Commands, LocateFollowsTheOrderAndPassesHiddenRecords) {
  start_with({"Bruno", "Anna", "Berta", "Bice"});
  // By name the order is Anna, Berta, Bice, Bruno, so the search finds Berta although Bruno is
  // record 1.
  ORDCREATE("people", {.cKey = "NAME"});
  const auto begins_with_b = [] { return text_of("NAME").starts_with("B"); };
  EXPECT_TRUE(__DBLOCATE(begins_with_b));
  EXPECT_EQ(text_of("NAME"), "Berta");
  RLOCK();
  DBDELETE();
  // Starts from Berta, which has just been deleted, and must not find it again.
  EXPECT_TRUE(__DBLOCATE(begins_with_b, LocateFrom::kCurrent));
  EXPECT_EQ(text_of("NAME"), "Bice");
  DBSKIP();
  EXPECT_FALSE(FOUND());
  // Anna comes before the current record in this order, so a search onwards runs to the end.
  EXPECT_FALSE(__DBLOCATE([] { return text_of("NAME") == "Anna"; }, LocateFrom::kCurrent));
  EXPECT_TRUE(DBEOF());
}

TEST_F(Commands, ACopyHasTheLiveRecordsAndOnlyTheirMemos) {
  start_with({"Anna", "Bruno", "Carla"});
  FLOCK();
  for (DBGOTOP(); !DBEOF(); DBSKIP()) FIELDPUT("NOTES", "about " + text_of("NAME"));
  DBGOTO(2);
  DBDELETE();
  __DBCOPY("packed");
  // A copy onto the table that is open as its source is refused, and the source keeps its 3
  // records.
  EXPECT_EQ(raised_error([] { __DBCOPY("people"); }).genCode, gen_code::kCreate);
  EXPECT_EQ(LASTREC(), 3);

  DBUSEAREA("packed");
  EXPECT_EQ(LASTREC(), 2);
  EXPECT_THAT(visited_texts("NOTES"), ElementsAre("about Anna", "about Carla"));
  // The memo of the deleted record must not travel along unseen in the memo file.
  EXPECT_THAT(disk_.bytes("PACKED.FPT"), Not(HasSubstr("Bruno")));
}

TEST_F(Commands, ACopyKeepsWhatAnotherProgramNotedInTheHeader) {
  start_with({"Anna"});
  DBCLOSEALL();
  // The code page, and a byte that the format reserves in the first field's descriptor.
  constexpr std::size_t kCodePage = 29;
  // The header takes 32 bytes and each field's descriptor another 32; this is byte 18 of the
  // first.
  constexpr std::size_t kFirstFieldFlags = 32 + 18;
  // Changed while the table is closed, so that opening it reads the header anew.
  disk_.bytes("PEOPLE.DBF")[kCodePage] = '\x57';
  disk_.bytes("PEOPLE.DBF")[kFirstFieldFlags] = '\x01';
  const std::string header = disk_.bytes("PEOPLE.DBF").substr(32, 32 * 5);
  DBUSEAREA("people", {.lShared = true});
  __DBCOPY("copy");

  EXPECT_EQ(disk_.bytes("COPY.DBF")[kCodePage], '\x57');
  EXPECT_EQ(disk_.bytes("COPY.DBF").substr(32, 32 * 5), header);
}

TEST_F(Commands, ZapEmptiesTheTableAndKeepsItsOrdersAlive) {
  start_with(std::vector<std::string>(200, "old"));
  ORDCREATE("people", {.cTag = "NAME", .cKey = "NAME"});
  ORDCREATE("people", {.cTag = "DOWN", .cKey = "-AMOUNT"});
  // Emptying needs the table to itself, so it is opened again below without sharing.
  EXPECT_EQ(raised_error(__DBZAP).genCode, gen_code::kShared);

  DBUSEAREA("people");
  ORDLISTADD("people");
  // Gives the memo file an "old" too; otherwise its check below would prove nothing.
  FIELDPUT("NOTES", "old");
  EXPECT_EQ(ORDKEYCOUNT(), 200);
  __DBZAP();
  EXPECT_EQ(ORDKEYCOUNT(), 0);
  for (const char* file : {"PEOPLE.DBF", "PEOPLE.FPT", "PEOPLE.CDX"}) {
    EXPECT_THAT(disk_.bytes(file), Not(HasSubstr("old"))) << file;
  }

  add_people({"Bruno", "Anna", "Carla"});
  EXPECT_THAT(visited_records(), ElementsAre(2, 1, 3));
  // Drops the orders and reads them back from the bag, to show that the records added after the
  // emptying reached both of them there.
  ORDLISTCLEAR();
  ORDLISTADD("people");
  ORDSETFOCUS(2);
  EXPECT_THAT(visited_records(), ElementsAre(3, 2, 1));
}

class Password : public TableTest {
 protected:
  /// One plain record, and one that was written under the password.
  Password() {
    start_with({"Plain"});
    // Set after the first record was written, so that one stays plain.
    set_table_password("right");
    add_people({"Secret"});
    RLOCK();
    FIELDPUT("NOTES", "Secret notes");
    // Opens the table anew; each test then sets the password it needs.
    DBUSEAREA("people");
  }
};

TEST_F(Password, PlainAndEncryptedRecordsReadSideBySideAndACopyStaysEncrypted) {
  set_table_password("right");
  EXPECT_THAT(visited_texts("NAME"), ElementsAre("Plain", "Secret"));
  __DBCOPY("packed");
  EXPECT_THAT(disk_.bytes("PACKED.DBF") + disk_.bytes("PACKED.FPT"), Not(HasSubstr("Secret")));

  DBUSEAREA("packed");
  set_table_password("right");
  // The plain record never had a memo, so its text is empty.
  EXPECT_THAT(visited_texts("NOTES"), ElementsAre("", "Secret notes"));
}

TEST_F(Password, WithoutTheRightOneNothingIsShownOrSpoiled) {
  const std::string before = disk_.bytes("PEOPLE.DBF");
  for (const char* password : {"", "wrong"}) {
    set_table_password(password);
    // Moving through the table needs no password; reading or writing the encrypted record does.
    EXPECT_THAT(visited_records(), ElementsAre(1, 2));
    DBGOTO(2);
    EXPECT_EQ(raised_error([] { FIELDGET("NAME"); }).genCode, gen_code::kRead);
    EXPECT_EQ(raised_error([] { FIELDPUT("NAME", "x"); }).genCode, gen_code::kRead);
    EXPECT_EQ(raised_error([] { __DBCOPY("packed"); }).genCode, gen_code::kRead);
    // The copy fails partway, at the second record, and must not leave a partial table behind.
    EXPECT_FALSE(disk_.exists("PACKED.DBF"));
  }
  // The loop leaves "wrong" set, so this would add a record under a password other than the
  // table's.
  EXPECT_EQ(raised_error(DBAPPEND).genCode, gen_code::kRead);
  EXPECT_EQ(disk_.bytes("PEOPLE.DBF"), before);
}

}  // namespace
}  // namespace voltarix::test
