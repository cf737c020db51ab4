/*
 * Tests the questions asked of a drive or file and the functions that erase files, on real folders
 * in a scratch directory. A failure shows in up to three ways: the return value, a message box
 * that the fixture answers and records, and a Break. The tests check which of these occur, and
 * that links, hidden files and files in use come through as expected. The removal tests build on
 * the disk fixture and start from the same small folder tree.
 */
#include "library/core/disks.h"

#include <gmock/gmock.h>

#include <limits>

#include "library/core/removal.h"
#include "system/file_system.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/message_boxes.h"
#include "tests/support/scratch_drive.h"
#include "tests/support/started_library.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class Disks : public ::testing::Test {
 protected:
  StartedLibrary library;
  MessageBoxAnswerer boxes;
};

TEST_F(Disks, ListsTheDrivesThatAreThere) {
  // The scratch drive exists only while its object lives, so it must be missing before the next
  // line and listed after it.
  EXPECT_THAT(ADISK(), Not(Contains(ScratchDrive::kName)));
  const ScratchDrive drive;
  EXPECT_THAT(ADISK(), ::testing::IsSupersetOf({"C:", ScratchDrive::kName}));
  EXPECT_THAT(ADISK(DiskKind::kFloppy), Not(Contains("C:")));
}

TEST_F(Disks, AGoodDiskPassesSilentlyAndIsLeftAsItWas) {
  EXPECT_TRUE(ISREADY("Z:"));
  EXPECT_FALSE(ISPROTECTED("C:"));
  EXPECT_FALSE(ISFULL("C:"));
  // The tests of the disk may neither change the current folder nor leave a file behind in it.
  EXPECT_EQ(current_folder(), library.path());
  EXPECT_THAT(DIRECTORY("*.*"), IsEmpty());
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Disks, AMissingDriveFailsEveryTestWithOneMessageEach) {
  // The second argument turns the message off, which is why four calls give three messages.
  EXPECT_FALSE(ISREADY("Q:", false));
  EXPECT_FALSE(ISREADY("Q:"));
  // A drive that cannot be reached counts as protected and as full, so a caller that asks only one
  // of these questions is stopped too.
  EXPECT_TRUE(ISPROTECTED("Q:"));
  EXPECT_TRUE(ISFULL("Q:"));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>(3, "Disco non pronto."));
}

TEST_F(Disks, TellsAFullOrProtectedDisk) {
  constexpr auto kTooMuch = std::numeric_limits<std::uint64_t>::max();
  EXPECT_FALSE(ISFULL("", kTooMuch));
  EXPECT_TRUE(ISFULL("C:", kTooMuch));
  // Without the right to write in the current folder the probe file cannot be created there.
  host_shell("chmod a-w .");
  EXPECT_TRUE(ISPROTECTED("C:"));
  host_shell("chmod u+w .");
  EXPECT_THAT(boxes.texts(), ElementsAre("Spazio su disco insufficiente.", "Disco protetto da scrittura."));
}

TEST_F(Disks, TheProbeOfAnotherInstanceIsNoWriteProtection) {
  // Keeps a file of the probe's name open, as another running program would. The clash of names
  // alone must not be taken for write protection.
  const OwnedHandle probe = FCREATE(std::string(8, '\x7f') + "." + std::string(3, '\x7f'));
  EXPECT_FALSE(ISPROTECTED("C:"));
}

TEST_F(Disks, AProbeNameTakenByALinkIsWrittenNeitherThroughNorOver) {
  const std::string probe = std::string(8, '\x7f') + "." + std::string(3, '\x7f');
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  // The first link leads to a file that exists, which the probe could overwrite. The second leads
  // nowhere, so writing through it would create the missing file outside.
  make_file_link(probe, target.path());
  EXPECT_TRUE(ISPROTECTED("C:"));
  EXPECT_EQ(target.state(), target.first);
  // Removes the link itself and so frees the name for the second one.
  host_shell("rm " + host_path(probe));
  make_dangling_link(probe, "OUTSIDE\\MISSING");
  EXPECT_TRUE(ISPROTECTED("C:"));
  EXPECT_FALSE(file_exists("OUTSIDE\\MISSING"));
  EXPECT_THAT(boxes.texts(), ElementsAre("Disco protetto da scrittura.", "Disco protetto da scrittura."));
}

TEST_F(Disks, OnlyAFileThatMayNotBeWrittenIsReadOnly) {
  // A file held open by someone is in use, not read-only, and a missing one is not read-only
  // either. Only the attribute counts, so there is one message.
  const OwnedHandle held = FCREATE("HELD");
  put_file("FIXED", "");
  SETFILEATTRIBUTES("FIXED", FILE_ATTRIBUTE_READONLY);

  EXPECT_FALSE(ISREADONLY("MISSING"));
  EXPECT_FALSE(ISREADONLY("HELD"));
  EXPECT_TRUE(ISREADONLY("FIXED"));
  EXPECT_THAT(boxes.texts(), ElementsAre("File non accessibile."));
}

// Starts with a folder that holds three plain files, a hidden one, a system one and a subfolder
// with a file. Each kind is treated differently by the functions under test.
class Removal : public Disks {
 protected:
  Removal() {
    CREATEDIR("OLD");
    CREATEDIR("OLD\\SUB");
    for (const char* name : {"OLD\\A", "OLD\\B", "OLD\\C", "OLD\\HIDDEN", "OLD\\SYSTEM", "OLD\\SUB\\D"})
      put_file(name, "");
    SETFILEATTRIBUTES("OLD\\HIDDEN", FILE_ATTRIBUTE_HIDDEN);
    SETFILEATTRIBUTES("OLD\\SYSTEM", FILE_ATTRIBUTE_SYSTEM);
  }

  // Lists what is still in the folder, hidden and system entries and subfolders included, so that
  // a file spared cannot be mistaken for one erased.
  static std::vector<std::string> left() {
    std::vector<std::string> names;
    for (const auto& entry : DIRECTORY("OLD\\*.*", {.hidden = true, .system = true, .folders = true}))
      names.push_back(entry.name);
    return names;
  }
};

TEST_F(Removal, DelDirStopsQuietlyAtAFileThatWillNotGo) {
  // Files go in the order of their names: A is erased, B is held, and C and HIDDEN behind it are
  // not reached. After the release the second call takes B, C and HIDDEN but leaves the system
  // file and the subfolder.
  OwnedHandle held = FCREATE("OLD\\B");
  DELDIR("OLD");
  EXPECT_THAT(left(), ElementsAre("B", "C", "HIDDEN", "SUB", "SYSTEM"));
  held.reset();
  DELDIR("OLD");
  EXPECT_THAT(left(), ElementsAre("SUB", "SYSTEM"));
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Removal, NeitherDelDirNorDelRootGoesThroughALink) {
  make_folder_link("LINK", "OLD");
  DELDIR("LINK");
  DELROOT("LINK");
  // Not even the link itself is removed.
  EXPECT_NE(GETFILEATTRIBUTES("LINK"), INVALID_FILE_ATTRIBUTES);
  EXPECT_THAT(left(), ElementsAre("A", "B", "C", "HIDDEN", "SUB", "SYSTEM"));
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Removal, NoneErasesAFileThroughALink) {
  // Wine lists a link to a file as its target, hidden and read-only included.
  const LinkTarget plain("OUTSIDE\\PLAIN");
  const LinkTarget hidden("OUTSIDE\\HIDDEN", FILE_ATTRIBUTE_HIDDEN);
  // The names 0 and 1 come before the others, so both functions meet a link first and the whole
  // folder stays. DELDIR stops without a word; DELROOT and the two DELFILE calls give the three
  // messages.
  make_file_link("OLD\\0", plain.path());
  make_file_link("OLD\\1", hidden.path());
  DELDIR("OLD");
  EXPECT_THROW(DELROOT("OLD"), Break);
  EXPECT_THROW(DELFILE("OLD\\0"), Break);
  EXPECT_THROW(DELFILE("OLD\\1"), Break);
  EXPECT_EQ(plain.state(), plain.first);
  EXPECT_EQ(hidden.state(), hidden.first);
  EXPECT_THAT(left(), ElementsAre("0", "1", "A", "B", "C", "HIDDEN", "SUB", "SYSTEM"));
  EXPECT_THAT(boxes.texts(),
              ElementsAre("File non accessibile.", "File non accessibile.", "File non accessibile."));
}

TEST_F(Removal, DelRootBreaksAtAReadOnlyFileAndSparesHiddenOnes) {
  SETFILEATTRIBUTES("OLD\\B", FILE_ATTRIBUTE_READONLY);
  // A is gone before the break at B. Once B is writable the next call finishes, but unlike DELDIR
  // it spares the hidden file.
  EXPECT_THROW(DELROOT("OLD"), Break);
  EXPECT_THAT(left(), ElementsAre("B", "C", "HIDDEN", "SUB", "SYSTEM"));
  SETFILEATTRIBUTES("OLD\\B", FILE_ATTRIBUTE_NORMAL);
  DELROOT("OLD");
  EXPECT_THAT(left(), ElementsAre("HIDDEN", "SUB", "SYSTEM"));
  EXPECT_THAT(boxes.texts(), ElementsAre("File non accessibile."));
}

TEST_F(Removal, DelFileTestsTheDiskAndTheFile) {
  SETFILEATTRIBUTES("OLD\\B", FILE_ATTRIBUTE_READONLY);
  DELFILE("OLD\\A");
  // A file that is not there is no error and gives no message.
  DELFILE("OLD\\MISSING");
  EXPECT_THROW(DELFILE("OLD\\B"), Break);
  // The drive is tested before the file, so the message speaks of the disk.
  EXPECT_THROW(DELFILE("Q:C"), Break);
  EXPECT_THAT(left(), ElementsAre("B", "C", "HIDDEN", "SUB", "SYSTEM"));
  EXPECT_THAT(boxes.texts(), ElementsAre("File non accessibile.", "Disco non pronto."));
}

TEST_F(Removal, AnEmptyNameIsNotTheRootOfTheDrive) {
  const ScratchDrive drive;
  put_file("FILE", "");
  DELDIR("");
  DELROOT("");
  EXPECT_TRUE(file_exists("FILE"));
  // The file does lie in the root of this drive: naming the drive erases it, which shows that the
  // calls before could have done so.
  DELROOT(ScratchDrive::kName);
  EXPECT_FALSE(file_exists("FILE"));
}

}  // namespace
}  // namespace voltarix::test
