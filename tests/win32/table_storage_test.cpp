// The table engine on Windows' own files, locks and cipher.

#include "win32/table_storage.h"

#include <list>
#include <set>

#include "runtime/expression.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"
#include "tests/tables/table_fixture.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// Runs the engine on real files. The members guard the order at both ends: saved_ keeps the former
// settings before the constructor body changes them, and the destructor closes the tables before
// folder_ goes, as Windows does not delete files that are still open.
class WindowsTables : public testing::Test {
 protected:
  WindowsTables() {
    install_table_storage();
    settings().deleted = true;
    settings().file_case = FileCase::kUpper;
    settings().memo_extension = ".DBT";
  }
  ~WindowsTables() override { DBCLOSEALL(); }

  static std::vector<std::string> file_names() {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : DIRECTORY("*")) names.push_back(entry.name);
    return names;
  }

  // Leaves three records with the amounts 1, 2 and 3, unlocked, and a tag for each key in kTags,
  // all of them kept up by later writes.
  static void create_shared_work() {
    create_people();
    DBUSEAREA("people", {.lShared = true});
    add_people({"counter", "counter", "counter"});
    for (const auto& [tag, key] : kTags) ORDCREATE("people", {.cTag = tag, .cKey = key});
  }

  // Walks each tag as the changes left it, then builds an order with the same key from nothing and
  // walks that. The record numbers must agree, so equal keys have to come in the same order too.
  static void expect_tags_equal_rebuilt_ones() {
    for (const auto& [tag, key] : kTags) {
      ORDSETFOCUS(tag);
      const std::vector<int> kept = visited_records();
      EXPECT_EQ(ORDKEYCOUNT(), std::ssize(kept));
      ORDCREATE("rebuilt", {.cKey = key});
      EXPECT_EQ(kept, visited_records()) << tag;
    }
  }

  // The first key is 12 + 50 + 1 = 63 bytes long, so few fit on a page. The third one depends on
  // the text of a memo.
  static constexpr std::pair<const char*, const char*> kTags[] = {
      {"NAME", "NAME + SPACE(50) + '.'"}, {"AMOUNT", "AMOUNT"}, {"NOTES", "LEFT(NOTES, 30)"}};

  ScopedValue<Settings> saved_{settings()};
  ScratchFolder folder_;
};

TEST_F(WindowsTables, NamesFollowTheSettings) {
  create_people();
  // The dot at the end asks for a file without extension, which becomes NET.
  DBCREATE("net.", {{"LOCK", 'C', 1}});
  DBUSEAREA("net.");
  ORDCREATE("\x7fview1.ntx", {.cKey = "RECNO()"});

  EXPECT_THAT(file_names(),
              testing::UnorderedElementsAre("PEOPLE.DBF", "PEOPLE.DBT", "NET", "\x7fVIEW1.NTX"));
  EXPECT_EQ(ALIAS(), "NET");
  EXPECT_EQ(ORDSETFOCUS(), "\x7fVIEW1");
  EXPECT_EQ(order_bag_path(1), folder_.path() + "\\\x7fVIEW1.NTX");
  // The same bag in another spelling is recognised and does not become a second order.
  ORDLISTADD(".\\\x7fView1.Ntx");
  EXPECT_EQ(order_bag_path(2), "");
  // The path of the table in use opens the same file again, although it has no extension.
  DBUSEAREA(table_path());
  EXPECT_EQ(FIELDPOS("LOCK"), 1);
}

TEST_F(WindowsTables, OpenErrorsCarryWindowsCodes) {
  create_people();
  EXPECT_EQ(raised_error([] { DBUSEAREA("missing"); }).osCode, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(raised_error([] { DBUSEAREA("nowhere\\missing"); }).osCode, ERROR_PATH_NOT_FOUND);

  SetFileAttributesA("PEOPLE.DBF", FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(raised_error([] { DBUSEAREA("people"); }).osCode, ERROR_ACCESS_DENIED);
  // Reading alone is allowed on a read-only file. The attribute is cleared next, so that the
  // following error comes from sharing and not from access.
  DBUSEAREA("people", {.lShared = true, .lReadOnly = true});
  SetFileAttributesA("PEOPLE.DBF", FILE_ATTRIBUTE_NORMAL);

  // An exclusive opening meets the table that is still open in the first area.
  const Error held = raised_error([] { DBUSEAREA("people", {.lNewArea = true, .cAlias = "OTHER"}); });
  EXPECT_EQ(held.osCode, ERROR_SHARING_VIOLATION);
  EXPECT_EQ(held.genCode, gen_code::kOpen);
  EXPECT_THAT(held.fileName, EndsWith("PEOPLE.DBF"));
}

TEST_F(WindowsTables, NoTableOrBagIsCreatedOrErasedThroughALink) {
  const LinkTarget table("OUTSIDE\\PEOPLE.DBF");
  const LinkTarget bag("OUTSIDE\\PEOPLE.NTX");
  make_file_link("PEOPLE.DBF", table.path());
  EXPECT_EQ(raised_error([] { create_people(); }).osCode, kNotOwnEntry);

  DBCREATE("OTHER", {{"NAME", 'C', 1}});
  DBUSEAREA("OTHER");
  make_file_link("LINKED.NTX", bag.path());
  make_dangling_link("DANGLING.NTX", "OUTSIDE\\MISSING.NTX");
  for (const char* name : {"LINKED.NTX", "DANGLING.NTX"}) {
    EXPECT_EQ(raised_error([&] { ORDCREATE(name, {.cKey = "NAME"}); }).osCode, kNotOwnEntry) << name;
  }
  // Erasing is given the link by its full path; the bag behind it must survive.
  storage().erase(storage().full_path("LINKED.NTX"));
  EXPECT_EQ(table.state(), table.first);
  EXPECT_EQ(bag.state(), bag.first);
  EXPECT_FALSE(file_exists("OUTSIDE\\MISSING.NTX"));
}

TEST_F(WindowsTables, LocksLieWhereOtherProgramsLookForThem) {
  create_shared_work();
  // Windows ties a lock to the handle it was taken with, so this second handle is kept out like
  // another process.
  const auto other = FOPEN("PEOPLE.DBF", FileAccess::kRead, FileSharing::kDenyNone);
  // Tries the byte and gives it back at once, so a free byte stays free.
  const auto is_locked = [&](DWORD offset) {
    return !LockFile(other.get(), offset, 0, 1, 0) || !UnlockFile(other.get(), offset, 0, 1, 0);
  };
  DBGOTO(2);
  ASSERT_TRUE(RLOCK());
  // A record's lock is the byte at 1,000,000,000 plus its number.
  EXPECT_TRUE(is_locked(1'000'000'002));
  EXPECT_FALSE(is_locked(1'000'000'003));
  ASSERT_TRUE(FLOCK());
  EXPECT_TRUE(is_locked(2'000'000'000));
  // This byte guards appending. The file lock leaves it free, and once another holds it DBAPPEND
  // fails.
  EXPECT_FALSE(is_locked(1'000'000'000));

  ASSERT_TRUE(LockFile(other.get(), 1'000'000'000, 0, 1, 0));
  EXPECT_EQ(raised_error(DBAPPEND).genCode, gen_code::kAppendLock);
}

TEST_F(WindowsTables, FourProcessesLoseNoUpdate) {
  constexpr int kRounds = 150;
  create_shared_work();
  // A list builds the processes in place and does not move them as it grows.
  std::list<ChildProcess> workers;
  for (const char* name : {"A", "B", "C", "D"}) {
    workers.emplace_back(built_program("table_worker.exe"), name + (" " + std::to_string(kRounds)));
  }
  // A reader in the midst of all this must never meet a half-written page or a missing row.
  ORDSETFOCUS("NAME");
  // The seek and the count are repeated as long as a worker runs. The three counter rows exist
  // from the start, so any moment without them is a fault of the reading.
  EXPECT_TRUE(wait_for([&] {
    EXPECT_TRUE(DBSEEK("counter"));
    EXPECT_GE(ORDKEYCOUNT(), 3);
    return std::ranges::none_of(workers, &ChildProcess::running);
  }));
  for (ChildProcess& worker : workers) ASSERT_EQ(worker.wait(), 0U);

  ASSERT_EQ(LASTREC(), 3 + 4 * kRounds);
  for (int counter = 1; counter <= 3; ++counter) {
    DBGOTO(counter);
    // The 600 rounds fall evenly on three counters: each rises by 200 and its memo has 200
    // characters. A lost update would leave less.
    EXPECT_EQ(FIELDGET("AMOUNT").number(), counter + 4 * kRounds / 3);
    EXPECT_EQ(FIELDGET("NOTES").text().size(), 4U * kRounds / 3);
  }
  for (int record = 4; record <= LASTREC(); ++record) {
    DBGOTO(record);
    ASSERT_EQ(FIELDGET("NOTES").text(), "about " + text_of("NAME"));
  }
  // A fifth of the 600 appended records is deleted and hidden, which leaves 3 + 480 keys.
  EXPECT_EQ(ORDKEYCOUNT(), 3 + 4 * kRounds * 4 / 5);
  expect_tags_equal_rebuilt_ones();
}

TEST_F(WindowsTables, PasswordHidesRecordsAndMemos) {
  create_people();
  DBUSEAREA("people");
  set_table_password("apriti");
  add_people({"Segretissimo", "Segretissimo"});
  FIELDPUT("NOTES", "riservato");
  DBCLOSEAREA();
  const std::string table = file_bytes("PEOPLE.DBF");
  EXPECT_THAT(table + file_bytes("PEOPLE.DBT"),
              testing::AllOf(Not(HasSubstr("Segr")), Not(HasSubstr("riser"))));

  // Another AES, given only the documented recipe, reads the second record.
  constexpr std::size_t kRecordLength = 40;
  // The file ends in one byte behind the last record, so this start lies just after that record's
  // deletion mark, and 39 bytes take the rest of it.
  put_file("record", table.substr(table.size() - kRecordLength, kRecordLength - 1));
  // The salt is read from bytes 20 to 27 of the header. CFB with 8 bits needs no padding, so the
  // 39 bytes decrypt to 39.
  EXPECT_THAT(
      host_shell(
          "key=$(/usr/bin/python3 -c 'import hashlib; salt = open(\"PEOPLE.DBF\", \"rb\").read()[20:28]; "
          "print(hashlib.pbkdf2_hmac(\"sha256\", b\"apriti\", salt, 100000).hex())') && "
          "openssl enc -d -aes-256-cfb8 -K $key -iv 00000000000000000200000001000000 -in record"),
      testing::StartsWith("Segretissimo    2.00"));

  DBUSEAREA("people");
  set_table_password("sesamo");
  EXPECT_EQ(raised_error([] { FIELDGET("NAME"); }).genCode, gen_code::kRead);
  // The right password works again in the same open table; the wrong one has spoiled nothing.
  set_table_password("apriti");
  EXPECT_THAT(visited_texts("NOTES"), ElementsAre("", "riservato"));
}

TEST_F(WindowsTables, EqualRecordsDoNotLookAlikeWhenEncrypted) {
  constexpr std::size_t kRecords = 200;
  constexpr std::size_t kRecordLength = 41;
  DBCREATE("people", {{"NAME", 'C', kRecordLength - 1}});
  DBUSEAREA("people");
  set_table_password("apriti");
  for (std::size_t i = 0; i < kRecords; ++i) DBAPPEND();
  DBCLOSEAREA();

  const std::string table = file_bytes("PEOPLE.DBF");
  std::set<std::string> endings;
  // Takes the last 8 bytes of each record, counted from the end of the file, where one more byte
  // follows the records. If two blank records ended alike, the set would be smaller than 200.
  for (std::size_t i = 0; i < kRecords; ++i)
    endings.insert(table.substr(table.size() - i * kRecordLength - 9, 8));
  EXPECT_EQ(endings.size(), kRecords);
}

TEST_F(WindowsTables, IntactFilesOfOtherProgramsAreNotSupportedAndDamagedOnesStayDamaged) {
  // A text field longer than 255 bytes, as another program writes it.
  put_file("script.py",
           "import dbf\n"
           "table = dbf.Table('people.dbf', 'NAME C(4); LONGER C(300)', dbf_type='clp')\n"
           "table.open(dbf.READ_WRITE)\n"
           "table.append(('Anna', 'y' * 300))\n"
           "table.close()\n");
  host_shell("/usr/bin/python3 script.py");
  const std::string written = file_bytes("PEOPLE.DBF");
  // The whole file is of a kind that we do not read; cut by 2 bytes, its last record is
  // incomplete, and that has to be reported first.
  for (const auto& [bytes, code] : {std::pair{written, gen_code::kUnsupported},
                                    {written.substr(0, written.size() - 2), gen_code::kCorruption}}) {
    put_file("PEOPLE.DBF", bytes);
    const Error error = raised_error([] { DBUSEAREA("people"); });
    EXPECT_EQ(error.genCode, code);
    EXPECT_THAT(error.fileName, EndsWith("PEOPLE.DBF"));
  }

  // A memo of a picture, in its full length and running past the end of the file.
  create_people();
  DBUSEAREA("people");
  add_people({"Anna"});
  FIELDPUT("NOTES", "a picture");
  DBCLOSEAREA();
  const std::string memos = file_bytes("PEOPLE.DBT");
  // A head of 512 bytes and one block of 64 for the memo.
  ASSERT_EQ(memos.size(), 512U + 64U);
  const auto describe = [](int code) -> std::string {
    return code == gen_code::kUnsupported ? "File format not supported" : "Damaged file";
  };
  // Four ways to the same memo, which must all report the same error and name the memo file.
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"value", [] { FIELDGET("NOTES"); }},
      {"copy", [] { __DBCOPY("copy"); }},
      {"expression", [] { Expression("MEMOLINE(NOTES, 20, 1)").evaluate(); }},
      {"order", [] { ORDCREATE("people", {.cKey = "LEFT(NOTES, 10)"}); }},
  };
  // The last is a block of zeros, where a memo never reached the disk.
  for (const auto& [length, code] : {std::pair{'\x38', gen_code::kUnsupported},
                                     {'\x39', gen_code::kCorruption},
                                     {'\0', gen_code::kCorruption}}) {
    // Rewrites the 8 bytes before the memo's text: 4 for the kind, where 0 is a picture, and 4 for
    // the length, the highest byte first. 0x38 is 56 and fills the block exactly (64 - 8); 0x39
    // goes one byte past the end of the file.
    put_file("PEOPLE.DBT",
             memos.substr(0, 512) + std::string("\0\0\0\0\0\0\0", 7) + length + memos.substr(520));
    for (const auto& [road, read] : roads) {
      const Error error = raised_error([&read = read] {
        DBUSEAREA("people");
        read();
      });
      EXPECT_EQ(error.genCode, code) << road;
      EXPECT_EQ(error.description, describe(code)) << road;
      EXPECT_THAT(error.fileName, EndsWith("PEOPLE.DBT")) << road;
      DBCLOSEAREA();
    }
  }
  // The copy that failed halfway has left no table behind.
  EXPECT_THAT(file_names(), Not(testing::Contains("COPY.DBF")));
}

}  // namespace
}  // namespace voltarix::test
