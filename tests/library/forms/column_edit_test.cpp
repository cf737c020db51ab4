#include "library/forms/column_edit.h"

#include <gmock/gmock.h>

#include "kit/button.h"
#include "kit/message_loop.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/views.h"
#include "runtime/text.h"
#include "tests/library/data/watched_storage.h"
#include "tests/library/forms/towns.h"
#include "tests/support/host_shell.h"
#include "tests/support/input.h"
#include "tests/support/raised_error.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int kRomeRecord = 2;

/// Runs `work` on the table as another user.
void as_other_user(const std::function<void()>& work) {
  const SelectedArea free_area(0);
  DBOPEN("TOWNS", {.cAlias = "OTHER", .lShared = true});
  work();
  DBCLOSEAREA();
}

void expect_no_lock() {
  as_other_user([] { EXPECT_TRUE(FLOCK()); });
}

void cancel() { press_key(VK_ESCAPE); }

class ColumnEdit : public TownsBrowse {
 protected:
  ColumnEdit() {
    go_to("Roma");
    changes = 0;
  }

  /// The browse repaints under the editor, as it does when a window passes over it.
  bool edit(bool append, const Script::Action& user, const std::string& picture = {}) {
    Script script;
    script.then([&] {
      shown_in_editor = window_text(GetFocus());
      expect_no_lock();
      grid->DrawBrowse();
      user();
    });
    const bool stored = EDCOL(*grid, append, picture);
    expect_no_lock();
    return stored;
  }

  const std::string before = stored_towns();
  std::string shown_in_editor;
};

TEST_F(ColumnEdit, StoresWhatWasConfirmedAndFollowsTheRecord) {
  EXPECT_TRUE(edit(
      false, [] { type_text("zagarolo\r"); }, "@!"));
  EXPECT_EQ(shown_in_editor, "ROMA");
  EXPECT_EQ(stored_towns(), STRTRAN(before, "Roma", "ZAGAROLO"));
  EXPECT_EQ(current(), "ZAGAROLO");
  EXPECT_EQ(changes, 1);
}

TEST_F(ColumnEdit, TheFirstFieldIsWrittenWhicheverFieldTheColumnShows) {
  grid->bLine = [](TWBrowse&) {
    const SelectedArea area("TOWNS");
    return BrowseLine{FIELDGET("CODE").text()};
  };
  grid->DrawBrowse();
  EXPECT_TRUE(edit(false, [] { type_text("T99\r"); }));
  EXPECT_EQ(shown_in_editor, "T02");
  EXPECT_EQ(stored_towns(), STRTRAN(before, "Roma", "T99"));
  as_other_user([] {
    DBGOTO(kRomeRecord);
    EXPECT_EQ(FIELDGET("CODE"), "T02");
  });
}

TEST_F(ColumnEdit, AnUnchangedOrCancelledCellWritesNothing) {
  EXPECT_TRUE(edit(false, [] { type_text("\r"); }));
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(edit(false, [] {
    type_text("Ostia");
    cancel();
  }));
  EXPECT_THAT(boxes.texts(), ElementsAre("Annullo le modifiche?"));
  EXPECT_EQ(stored_towns(), before);
  EXPECT_EQ(current(), "Roma");
}

TEST_F(ColumnEdit, ARecordThatAnotherUserDeletesMeanwhileIsWrittenAndRecalled) {
  EXPECT_TRUE(edit(false, [this] {
    as_other_user([] {
      DBGOTO(kRomeRecord);
      DBDEL();
    });
    grid->DrawBrowse();
    type_text("Ostia\r");
  }));
  EXPECT_EQ(stored_towns(), STRTRAN(before, "Roma", "Ostia"));
  EXPECT_EQ(current(), "Ostia");
}

TEST_F(ColumnEdit, WhatAnotherUserWritesToTheRecordMeanwhileIsKept) {
  EXPECT_TRUE(edit(false, [] {
    as_other_user([] {
      DBGOTO(kRomeRecord);
      DBLOCK(true);
      FIELDPUT("CODE", "NEW");
    });
    type_text("Ostia\r");
  }));
  as_other_user([] {
    DBGOTO(kRomeRecord);
    EXPECT_EQ(RTRIM(FIELDGET("NAME").text()) + FIELDGET("CODE").text(), "OstiaNEW");
  });
}

TEST_F(ColumnEdit, TheEditorShowsTheRecordThatIsWrittenWhenTheRowsChangeAsItOpens) {
  grid->bChange = [](TWBrowse& browse) {
    browse.bChange = {};
    as_other_user([] {
      DBGOTO(kRomeRecord);
      DBDEL();
    });
  };
  edit(true, cancel);
  EXPECT_EQ(shown_in_editor, "");
}

TEST_F(ColumnEdit, AFailedWriteLeavesNoLock) {
  bool disk_is_full = false;
  const WatchedStorage disk([&](const std::string& action, const std::string& path) {
    if (action == "write" && std::exchange(disk_is_full, false)) throw TableError(Fault::kDiskFull, path);
  });
  {
    const SelectedArea area("TOWNS");
    DBOPEN("TOWNS", {.lShared = true});
    STABILIZE(*grid);
  }
  const auto user = [&] {
    disk_is_full = true;
    type_text("Ostia\r");
  };
  EXPECT_THROW(edit(false, user), Break);
  expect_no_lock();
  disk_is_full = true;
  EXPECT_THROW(EDCOL(*grid, true), Break);
  expect_no_lock();
  EXPECT_THAT(boxes.texts(), ElementsAre(HasSubstr("insufficiente"), HasSubstr("insufficiente")));
  EXPECT_EQ(stored_towns(), before);
  grid->cAlias.clear();
  DBCLOSEALL();
}

TEST_F(ColumnEdit, AFirstFieldThatIsNoTextIsAnErrorBeforeAnythingIsLocked) {
  DBCREATE("NUMBERS", {{"NUMBER", 'N', 3}});
  DBOPEN("NUMBERS", {.lShared = true});
  DBAPP();
  DBUNLOCK();
  grid->cAlias = "NUMBERS";
  grid->bLine = [](TWBrowse&) { return BrowseLine{"  0"}; };
  STABILIZE(*grid);
  EXPECT_EQ(raised_error([this] { edit(false, [] { type_text("7\r"); }); }).genCode, gen_code::kArgument);
  DBOPEN("NUMBERS", {.lNewArea = true, .cAlias = "OTHER", .lShared = true});
  EXPECT_TRUE(FLOCK());
}

TEST_F(ColumnEdit, AnAppendedRecordOutsideTheScopeIsTheOnlyOneTouched) {
  EXPECT_FALSE(edit(true, cancel));
  EXPECT_EQ(shown_in_editor, "");
  EXPECT_EQ(stored_towns(), before + "*;");

  EXPECT_TRUE(edit(true, [] { type_text("Ostia\r"); }));
  EXPECT_EQ(shown_in_editor, "");
  EXPECT_EQ(stored_towns(), before + "*;Ostia;");
  EXPECT_EQ(current(), "Anzio");
}

TEST_F(ColumnEdit, AnAppendedRowShowsWhileItIsEditedAndThenInItsPlace) {
  {
    const SelectedArea area("TOWNS");
    DBCLEARVIEW();
    ORDLISTCLEAR();
    ORDADD("BYNAME");
    STABILIZE(*grid);
  }
  const int rows = grid->oVScroll->nMax;
  EXPECT_FALSE(edit(true, [&] {
    EXPECT_EQ(grid->oVScroll->nMax, rows + 1);
    cancel();
  }));
  EXPECT_EQ(grid->oVScroll->nMax, rows);

  EXPECT_TRUE(edit(true, [] { type_text("Ostia\r"); }));
  EXPECT_EQ(current(), "Ostia");
  EXPECT_EQ(grid->oVScroll->GetPos(), 4);
  EXPECT_EQ(stored_towns(), before + "*;Ostia;");
}

TEST_F(ColumnEdit, TheEnterThatOpensTheEditorPressesNoButtonBehindIt) {
  TButton::New(window, {.nTop = 200, .lDefault = true, .bAction = [] { ADD_FAILURE() << "pressed"; }});
  bool stored = false;
  grid->bLDblClick = [&](auto&&...) { stored = edit(false, [] { type_text("Ostia\r"); }); };
  press_key(VK_RETURN);
  ASSERT_TRUE(pump_until([&] { return stored; }));
  EXPECT_EQ(current(), "Ostia");
}

TEST_F(ColumnEdit, ThereIsNothingToEditWithoutRows) {
  {
    const SelectedArea area("TOWNS");
    ORDSCOPE(Scope::kTop, "ZZ");
    DBGOTOP();
    STABILIZE(*grid);
  }
  const Script no_editor;
  EXPECT_FALSE(EDCOL(*grid, false));
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(ColumnEdit, AProtectedDiskIsToldAndNothingIsWritten) {
  EXPECT_FALSE(edit(true, [] {
    host_shell("chmod a-w .");
    cancel();
  }));
  EXPECT_FALSE(EDCOL(*grid, true));
  go_to("Roma");
  EXPECT_FALSE(edit(false, [] { type_text("Ostia\r"); }));
  host_shell("chmod u+w .");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, "Disco protetto da scrittura."));
  EXPECT_EQ(stored_towns(), before + ";");
}

}  // namespace
}  // namespace voltarix::test
