// Programs that we did not write read our files, and we read theirs.

#include <random>
#include <sstream>

#include "tables/bytes.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "tests/tables/table_fixture.h"

namespace voltarix::test {
namespace {

// The tables under test live in memory, out of reach of other programs, so a test copies their
// bytes into the scratch folder before a program runs there, and copies back what a program wrote.
class OutsideReaders : public TableTest {
 protected:
  static std::string python(const std::string& script) {
    put_file("script.py", script);
    return host_shell("/usr/bin/python3 script.py");
  }

  /// The lines "key record" of a tag, as another program lists them.
  std::string dumped(const std::string& tag, const std::string& type) {
    put_file("people.cdx", disk_.bytes("PEOPLE.CDX"));
    return host_shell("index_dump -type=" + type + " people.cdx " + tag);
  }

  // Gives the same form as dumped(). FIELDGET takes the tag's name because these tags are named
  // after the field they sort by. Amounts such as -999.75 fit the six digits that a stream prints
  // by default.
  static std::string listed(const std::string& tag) {
    std::ostringstream lines;
    ORDSETFOCUS(tag);
    for (DBGOTOP(); !DBEOF(); DBSKIP()) {
      const Value key = FIELDGET(tag);
      (key.is_text() ? lines << RTRIM(key.text()) : lines << key.number()) << ' ' << RECNO() << '\n';
    }
    return lines.str();
  }

  /// The levels of the tag whose header is at that offset.
  int levels(std::size_t header, std::size_t key_length) {
    const std::string& bytes = disk_.bytes("PEOPLE.CDX");
    int count = 1;
    // Follows the first child of each page until one has the bit of value 2, the mark of a leaf; a
    // root that is a leaf counts as 1. Behind 12 bytes of page head, an entry is the key, 4 bytes
    // of record number and 4 of child offset, so with a key of 12 bytes the first child is at page
    // + 28. That offset is big-endian, unlike the root's in the tag header.
    for (std::size_t page = Slot{header, 4}.get(bytes); (bytes[page] & 2) == 0; ++count) {
      page = Slot{page + 12 + key_length + 4, 4, Slot::kBigEndian}.get(bytes);
    }
    return count;
  }

  // Names of four letters give many equal keys and common beginnings. The amounts are quarters
  // from -1000 to 999.75, which N(8,2) holds exactly. The cast must come before the subtraction,
  // which would wrap around on an unsigned number.
  void fill_at_random() {
    std::string name(1 + random_() % 12, ' ');
    for (char& letter : name) letter = static_cast<char>('a' + random_() % 4);
    FIELDPUT("NAME", name);
    FIELDPUT("AMOUNT", (static_cast<int>(random_() % 8000) - 4000) / 4.0);
  }

  ScratchFolder folder_;
  std::mt19937 random_{1};
};

TEST_F(OutsideReaders, ReadOurTableAndMemos) {
  start_with({"Niccol\xF2", "Gone", "Blank"});
  // The table is open shared and add_people() has released its locks, so these writes need a new
  // one.
  FLOCK();
  DBGOTO(1);
  FIELDPUT("AMOUNT", -12.5);
  FIELDPUT("BORN", Date(1980, 2, 29));
  FIELDPUT("ACTIVE", true);
  FIELDPUT("NOTES", "replaced");
  // Puts the first memo on the disk, so that the longer text below replaces a stored one.
  DBCOMMIT();
  FIELDPUT("NOTES", std::string(70, 'x') + "\r\nend");
  DBGOTO(2);
  DBDELETE();
  DBCLOSEAREA();
  put_file("people.dbf", disk_.bytes("PEOPLE.DBF"));
  put_file("people.fpt", disk_.bytes("PEOPLE.FPT"));

  EXPECT_EQ(python("import dbfread\n"
                   "table = dbfread.DBF('people.dbf', encoding='cp1252')\n"
                   "for record in table: print(ascii(list(record.values())))\n"
                   "print([record['NAME'] for record in table.deleted], table.header.numrecords)\n"),
            "['Niccol\\xf2', -12.5, datetime.date(1980, 2, 29), True, '" + std::string(70, 'x') +
                "\\r\\nend']\n"
                "['Blank', 3.0, None, None, None]\n"
                "['Gone'] 3\n");
}

TEST_F(OutsideReaders, ListOurDeepTagsInOurOrderWhenBuiltAndAfterChanges) {
  create_people();
  DBUSEAREA("people");
  for (int i = 0; i < 4000; ++i) {
    DBAPPEND();
    fill_at_random();
  }
  constexpr std::size_t kFirstHeader = 1536;
  ORDCREATE("people", {.cTag = "NAME", .cKey = "NAME"});
  // The header of the next tag starts where the bag ends now.
  const std::size_t second_header = disk_.bytes("PEOPLE.CDX").size();
  ORDCREATE("people", {.cTag = "AMOUNT", .cKey = "AMOUNT"});

  // The first pass checks the tags as built, the second after 500 new records and 1000 rewrites
  // among the first 4000.
  for (const int changes : {0, 1500}) {
    for (int i = 0; i < changes; ++i) {
      i % 3 == 0 ? DBAPPEND() : DBGOTO(1 + static_cast<int>(random_() % 4000));
      fill_at_random();
    }
    DBCOMMIT();
    // With three levels there are inner pages below the root. 12 is the width of NAME, 8 the size
    // of a number as a key.
    EXPECT_GE(levels(kFirstHeader, 12), 3);
    EXPECT_GE(levels(second_header, 8), 3);
    EXPECT_TRUE(dumped("NAME", "char") == listed("NAME")) << changes;
    EXPECT_TRUE(dumped("AMOUNT", "num") == listed("AMOUNT")) << changes;
  }
}

TEST_F(OutsideReaders, WriteTablesThatWeReadAndChange) {
  for (const std::string kind : {"fp", "vfp"}) {
    SCOPED_TRACE(kind);
    python(
        "import datetime, dbf\n"
        "table = dbf.Table('people.dbf', 'NAME C(12); AMOUNT N(8,2); BORN D; ACTIVE L; NOTES M',\n"
        "                  dbf_type='" +
        kind +
        "', codepage='cp1252')\n"
        "table.open(dbf.READ_WRITE)\n"
        "table.append(('Gone', 1, None, False, ''))\n"
        "table.append(('Niccol\\xf2', -12.5, datetime.date(1980, 2, 29), True, 'y' * 300))\n"
        "dbf.delete(table[0])\n"
        "table.close()\n");
    disk_.bytes("PEOPLE.DBF") = file_bytes("people.dbf");
    disk_.bytes("PEOPLE.FPT") = file_bytes("people.fpt");

    DBUSEAREA("people");
    // Record 1 is deleted and hidden, so opening stops at the second.
    EXPECT_EQ(RECNO(), 2);
    EXPECT_EQ(text_of("NAME"), "Niccol\xF2");
    EXPECT_EQ(FIELDGET("AMOUNT"), -12.5);
    EXPECT_EQ(FIELDGET("BORN"), Date(1980, 2, 29));
    EXPECT_EQ(FIELDGET("ACTIVE"), true);
    DBAPPEND();
    FIELDPUT("NOTES", "ours");
    __DBCOPY("packed");
    for (const char* name : {"people", "packed"}) {
      DBUSEAREA(name);
      EXPECT_THAT(visited_texts("NOTES"), testing::ElementsAre(std::string(300, 'y'), "ours")) << name;
    }
    DBCLOSEAREA();

    // Told no encoding, the reader goes by the header.
    put_file("packed.dbf", disk_.bytes("PACKED.DBF"));
    // dbfread refuses a table with a memo field whose memo file is missing.
    put_file("packed.fpt", disk_.bytes("PACKED.FPT"));
    EXPECT_EQ(python("import dbfread\n"
                     "table = dbfread.DBF('packed.dbf')\n"
                     "print(table.encoding, len(table), ascii([record['NAME'] for record in table]))\n"),
              "cp1252 2 ['Niccol\\xf2', '']\n");
  }
}

TEST_F(OutsideReaders, WriteLongerTextsThatWeReportAsNotSupportedAndNotAsDamaged) {
  // The length of a text field beyond 255 bytes goes on in the byte of its decimals.
  python(
      "import dbf\n"
      "table = dbf.Table('people.dbf', 'NAME C(4); LONG C(256); LONGER C(300)', dbf_type='clp')\n"
      "table.open(dbf.READ_WRITE)\n"
      "table.append(('Anna', 'x' * 256, 'y' * 300))\n"
      "table.close()\n");
  // Another reader confirms the three lengths first, so the file counts as intact when our own
  // engine reports on it.
  EXPECT_EQ(python("import dbfread\n"
                   "print([len(value) for value in next(iter(dbfread.DBF('people.dbf'))).values()])\n"),
            "[4, 256, 300]\n");
  const std::string written = file_bytes("people.dbf");
  // One byte for the deletion mark, then 4 + 256 + 300.
  ASSERT_EQ((Slot{10, 2}.get(written)), 561U);
  const auto open_people = [] {
    DBUSEAREA("people");
    visited_texts("NAME");
  };
  const auto set = [](std::size_t offset, char byte) {
    return [=](std::string& bytes) { bytes[offset] = byte; };
  };
  // Each harm breaks one agreement. The record length goes from 561 (0x0231) to 562. The third
  // field's descriptor starts at 32 * 3, and its length goes from 300 (0x012C) to 301, so the
  // fields no longer add up to 561.
  const struct {
    const char* what;
    std::function<void(std::string&)> harm;
    int code;
  } cases[] = {
      {"intact", [](std::string&) {}, gen_code::kUnsupported},
      {"record length", set(10, '\x32'), gen_code::kCorruption},
      {"length of the longer field", set(32 * 3 + 16, '\x2d'), gen_code::kCorruption},
      {"last record cut", [](std::string& bytes) { bytes.resize(bytes.size() - 2); }, gen_code::kCorruption},
  };
  for (const auto& [what, harm, code] : cases) {
    disk_.bytes("PEOPLE.DBF") = written;
    harm(disk_.bytes("PEOPLE.DBF"));
    const Error error = raised_error(open_people);
    EXPECT_EQ(error.genCode, code) << what;
    EXPECT_EQ(error.fileName, "PEOPLE.DBF") << what;
    DBCLOSEAREA();
  }
}

}  // namespace
}  // namespace voltarix::test
