/*
 * Puts small INI files into a scratch folder, runs the profile calls on them and checks what comes
 * back or what stays on disk. Refused writes are checked twice, by their result and by the state
 * of the file that had to stay as it was. The fixture's folder gives each test an empty place to
 * work in, so names can recur from test to test.
 */
#include "system/ini.h"

#include <gmock/gmock.h>

#include "system/file_system.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "win32/handles.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The leading ".\\" matters: Windows looks for a profile file without a path in its own directory,
// not in the current one.
constexpr const char* kIni = ".\\TEST.INI";

class Ini : public ::testing::Test {
 protected:
  ScratchFolder folder;
};

TEST_F(Ini, NamesComeInFileOrderAndWhole) {
  // 70 + 1 + 5000 = 5071 characters with a blank inside, so a cut at a fixed length or at the
  // blank would show.
  const std::string long_key = std::string(70, 'k') + " " + std::string(5000, 'k');
  put_file(kIni, "[Table]\r\nTable9=A\r\n" + long_key + "=B\r\nTable1=C\r\n[Empty]\r\n[Alias]\r\nX=1\r\n");

  EXPECT_THAT(GETPVPROFSECTION("table", kIni), ElementsAre("Table9", long_key, "Table1"));
  EXPECT_THAT(GETPVPROFSECTIONNAMES(kIni), ElementsAre("Table", "Empty", "Alias"));
  EXPECT_THAT(GETPVPROFSECTION("Empty", kIni), IsEmpty());
  EXPECT_THAT(GETPVPROFSECTION("Missing", kIni), IsEmpty());
  EXPECT_THAT(GETPVPROFSECTIONNAMES(".\\MISSING.INI"), IsEmpty());
}

TEST_F(Ini, ValuesComeBackUpToTheLimit) {
  const std::string longest(kMaxProfileValue, 'v');
  // One character over the limit: the write is accepted, and reading back loses just the "!".
  ASSERT_TRUE(WRITEPPROSTRING("Order", "OrdKey", longest + "!", kIni));
  EXPECT_EQ(GETPVPROFSTRING("ORDER", "ordkey", "", kIni), longest);
  EXPECT_EQ(GETPVPROFSTRING("Order", "OrdUni", "N", kIni), "N");
  EXPECT_FALSE(WRITEPPROSTRING("Order", "OrdKey", "X", ".\\NOWHERE\\TEST.INI"));
}

TEST_F(Ini, NoValueIsWrittenThroughALink) {
  const LinkTarget target("OUTSIDE\\SHARED.INI", FILE_ATTRIBUTE_NORMAL, "[Order]\r\nOrdKey=kept\r\n");
  make_file_link("LINK.INI", target.path());
  make_dangling_link("DANGLING.INI", "OUTSIDE\\MISSING.INI");
  CREATEDIR("DATI");

  EXPECT_FALSE(WRITEPPROSTRING("Order", "OrdKey", "lost", ".\\LINK.INI"));
  EXPECT_FALSE(WRITEPPROSTRING("Order", "OrdKey", "lost", ".\\DANGLING.INI"));
  EXPECT_EQ(target.state(), target.first);
  // A write that followed the dangling link would have created this file.
  EXPECT_EQ(GETFILEATTRIBUTES("OUTSIDE\\MISSING.INI"), INVALID_FILE_ATTRIBUTES);
  // Beside them, an ordinary file, by a name of another case, and a new one in a folder.
  put_file("own.ini", "[Order]\r\nOrdKey=old\r\n");
  EXPECT_TRUE(WRITEPPROSTRING("Order", "OrdKey", "new", ".\\OWN.INI"));
  EXPECT_TRUE(WRITEPPROSTRING("Order", "OrdKey", "new", "DATI\\NEW.INI"));
  EXPECT_EQ(GETPVPROFSTRING("Order", "OrdKey", "", ".\\own.ini"), "new");
  EXPECT_EQ(GETPVPROFSTRING("Order", "OrdKey", "", "DATI\\NEW.INI"), "new");
}

TEST_F(Ini, NoValueIsWrittenThroughALinkPutInPlaceMeanwhile) {
  const LinkTarget target("OUTSIDE\\SHARED.INI", FILE_ATTRIBUTE_NORMAL, "[Order]\r\nOrdKey=kept\r\n");
  int written = 0;
  {
    // The inner block ends the swapping before the target is examined.
    const LinkSwapper swapper("SWAPPED.INI", target.path(), "[Order]\r\nOrdKey=old\r\n");
    for (int attempt = 0; attempt < 1000; ++attempt) {
      // Single attempts may fail or succeed, depending on what stands under the name at that
      // moment; the sum is what counts.
      written += WRITEPPROSTRING("Order", "OrdKey", "new", ".\\SWAPPED.INI") ? 1 : 0;
    }
  }
  EXPECT_EQ(target.state(), target.first);
  // Whenever the ordinary file stood there when it was looked at.
  EXPECT_GT(written, 0);
}

TEST_F(Ini, AFileWrittenOverKeepsItsNameAndAttributes) {
  const std::string old_value = "[Order]\r\nOrdKey=old\r\n";
  // Four files, which is also the count expected at the end; a leftover temporary file would make
  // it five.
  for (const char* name : {"own.ini", "hidden.ini", "locked.ini", "held.ini"}) put_file(name, old_value);
  SetFileAttributesA("hidden.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  SetFileAttributesA("locked.ini", FILE_ATTRIBUTE_READONLY);
  // The handle shares reading alone, so while it is open nobody can open the file for writing or
  // delete it.
  const OwnedHandle reader = own_valid(CreateFileA("held.ini", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(reader);

  EXPECT_TRUE(WRITEPPROSTRING("Order", "OrdKey", "new", ".\\OWN.INI"));
  EXPECT_TRUE(WRITEPPROSTRING("Order", "OrdKey", "new", ".\\hidden.ini"));
  EXPECT_FALSE(WRITEPPROSTRING("Order", "OrdKey", "new", ".\\locked.ini"));
  EXPECT_FALSE(WRITEPPROSTRING("Order", "OrdKey", "new", ".\\held.ini"));
  // Written as OWN.INI, the file must still be listed in its old lower case.
  EXPECT_EQ(host_shell("ls own.ini"), "own.ini\n");
  EXPECT_EQ(GETPVPROFSTRING("Order", "OrdKey", "", ".\\own.ini"), "new");
  EXPECT_EQ(GETFILEATTRIBUTES("hidden.ini"), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
  EXPECT_EQ(GETPVPROFSTRING("Order", "OrdKey", "", ".\\hidden.ini"), "new");
  EXPECT_EQ(file_bytes("locked.ini"), old_value);
  EXPECT_EQ(file_bytes("held.ini"), old_value);
  // Nothing of the writing is left behind.
  EXPECT_EQ(host_shell("ls | wc -l"), "4\n");
}

TEST_F(Ini, SectionNamesNeverOverrunTheCallersText) {
  put_file(kIni, "[First]\r\n[Second]\r\n");
  // The call is told 1000 but the text has 10: "First", a NUL and "Se" make the 8 returned, and
  // two NULs close the list.
  std::string buffer(10, ' ');
  EXPECT_EQ(GETPRIVATEPROFILESECTIONNAMES(buffer, 1000, kIni), 8U);
  EXPECT_EQ(buffer, std::string("First\0Se\0\0", 10));
}

// Reads the Windows profile instead of a file in the folder, so the result depends on the printers
// of the machine.
TEST_F(Ini, TheWindowsProfileListsThePrinters) {
  EXPECT_THAT(profile_keys("Devices"), ::testing::UnorderedElementsAre("A4 300 dpi", "A4 600 dpi"));
  EXPECT_THAT(GETPROFSTRING("Devices", "A4 600 dpi"), ::testing::StartsWith("wineps.drv,"));
  EXPECT_EQ(GETPROFSTRING("Devices", "Missing"), "");
}

}  // namespace
}  // namespace voltarix::test
