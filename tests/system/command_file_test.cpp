/*
 * Checks the command files through which a sender asks a server for work: how senders name, write
 * and hand over a file, and how read_command and read_view_request take foreign, repeated,
 * oversized or unreadable ones. Size limits are tested in pairs, with a file exactly at the limit
 * that must be read and one just beyond it that both readers must refuse. The fixture gives each
 * test a fresh library in an empty scratch folder, so the relative names used here start out free.
 */
#include "system/command_file.h"

#include <windows.h>

#include <gmock/gmock.h>

#include <optional>
#include <thread>
#include <vector>

#include "library/core/names.h"
#include "runtime/file_names.h"
#include "system/file_system.h"
#include "system/ini.h"
#include "tests/support/host_shell.h"
#include "tests/support/message_boxes.h"
#include "tests/support/raised_error.h"
#include "tests/support/started_library.h"
#include "tests/support/view_requests.h"
#include "tests/system/command_taker.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FieldsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

class CommandFile : public ::testing::Test {
 protected:
  StartedLibrary library;
};

TEST_F(CommandFile, OnlyAProgramFileInUseCountsAsARunningServer) {
  EXPECT_FALSE(ISSERVERRUNNING());
  put_file("SERVER.EXE", "MZ");
  EXPECT_FALSE(ISSERVERRUNNING());
  {
    const OwnedHandle held = FOPEN("SERVER.EXE", FileAccess::kRead, FileSharing::kDenyNone);
    EXPECT_TRUE(ISSERVERRUNNING());
  }
  // A read-only file refuses to be opened for writing even when nobody uses it, so that refusal
  // alone must not count as a running server.
  SETFILEATTRIBUTES("SERVER.EXE", FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(ISSERVERRUNNING());
  SETFILEATTRIBUTES("SERVER.EXE", FILE_ATTRIBUTE_NORMAL);
  // Asking must leave the program file's contents as they were.
  EXPECT_EQ(file_bytes("SERVER.EXE"), "MZ");
}

TEST_F(CommandFile, ThreeSendersWaitForTheDeletionAndTheFourthDoesNot) {
  CommandTaker server;
  CMDREINDEX();
  CMDUPDATEDB();
  CMDUPDATE();
  EXPECT_THAT(server.taken,
              ElementsAre("[Command]\r\nCommand=REINDEX\r\n", "[Command]\r\nCommand=UPDATEDB\r\n",
                          "[Command]\r\nCommand=UPDATE\r\n"));

  // This call returns with its file still in place, which shows that it did not wait. The wide
  // pattern would also find a draft left under another extension.
  CMDSINCWEB();
  const std::vector<DirectoryEntry> left = DIRECTORY("CMD_*.*");
  ASSERT_EQ(left.size(), 1U);
  EXPECT_THAT(left[0].name, StartsWith("CMD_\x7f"));
  EXPECT_EQ(CFILEEXT(left[0].name), "INI");
  EXPECT_EQ(file_bytes(left[0].name), "[Command]\r\nCommand=SINCWEB\r\n");
}

TEST_F(CommandFile, ANameThatAnotherProgramHasInAnyStateIsPassedOver) {
  constexpr int kTakenNames = 100;
  for (const std::string extension : {".TMP", ".INI", ".NTX"}) {
    const ScratchFolder folder;
    std::vector<std::string> taken;
    // Takes 100 names for moments 10 ms apart, the 1,000 ms from now on, so that a sender that
    // names its file by the clock runs into them.
    for (DateTime moment = now(); taken.size() < kTakenNames; moment.milliseconds += 10) {
      taken.push_back("CMD_" + unique_name_at(moment));
      put_file(taken.back() + extension, "theirs");
    }

    CMDSINCWEB();
    EXPECT_EQ(DIRECTORY("CMD_*.*").size(), taken.size() + 1) << extension;
    for (const std::string& name : taken) {
      ASSERT_EQ(file_bytes(name + extension), "theirs");
      // One file per name shows that the sender did not use a taken name with a different
      // extension either.
      ASSERT_EQ(DIRECTORY(name + ".*").size(), 1U) << extension;
    }
  }
}

TEST_F(CommandFile, AFolderThatRefusesTheFileIsNotTakenForDone) {
  const MessageBoxAnswerer boxes;
  host_shell("chmod a-w .");
  EXPECT_THROW(CMDREINDEX(), Break);
  // The folder must be writable again before anything in it can be created or deleted.
  host_shell("chmod u+w .");
  EXPECT_THAT(boxes.texts(), ElementsAre(StartsWith("Impossibile accedere al file CMD_")));
}

TEST_F(CommandFile, AWriteThatFailsHalfWayRaisesTheFileErrorAndSendsNothing) {
  // Far more keys than can be written before the other thread has got hold of the draft.
  const ViewRequest endless{.areas = {{.number = 1, .bags = std::vector<std::string>(100'000, "BAG")}}};
  OwnedHandle held;
  std::thread intruder([&held] {
    // Until there is a draft, the search finds nothing, the opening fails and the loop tries
    // again.
    for (WIN32_FIND_DATAA found{}; !held;) {
      FindClose(FindFirstFileA("CMD_*.TMP", &found));
      // Sharing only deletion makes later attempts to open the draft for reading or writing fail
      // while the handle is held, yet lets the sender delete it.
      held = own_valid(
          CreateFileA(found.cFileName, GENERIC_READ, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr));
    }
  });

  const Error error = raised_error([&] { request_view(endless); });
  intruder.join();
  // Released after the join, since the thread writes `held`, and before the search for files,
  // since a file deleted while open disappears only when its last handle closes.
  held.reset();
  EXPECT_EQ(error.genCode, gen_code::kWrite);
  EXPECT_FALSE(has_command_files());
}

TEST_F(CommandFile, ACommandIsTheFirstNameThatItsValueBeginsWith) {
  // UPDATEDB also begins with UPDATE, so the longer name has to be tried first; UPDATED lacks the
  // B and falls back to UPDATE. The value must be in capitals, though the section and key below
  // are found in any case.
  const std::vector<std::pair<std::string, std::optional<Command>>> cases = {
      {"SETVIEW", Command::kSetView},   {"REINDEX ALL", Command::kReindex},
      {"UPDATEDB", Command::kUpdateDb}, {"UPDATED", Command::kUpdate},
      {"SINCWEB2", Command::kSincWeb},  {"UPD", std::nullopt},
      {"reindex", std::nullopt},        {"", std::nullopt},
  };
  for (const auto& [value, command] : cases) {
    const std::string file = "CMD_" + value + ".INI";
    put_file(file, "[COMMAND]\r\ncommand=" + value + "\r\n");
    EXPECT_EQ(read_command(file), command) << value;
  }
}

TEST_F(CommandFile, AForeignRequestIsPairedByPositionAndFilledWithDefaults) {
  // Aliases go by position whatever their keys, so the first, BETA, joins Table12. Bags go by the
  // number in the section's name and keep the order of the file, Y before X. A number that is too
  // large, or missing as in T, becomes 0.
  put_file("CMD_1.INI",
           "[Table]\nTable12=B.DBF\nTable3=A.DBF\nTable99999999999=C.DBF\nT=D.DBF\n"
           "[Alias]\nfirst=BETA\nsecond=ALFA\n"
           "[Index3]\nIndex2=Y.NTX\nIndex1=X.NTX\n"
           "[Order]\nOrdKey=NAME\nOrdUni=SI\n");
  const ViewRequest request = read_view_request("CMD_1.INI").value();
  EXPECT_THAT(request.areas,
              ElementsAre(FieldsAre(12, "B.DBF", "BETA", IsEmpty()),
                          FieldsAre(3, "A.DBF", "ALFA", ElementsAre("Y.NTX", "X.NTX")),
                          FieldsAre(0, "C.DBF", "", IsEmpty()), FieldsAre(0, "D.DBF", "", IsEmpty())));
  EXPECT_EQ(request.alias, "");
  EXPECT_THAT(request.order, FieldsAre("", "NAME", "", false, true));
}

TEST_F(CommandFile, AnAreaListedTwiceIsRefusedAndItsBagsAreNotReadAgain) {
  // Table03 has the same number as Table3 but is another key: it keeps its own value, B.DBF, and
  // gets area 0. The second Table3 also gets 0, and its value is A.DBF, because looking up a
  // repeated key gives the first entry. Refused areas must not pick up the bags of Index0.
  put_file("CMD_1.INI",
           "[Table]\nTable3=A.DBF\nTable03=B.DBF\nTable3=C.DBF\nTable=D.DBF\n"
           "[Index3]\nIndex1=X.NTX\n[Index0]\nIndex1=Z.NTX\n");
  EXPECT_THAT(
      read_view_request("CMD_1.INI").value().areas,
      ElementsAre(FieldsAre(3, "A.DBF", "", ElementsAre("X.NTX")), FieldsAre(0, "B.DBF", "", IsEmpty()),
                  FieldsAre(0, "A.DBF", "", IsEmpty()), FieldsAre(0, "D.DBF", "", IsEmpty())));
}

/// A command file of exactly `size` bytes, which a key that no reader asks for fills up.
std::string padded_command(const std::string& keys, std::size_t size) {
  std::string bytes = keys + "[Padding]\r\nPadding=";
  // Leaves two bytes for the line end. `size` must have room for the keys, the padding's own key
  // and that line end, or the resize would cut into them.
  bytes.resize(size - 2, 'x');
  return bytes + "\r\n";
}

TEST_F(CommandFile, AFileLargerThanAnyRequestIsRefusedLikeOneWithoutACommand) {
  const std::string keys = "[Command]\r\nCommand=SETVIEW\r\n[Table]\r\nTable1=ITEMS\r\n";
  put_file("CMD_LARGEST.INI", padded_command(keys, kLargestCommandFile));
  EXPECT_EQ(read_command("CMD_LARGEST.INI"), Command::kSetView);
  EXPECT_THAT(read_view_request("CMD_LARGEST.INI").value().areas,
              ElementsAre(FieldsAre(1, "ITEMS", "", IsEmpty())));

  put_file("CMD_LARGER.INI", padded_command(keys, kLargestCommandFile + 1));
  EXPECT_EQ(read_command("CMD_LARGER.INI"), std::nullopt);
  EXPECT_EQ(read_view_request("CMD_LARGER.INI"), std::nullopt);
}

TEST_F(CommandFile, AFileOfMoreLineEndsThanAnyRequestIsRefusedLikeOneWithoutACommand) {
  const std::string keys = "[Command]\r\nCommand=SETVIEW\r\n[Table]\r\nTable1=ITEMS\r\n";
  // The four lines of `keys` end in \r\n, and both characters count, which makes the 8 taken off
  // here. The single \r added further down is then one too many.
  std::string bytes = keys + std::string(kMostCommandLineEnds - 8, '\n');
  put_file("CMD_MOST.INI", bytes);
  EXPECT_EQ(read_command("CMD_MOST.INI"), Command::kSetView);
  EXPECT_THAT(read_view_request("CMD_MOST.INI").value().areas,
              ElementsAre(FieldsAre(1, "ITEMS", "", IsEmpty())));

  put_file("CMD_MORE.INI", bytes + "\r");
  EXPECT_EQ(read_command("CMD_MORE.INI"), std::nullopt);
  EXPECT_EQ(read_view_request("CMD_MORE.INI"), std::nullopt);
}

TEST_F(CommandFile, AFileOfMoreNamesThanAnyRequestIsRefusedLikeOneWithoutACommand) {
  const std::string keys = "[Command]\r\nCommand=SETVIEW\r\n[Table]\r\nTable1=ITEMS\r\n[Padding]\r\n";
  // Three sections and two keys: [Command], Command, [Table], Table1 and [Padding].
  constexpr std::size_t kNamesOfKeys = 5;
  // The shortest line of each kind of name, which costs the reader most for its size.
  for (const std::string line : {"T=\n", "T\n", ";\n", "[]\n"}) {
    SCOPED_TRACE(line);
    std::string bytes = keys;
    for (std::size_t name = kNamesOfKeys; name < kMostCommandNames; ++name) bytes += line;
    put_file("CMD_MOST.INI", bytes);
    EXPECT_EQ(read_command("CMD_MOST.INI"), Command::kSetView);
    EXPECT_THAT(read_view_request("CMD_MOST.INI").value().areas,
                ElementsAre(FieldsAre(1, "ITEMS", "", IsEmpty())));

    put_file("CMD_MORE.INI", bytes + line);
    EXPECT_EQ(read_command("CMD_MORE.INI"), std::nullopt);
    EXPECT_EQ(read_view_request("CMD_MORE.INI"), std::nullopt);
  }
}

TEST_F(CommandFile, ATableSectionOfMoreAreasThanAnyRequestListsIsRefused) {
  std::string bytes = "[Command]\r\nCommand=SETVIEW\r\n[Table]\r\n";
  // Entries count as areas even when they repeat one key and have neither a number nor a value.
  for (int area = 1; area <= kLastListedArea; ++area) bytes += "T=\n";
  put_file("CMD_MOST.INI", bytes);
  EXPECT_EQ(read_command("CMD_MOST.INI"), Command::kSetView);
  EXPECT_THAT(read_view_request("CMD_MOST.INI").value().areas, SizeIs(kLastListedArea));

  put_file("CMD_MORE.INI", bytes + "T=\n");
  EXPECT_EQ(read_command("CMD_MORE.INI"), std::nullopt);
  EXPECT_EQ(read_view_request("CMD_MORE.INI"), std::nullopt);
}

TEST_F(CommandFile, ARequestWhoseRepeatedKeysWouldGiveMoreTextThanItsFileHoldsIsRefused) {
  const std::string value(kMaxProfileValue, 'v');
  // A repeated key gives its first value again. With Table1 listed twice, a file that holds the
  // long value once would yield it twice, so it is refused; with Table2 as the second key the
  // value is read once. The last case yields two long values but also holds two, so it passes.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"[Table]\r\nTable1=" + value + "\r\nTable2=\r\n", true},
      {"[Table]\r\nTable1=" + value + "\r\nTable1=\r\n", false},
      {"[Table]\r\nTable1=\r\nTable2=\r\n[Alias]\r\na=" + value + "\r\nb=\r\n", true},
      {"[Table]\r\nTable1=\r\nTable2=\r\n[Alias]\r\na=" + value + "\r\na=\r\n", false},
      {"[Table]\r\nTable1=\r\n[Index1]\r\nk=" + value + "\r\nl=\r\n", true},
      {"[Table]\r\nTable1=\r\n[Index1]\r\nk=" + value + "\r\nk=\r\n", false},
      {"[Order]\r\nOrdKey=" + value + "\r\nOrdFor=" + value + "\r\n", true},
  };
  for (const auto& [keys, accepted] : cases) {
    put_file("CMD_1.INI", "[Command]\r\nCommand=SETVIEW\r\n" + keys);
    EXPECT_EQ(read_view_request("CMD_1.INI").has_value(), accepted) << keys.substr(0, 40);
  }
}

TEST_F(CommandFile, TheLargestRequestIsReadWhole) {
  // Every area that may be listed, each with as many bags as the names leave room for.
  constexpr int kBags = 13;
  put_file("CMD_1.INI",
           "[Command]\r\nCommand=SETVIEW\r\n" + listed_areas(kLastListedArea, kBags, "C:\\D\\") +
               "[Select]\r\nAlias=A1\r\n[Order]\r\nOrdTag=\x7fVIEW1\r\nOrdKey=NAME\r\nOrdFor=.T.\r\n"
               "OrdCur=N\r\nOrdUni=S\r\n");
  EXPECT_EQ(read_command("CMD_1.INI"), Command::kSetView);
  const ViewRequest request = read_view_request("CMD_1.INI").value();
  ASSERT_THAT(request.areas, SizeIs(kLastListedArea));
  EXPECT_THAT(request.areas.back(),
              FieldsAre(kLastListedArea, "C:\\D\\T65533.DBF", "A65533",
                        ElementsAreArray(std::vector<std::string>(kBags, "C:\\D\\65533.CDX"))));
  EXPECT_EQ(request.alias, "A1");
  EXPECT_THAT(request.order, FieldsAre("\x7fVIEW1", "NAME", ".T.", false, true));
}

/// Reserves every free stretch of this process's address space but one of `spared` bytes, for as long as it
/// lives, so that the heap soon has no more to give.
class FewFreeBytes {
 public:
  explicit FewFreeBytes(std::size_t spared) {
    // The list gets its full capacity first, because it could not grow once the address space is
    // taken. Both loops below stop at kMostTaken for the same reason.
    taken_.reserve(kMostTaken);
    // Held while the rest is being taken, so that one unbroken stretch of this size remains to be
    // freed at the end.
    void* spare = VirtualAlloc(nullptr, spared, MEM_RESERVE, PAGE_NOACCESS);
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const std::uintptr_t granularity = system.dwAllocationGranularity;
    const auto end = reinterpret_cast<std::uintptr_t>(system.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION region{};
    for (auto at = reinterpret_cast<std::uintptr_t>(system.lpMinimumApplicationAddress);
         at < end && taken_.size() < kMostTaken &&
         VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) != 0;
         at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize) {
      const auto base = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
      // A reservation starts at a multiple of the granularity. With 64 KB, a free region at
      // 0x12000 can be used from 0x20000; one that ends before that is skipped.
      const std::uintptr_t first = (base + granularity - 1) / granularity * granularity;
      const std::uintptr_t last = base + region.RegionSize;
      if (region.State != MEM_FREE || first >= last) continue;
      if (void* block =
              VirtualAlloc(reinterpret_cast<void*>(first), last - first, MEM_RESERVE, PAGE_NOACCESS)) {
        taken_.push_back(block);
      }
    }
    // Under Wine, reserving without an address also finds room that the listing does not show as free.
    for (std::size_t size = std::size_t{1} << 30; size >= granularity; size /= 2) {
      while (taken_.size() < kMostTaken) {
        void* block = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
        if (block == nullptr) break;
        taken_.push_back(block);
      }
    }
    // Freed only after both loops, which would otherwise have taken it too.
    VirtualFree(spare, 0, MEM_RELEASE);
  }
  FewFreeBytes(const FewFreeBytes&) = delete;
  FewFreeBytes& operator=(const FewFreeBytes&) = delete;
  ~FewFreeBytes() {
    for (void* block : taken_) VirtualFree(block, 0, MEM_RELEASE);
  }

 private:
  static constexpr std::size_t kMostTaken = 100'000;
  std::vector<void*> taken_;
};

TEST_F(CommandFile, AFileThatThereIsNoMemoryToReadIsRefusedLikeOneWithoutACommand) {
  std::string bytes = "[Command]\r\nCommand=SETVIEW\r\n[Table]\r\nTable1=ITEMS\r\n[Padding]\r\n";
  // Starts from the five names already there and fills the file up to the number of names that is
  // still allowed, so that only the lack of memory can have it refused.
  for (std::size_t name = 5; name < kMostCommandNames; ++name) bytes += "T=\n";
  put_file("CMD_1.INI", bytes);
  std::optional<Command> command;
  // Starts as true, so that the expectation below fails unless the reader really gave a refusal.
  bool request_read = true;
  {
    // Enough for the file, not for what is kept of it.
    const FewFreeBytes few(bytes.size() + (8 << 20));
    command = read_command("CMD_1.INI");
    request_read = read_view_request("CMD_1.INI").has_value();
  }
  // Checked only after `few` is gone, because a failing expectation needs memory for its message.
  EXPECT_EQ(command, std::nullopt);
  EXPECT_FALSE(request_read);
  // The same file is read once memory is back, so the refusal was not due to its contents.
  EXPECT_EQ(read_command("CMD_1.INI"), Command::kSetView);
}

TEST_F(CommandFile, ATextFitsExactlyWhenItComesBackWhole) {
  CommandTaker server;
  std::string arrived;
  // Reads the request while its file still exists. The loop below relies on this having run by the
  // time request_view returns, or `arrived` would belong to the text before.
  server.before_deleting = [&](const std::string& file) {
    arrived = read_view_request(file).value().order.cFor;
  };
  // Covers what a profile file may alter: semicolons, enclosing quotes, blanks at either end, a
  // line break that would open another section, a null, bytes above 0x7f, and a length at and just
  // over the limit. The explicit length of 10 keeps the null inside its string.
  const std::vector<std::string> texts = {
      R"(NAME = "a;b" .AND. CITY == [Forlì])",
      R"("A" $ NAME)",
      R"("A" $ NAME + 'B')",
      R"("A" $ NAME + "B")",
      R"( 'A' $ NAME + 'B' )",
      "NAME ",
      " NAME",
      "\tNAME",
      "NAME = 'A'\r\n[Command]\r\nCommand=UPDATE",
      std::string("NAME = '\0'", 10),
      "NAME = '\x7f\x80\x81\x8d\x8f\x90\x9d\xa0\xff'",
      std::string(kMaxProfileValue, 'X'),
      std::string(kMaxProfileValue + 1, 'X'),
  };
  for (const std::string& text : texts) {
    request_view({.order = {.cFor = text}});
    // No verdict is written down per text: the prediction is compared with the actual round trip,
    // so it fails both when it accepts a text that changes and when it refuses one that does not.
    EXPECT_EQ(fits_command_file(text), arrived == text) << text.substr(0, 50);
  }
}

}  // namespace
}  // namespace voltarix::test
