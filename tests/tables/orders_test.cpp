/*
 * Checks how orders are numbered, focused, sought, scoped, filtered and rebuilt, on a small table
 * with a repeated name. Tests create or add bags, change records, and compare the records visited
 * with lists worked out by hand. Several clear the order list and add the bag again, which
 * separates what the file keeps from what lives in the open area. Within a test the steps build on
 * each other, since focus, scope and current record carry over.
 */
#include "runtime/expression.h"
#include "tests/tables/table_fixture.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;

class Orders : public TableTest {
 protected:
  // These become records 1 to 5, so by name they run 2, 3, 1, 5, 4: the two Rossi, 1 and 5, follow
  // their record numbers.
  Orders() { start_with({"Rossi", "Bianchi", "Rosa", "Verdi", "Rossi"}); }

  // Leaves the area on the changed record, so a test that checks a position must move there
  // afterwards.
  static void change(int record, std::string_view field, const Value& value) {
    DBGOTO(record);
    RLOCK();
    FIELDPUT(field, value);
    DBUNLOCK();
  }
};

TEST_F(Orders, AreNumberedByBagAndCreationAndKeepTheirNumberWhenRebuilt) {
  ORDCREATE("first.ntx", {.cTag = "zeta", .cKey = "NAME"});
  ORDCREATE("first.ntx", {.cTag = "alpha", .cKey = "AMOUNT", .lUnique = true});
  ORDCREATE("a long bag name", {.cKey = "BORN"});
  // Tags ignore case, so this replaces the first order and keeps its number 1 instead of becoming
  // number 4.
  ORDCREATE("first.ntx", {.cTag = "Zeta", .cKey = "UPPER(NAME)"});
  ORDLISTCLEAR();
  ORDLISTADD("first.ntx");
  ORDLISTADD("a long bag name");

  EXPECT_EQ(ORDKEY(), "UPPER(NAME)");
  // ORDSETFOCUS returns the order that had the focus before the call, here number 1, not the one
  // it selects.
  EXPECT_EQ(ORDSETFOCUS(2), "ZETA");
  EXPECT_TRUE(ORDISUNIQUE());
  EXPECT_EQ(ORDSETFOCUS("a long bag name"), "ALPHA");
  EXPECT_EQ(ORDNUMBER(), 3);
  EXPECT_EQ(order_bag_path("alpha"), "FIRST.NTX");
  EXPECT_EQ(order_bag_path(3), "A LONG BAG NAME.CDX");
  EXPECT_EQ(order_bag_path(4), "");
  ORDSETFOCUS("none");
  EXPECT_EQ(ORDNUMBER(), 0);
}

TEST_F(Orders, AddingABagMovesOnlyWhenItIsNewAndGetsTheFocus) {
  ORDCREATE("names", {.cKey = "NAME"});
  ORDCREATE("amounts", {.cKey = "AMOUNT"});
  ORDLISTCLEAR();
  DBGOTO(4);
  ORDLISTADD("names");
  EXPECT_EQ(RECNO(), 2);

  DBGOTO(4);
  ORDLISTADD("amounts");
  EXPECT_EQ(ORDSETFOCUS(0), "NAMES");
  // The bag is already listed, so this gives it the focus without adding an order, and the area
  // stays on record 4.
  ORDLISTADD("amounts");
  EXPECT_EQ(ORDSETFOCUS(), "AMOUNTS");
  EXPECT_EQ(RECNO(), 4);
  EXPECT_EQ(order_bag_path(3), "");
}

TEST_F(Orders, KeysOfEveryTypeSortAndAreFound) {
  change(1, "AMOUNT", -0.5);
  change(2, "AMOUNT", -300);
  change(3, "AMOUNT", 0);
  change(1, "BORN", Date(2001, 1, 1));
  change(4, "BORN", Date(1999, 12, 31));
  change(2, "ACTIVE", true);
  change(5, "NAME", "Rossini");
  const struct {
    const char* key;
    std::vector<int> records;
    Value sought;
    int found;
  } cases[] = {
      {"AMOUNT", {2, 1, 3, 4, 5}, -0.5, 1},
      {"-AMOUNT", {5, 4, 3, 1, 2}, 0, 3},
      {"BORN", {2, 3, 5, 4, 1}, Date(1999, 12, 31), 4},
      {"ACTIVE", {1, 3, 4, 5, 2}, true, 2},
      {"RECNO()", {1, 2, 3, 4, 5}, 4, 4},
      {"TRIM(NAME)", {2, 3, 1, 5, 4}, "Rossin", 5},
      {"LEFT(NAME, 4)", {2, 3, 1, 5, 4}, "Ross  ", 1},
  };
  for (const auto& [key, records, sought, found] : cases) {
    // With the same bag and no tag, each pass replaces the order of the pass before. The checks
    // after the loop therefore meet the last key, LEFT(NAME, 4).
    ORDCREATE("people", {.cKey = key});
    EXPECT_EQ(visited_records(), records) << key;
    EXPECT_TRUE(DBSEEK(sought)) << key;
    EXPECT_EQ(RECNO(), found) << key;
  }
  EXPECT_FALSE(DBSEEK("Rossi")) << "longer than the key";
  EXPECT_FALSE(DBSEEK(1)) << "of another type";
  ORDSETFOCUS(0);
  EXPECT_EQ(raised_error([] { DBSEEK(1); }).genCode, gen_code::kNoOrder);
}

TEST_F(Orders, AUniqueOrderHasOneRecordForEachKey) {
  ORDCREATE("people", {.cKey = "NAME", .lUnique = true});
  EXPECT_THAT(visited_records(), ElementsAre(2, 3, 1, 4));
  add_people({"Verdi", "Neri"});
  change(5, "NAME", "Alti");
  // Record 5 had no entry while it shared "Rossi" with record 1. Its new name brings it in, and
  // record 1 must keep its own entry. Record 6 repeats "Verdi" and stays out.
  EXPECT_THAT(visited_records(), ElementsAre(5, 2, 7, 3, 1, 4));
}

TEST_F(Orders, EachKeepsItsScopeWhichAlsoHoldsFromOutside) {
  ORDCREATE("amounts", {.cKey = "AMOUNT"});
  ORDSCOPE(Scope::kTop, "Ros");
  EXPECT_EQ(ORDKEYCOUNT(), 5) << "a scope of another type limits nothing";
  ORDCREATE("names", {.cKey = "NAME"});
  ORDSCOPE(Scope::kTop, "Ross");
  ORDSCOPE(Scope::kBottom, "Ross");
  ORDSETFOCUS(1);
  EXPECT_EQ(ORDSCOPE(Scope::kBottom), Value());
  ORDSETFOCUS(2);

  // Record 2, Bianchi, sorts before the scope, which holds records 1 and 5. A skip from outside
  // enters at the nearer end: forward to 1, and from Verdi back to 5.
  DBGOTO(2);
  EXPECT_EQ(ORDKEYNO(), 0);
  DBSKIP();
  EXPECT_EQ(RECNO(), 1);
  DBGOTO(4);
  DBSKIP(-1);
  EXPECT_EQ(RECNO(), 5);
  EXPECT_FALSE(ORDKEYGOTO(3));
  EXPECT_TRUE(DBEOF());
}

TEST_F(Orders, AViewIsBuiltByItsBlockAndKeptByItsText) {
  ORDCREATE("names", {.cKey = "NAME"});
  ORDSCOPE(Scope::kTop, "R");
  ORDSCOPE(Scope::kBottom, "R");
  const OrderOptions view{
      .cKey = "-AMOUNT",
      .conditions = {
          .cFor = "!DELETED()", .bFor = [] { return FIELDGET("AMOUNT").number() > 1; }, .lUseCurrent = true}};
  ORDCREATE("\x7fview1.ntx", view);
  // The scope "R" offers records 3, 1 and 5, and the block drops record 1, whose amount is not
  // above 1. By -AMOUNT, 5 comes before 3.
  EXPECT_THAT(visited_records(), ElementsAre(5, 3));

  change(1, "NAME", "Russo");
  add_people({"Neri"});
  DBGOTO(3);
  RLOCK();
  DBDELETE();
  settings().deleted = false;
  // Upkeep follows the cFor text alone: record 6 enters although neither its name fits the scope
  // nor the block is asked, and record 3 leaves on deletion. With the deleted filter off, its
  // absence is the order's own doing.
  EXPECT_THAT(visited_records(), ElementsAre(6, 5));

  ORDCREATE("\x7fview1.ntx", {.cKey = "NAME", .conditions = {.lUseCurrent = true}});
  EXPECT_THAT(visited_records(), ElementsAre(6, 5)) << "a view over the view that it replaces";
  EXPECT_EQ(ORDNUMBER(), 2);
}

TEST_F(Orders, AKeyBlockStandsForTheTextWhileTheBagIsOpen) {
  ORDCREATE("people", {.cKey = "Unknown(AMOUNT)", .bKey = [] { return -FIELDGET("AMOUNT").number(); }});
  add_people({"Neri"});
  EXPECT_THAT(visited_records(), ElementsAre(6, 5, 4, 3, 2, 1));
  ORDLISTCLEAR();
  // Clearing the list drops the block, so the key text has to be compiled, and its function is
  // unknown. The failed bag must not stay in the list.
  EXPECT_EQ(raised_error([] { ORDLISTADD("people"); }).genCode, gen_code::kNoFunction);
  EXPECT_EQ(order_bag_path(1), "");
}

TEST_F(Orders, AKeyTextInAFileCannotCallARoutineWithSideEffects) {
  int calls = 0;
  register_routine("Wipe", SideEffects::kPossible, [&](auto) { return ++calls; });
  // The block supplies the keys during the build, so the count stays 0 until the bag is read back
  // from its file.
  ORDCREATE("people", {.cKey = "Wipe()", .bKey = RECNO});
  ORDLISTCLEAR();
  EXPECT_NE(raised_error([] { ORDLISTADD("people"); }).genCode, 0);
  EXPECT_EQ(calls, 0);
  // The routine holds a reference to the local count, so it must not outlive this test.
  unregister_routine("Wipe");
}

TEST_F(Orders, AFailedBuildLeavesNoFileAndTheOldOrder) {
  ORDCREATE("people", {.cKey = "NAME"});
  // A condition that moves the record pointer would upset the walk that builds the order, so it
  // must be refused.
  const auto moves = [] {
    DBSKIP();
    return true;
  };
  const std::pair<OrderOptions, int> cases[] = {
      {{.cKey = "NAME +"}, gen_code::kSyntax},
      {{.cKey = ""}, gen_code::kArgument},
      {{.cKey = "NIL"}, gen_code::kDataType},
      {{.cKey = "SPACE(241)"}, gen_code::kDataWidth},
      {{.cKey = "IF(AMOUNT = 4, 0, NAME)"}, gen_code::kDataType},
      {{.cKey = "NAME", .conditions = {.cFor = "NAME"}}, gen_code::kDataType},
      {{.cKey = "NAME", .conditions = {.bFor = moves}}, gen_code::kUnsupported},
  };
  for (const auto& bad : cases) {
    // The existing bag shows that the old order survives a failed build, the new one that no file
    // is left behind. SPACE(241) is one byte over the 240 used elsewhere, and the IF key changes
    // type at record 4.
    for (const char* bag : {"people", "fresh"}) {
      EXPECT_EQ(raised_error([&] { ORDCREATE(bag, bad.first); }).genCode, bad.second) << bad.first.cKey;
    }
  }
  EXPECT_FALSE(disk_.exists("FRESH.CDX"));
  EXPECT_THAT(visited_records(), ElementsAre(2, 3, 1, 5, 4));
}

TEST_F(Orders, TheDeepestTreeSurvivesRunsEitherWayAndReusesItsPages) {
  ORDCREATE("people", {.cKey = "STR(AMOUNT, 5) + REPLICATE('.', 235)", .conditions = {.cFor = "ACTIVE"}});
  add_people(std::vector<std::string>(295, ""));
  // Flipping ACTIVE adds or removes one entry per record, from either end of the key range. The
  // order ends up holding all records or none.
  const auto set_all = [](bool active, bool ascending) {
    for (int i = 1; i <= LASTREC(); ++i) change(ascending ? i : LASTREC() + 1 - i, "ACTIVE", active);
    EXPECT_EQ(ORDKEYCOUNT(), active ? LASTREC() : 0);
  };
  set_all(true, false);
  const std::size_t size = disk_.bytes("PEOPLE.CDX").size();
  // Allows two pages of 512 bytes for each of the 300 records, 307200 bytes in total.
  EXPECT_LT(size, 300U * 2 * 512) << "the tree has grown into a chain";
  set_all(false, true);
  set_all(true, true);
  set_all(false, false);
  set_all(true, false);
  // The last fill repeats the first one's direction, so an equal size shows that emptied pages
  // were used again.
  EXPECT_EQ(disk_.bytes("PEOPLE.CDX").size(), size);
}

}  // namespace
}  // namespace voltarix::test
