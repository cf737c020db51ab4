/*
 * Calls the file routines on real files and checks both the answer and what is left on disk. Each
 * test gets a fresh scratch folder that is also the current one, so plain names land in it and a
 * whole listing can be compared. Host commands show times, exact names and leftovers as the host
 * sees them. Copies that must break off run in a child process, file_copier.exe, so that the file
 * size limit does not touch this one.
 */
#include "system/file_system.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

namespace fs = std::filesystem;

class FileSystem : public ::testing::Test {
 protected:
  ScratchFolder folder;
};

// With true as its third argument COPYFILE refuses a target that exists; MOVEFILE does so without
// being told. Both refusals come first, while OLD still holds bytes that an overwrite would
// change.
TEST_F(FileSystem, CopyOverwritesUnlessToldNotToAndMoveNever) {
  put_file("NEW", "new");
  put_file("OLD", "old");
  EXPECT_FALSE(MOVEFILE("NEW", "OLD"));
  EXPECT_FALSE(COPYFILE("NEW", "OLD", true));
  EXPECT_EQ(file_bytes("OLD"), "old");

  EXPECT_TRUE(COPYFILE("NEW", "OLD"));
  EXPECT_TRUE(MOVEFILE("OLD", "MOVED"));
  EXPECT_EQ(file_bytes("MOVED"), "new");
  EXPECT_EQ(GETFILEATTRIBUTES("OLD"), INVALID_FILE_ATTRIBUTES);

  // A read-only file moves, and so does one that another program holds while it lets it be renamed.
  ASSERT_TRUE(SETFILEATTRIBUTES("MOVED", FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(MOVEFILE("MOVED", "FIXED"));
  EXPECT_TRUE(GETFILEATTRIBUTES("FIXED") & FILE_ATTRIBUTE_READONLY);
  const OwnedHandle held = own_valid(CreateFileA("NEW", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                 nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_TRUE(MOVEFILE("NEW", "RENAMED"));
  // The first handle is still open and shares deletion, which permits a rename. The refusal below
  // therefore comes from this second handle, which leaves FILE_SHARE_DELETE out.
  const OwnedHandle other =
      own_valid(CreateFileA("RENAMED", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(MOVEFILE("RENAMED", "NEW"));
  EXPECT_EQ(file_bytes("RENAMED"), "new");
}

// The host lets the copying program write no file past a few MiB, so that a copy of a larger one fails midway
// as on a full disk, with the signal that would end the program ignored, as Windows has none.
TEST_F(FileSystem, ACopyThatFailsMidwayLeavesTheOldTargetAsItWasAndNothingBeside) {
  // 12 MiB. The limit of 8192 blocks comes to 4 MiB where the shell counts blocks of 512 bytes and
  // to 8 MiB where it counts 1024, so the copy is cut short either way.
  put_file("LARGE", std::string(std::size_t{12} << 20, 'n'));
  put_file("SMALL", "small");
  put_file("TABLE.DBF", "old records");
  put_file("BAG.NTX", "old keys");
  const std::string run = host_path(VOLTARIX_SOURCE_DIR "/tools/wine/run");
  // The child inherits the limit and the ignored signal. Its pairs are a large copy onto an old
  // file, a large one to a new name and a small one that fits; tr drops the carriage returns of
  // the Windows text stream.
  const std::string copies =
      host_shell("trap '' XFSZ; ulimit -f 8192; " + run + " " + host_path(built_program("file_copier.exe")) +
                 " LARGE TABLE.DBF LARGE NEW.DBF SMALL BAG.NTX | tr -d '\\r'");
  EXPECT_EQ(copies, "failed\nfailed\ncopied\n");
  // Cut, so that a failure shows no megabytes.
  EXPECT_EQ(file_bytes("TABLE.DBF").substr(0, 64), "old records");
  EXPECT_EQ(file_bytes("BAG.NTX").substr(0, 64), "small");
  EXPECT_EQ(host_shell("ls"), "BAG.NTX\nLARGE\nSMALL\nTABLE.DBF\n");
}

// As above, but the signal ends the copying program midway, as a crash would.
TEST_F(FileSystem, ACopyWhoseProgramDiesMidwayLeavesTheOldTargetAndATemporaryFileOnly) {
  put_file("LARGE", std::string(std::size_t{12} << 20, 'n'));
  put_file("TABLE.DBF", "old records");
  const std::string run = host_path(VOLTARIX_SOURCE_DIR "/tools/wine/run");
  // Without the trap the signal keeps its default action and ends the program before it can write
  // its answer, hence the empty output.
  EXPECT_EQ(host_shell("ulimit -f 8192; " + run + " " + host_path(built_program("file_copier.exe")) +
                       " LARGE TABLE.DBF | tr -d '\\r'"),
            "");
  EXPECT_EQ(file_bytes("TABLE.DBF").substr(0, 64), "old records");
  std::vector<std::string> left;
  for (const DirectoryEntry& entry : DIRECTORY("*.*", {.hidden = true, .system = true}))
    if (entry.name != "LARGE" && entry.name != "TABLE.DBF") left.push_back(entry.name);
  // The kind of name that start-up erases.
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left.front().front(), '\x7f');
}

TEST_F(FileSystem, ACopyTakesTheSourcesTimeAndAttributesAndIsRefusedWhereAnEraseWouldBe) {
  put_file("NEW", "new");
  host_shell("touch -d @946684800 NEW");
  ASSERT_TRUE(SETFILEATTRIBUTES("NEW", FILE_ATTRIBUTE_HIDDEN));
  put_file("OLD", "old");
  EXPECT_TRUE(COPYFILE("NEW", "OLD"));
  EXPECT_EQ(host_shell("stat -c %Y OLD; cat OLD"), "946684800\nnew");
  EXPECT_TRUE(GETFILEATTRIBUTES("OLD") & FILE_ATTRIBUTE_HIDDEN);

  put_file("READONLY", "kept");
  ASSERT_TRUE(SETFILEATTRIBUTES("READONLY", FILE_ATTRIBUTE_READONLY));
  put_file("HELD", "kept");
  // The handle shares reading and writing but not deletion. Writing into HELD in place would be
  // permitted, so the refusal shows that a copy needs the right to replace its target, as an erase
  // does.
  const OwnedHandle held = own_valid(CreateFileA("HELD", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                 nullptr, OPEN_EXISTING, 0, nullptr));
  for (const char* target : {"READONLY", "HELD"}) {
    SCOPED_TRACE(target);
    EXPECT_FALSE(COPYFILE("NEW", target));
    EXPECT_EQ(file_bytes(target), "kept");
  }
  EXPECT_EQ(host_shell("ls"), "HELD\nNEW\nOLD\nREADONLY\n");
}

TEST_F(FileSystem, ACopyOntoTheFileItselfFailsAndLosesNothing) {
  put_file("SAME", "same");
  make_file_link("LINK", "SAME");
  // One file by its own name, by a path in other letter case and through a link. Comparing the
  // names as text would miss the last two, and emptying the target first would lose the only
  // bytes.
  for (const char* other_name : {"SAME", ".\\same", "LINK"}) {
    SCOPED_TRACE(other_name);
    EXPECT_FALSE(COPYFILE(other_name, "SAME"));
    EXPECT_EQ(file_bytes("SAME"), "same");
  }
}

TEST_F(FileSystem, AMoveToAnotherVolumeErasesNothingThroughALink) {
  // The host's memory file system: another volume, on which a move is a copy and an erase.
  const std::string name = fs::path(folder.path()).filename().string();
  const std::string other_volume = "Z:\\dev\\shm\\" + name;
  ASSERT_TRUE(CREATEDIR(other_volume));
  // A shared_ptr calls its deleter even for a null pointer, which a unique_ptr would not. The
  // folder on the other volume is thus removed on a failed ASSERT too.
  const std::shared_ptr<void> removal(nullptr, [&](void*) { host_shell("rm -r /dev/shm/" + name); });
  // Prints the device number of both folders, and uniq merges equal ones. A count of 1 would mean
  // a single volume, where a move is a mere rename and the test proves nothing.
  ASSERT_NE(host_shell("stat -c %d . /dev/shm | uniq | wc -l"), "1\n");
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  make_file_link("LINK", target.path());
  put_file("OWN", "own");
  SETFILEATTRIBUTES("OWN", FILE_ATTRIBUTE_HIDDEN);
  host_shell("touch -d @946684800 OWN");

  // A copy and an erase through the link would both reach CLIENTI.DBF. The ordinary file OWN shows
  // that the move itself works here and carries time and attributes along.
  EXPECT_FALSE(MOVEFILE("LINK", other_volume + "\\LINK"));
  EXPECT_TRUE(MOVEFILE("OWN", other_volume + "\\OWN"));
  EXPECT_EQ(target.state(), target.first);
  EXPECT_EQ(file_bytes(other_volume + "\\OWN"), "own");
  EXPECT_TRUE(GETFILEATTRIBUTES(other_volume + "\\OWN") & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(host_shell("stat -c %Y /dev/shm/" + name + "/OWN"), "946684800\n");
  EXPECT_EQ(host_shell("ls"), "LINK\nOUTSIDE\n");
}

TEST_F(FileSystem, NoCallWritesErasesOrChangesWhatALinkLeadsTo) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF", FILE_ATTRIBUTE_READONLY);
  make_file_link("LINK", target.path());
  make_dangling_link("DANGLING", "OUTSIDE\\MISSING");
  put_file("NEW", "new");

  EXPECT_FALSE(DELETEFILE("LINK"));
  EXPECT_FALSE(SETFILEATTRIBUTES("LINK", FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(COPYFILE("NEW", "LINK"));
  // Opening a dangling link for writing can create the file that it names, so MISSING must still
  // be absent after both calls.
  EXPECT_FALSE(COPYFILE("NEW", "DANGLING"));
  EXPECT_FALSE(COPYFILE("NEW", "DANGLING", true));
  EXPECT_EQ(target.state(), target.first);
  EXPECT_EQ(GETFILEATTRIBUTES("OUTSIDE\\MISSING"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(host_shell("ls"), "DANGLING\nLINK\nNEW\nOUTSIDE\n");
}

TEST_F(FileSystem, AMoveOrRemovalOfALinkNeverTakesWhatItLeadsTo) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  // It stays empty because removing a filled folder fails anyway: only an empty one would reveal a
  // removal that went through the link.
  CREATEDIR("OUTSIDE\\EMPTY");
  CREATEDIR("DATI");
  make_file_link("DATI\\LINK.DBF", target.path());
  make_folder_link("DATI\\LINKED", "OUTSIDE\\EMPTY");
  host_shell("touch -d @946684800 OUTSIDE/CLIENTI.DBF");
  put_file("DATI\\NEW", "");

  EXPECT_FALSE(MOVEFILE("DATI\\LINK.DBF", "DATI\\MOVED.DBF"));
  EXPECT_FALSE(MOVEFILE("DATI\\LINKED", "DATI\\MOVED"));
  EXPECT_FALSE(REMOVEDIR("DATI\\LINKED"));
  EXPECT_FALSE(REMOVEDIR("DATI\\LINKED\\"));
  EXPECT_FALSE(SETFILEDATETIME("DATI\\NEW", "DATI\\LINK.DBF"));
  EXPECT_EQ(target.state(), target.first);
  EXPECT_EQ(host_shell("stat -c %Y OUTSIDE/CLIENTI.DBF"), "946684800\n");
  EXPECT_NE(GETFILEATTRIBUTES("OUTSIDE\\EMPTY"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(host_shell("ls DATI"), "LINK.DBF\nLINKED\nNEW\n");
}

TEST_F(FileSystem, AFileWrittenOverKeepsTheNameItsFolderGaveIt) {
  put_file("NEW", "new");
  put_file("copia.dbf", "old");
  // Names match whatever their case, so this replaces copia.dbf, yet the listing keeps the
  // lower-case spelling. ALTRA.DBF has no earlier file and takes the spelling of the call.
  EXPECT_TRUE(COPYFILE("NEW", "COPIA.DBF"));
  EXPECT_EQ(host_shell("ls; cat copia.dbf"), "NEW\ncopia.dbf\nnew");
  EXPECT_TRUE(COPYFILE("NEW", "ALTRA.DBF"));
  EXPECT_EQ(host_shell("ls ALTRA.DBF"), "ALTRA.DBF\n");
}

TEST_F(FileSystem, AFolderNamedWithABackslashAfterItIsNoRoot) {
  CREATEDIR("DATI");
  EXPECT_TRUE(SETFILEATTRIBUTES("DATI\\", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GETFILEATTRIBUTES("DATI"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(SETFILEATTRIBUTES("DATI\\", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(MOVEFILE("DATI\\", "ARCHIVIO"));
  EXPECT_TRUE(REMOVEDIR("ARCHIVIO\\"));
  EXPECT_FALSE(SETFILEATTRIBUTES("C:\\", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(host_shell("ls"), "");
}

// A data folder on a deep mount, reached through a link, whose files have a real path longer than Wine can
// give as a final path.
TEST_F(FileSystem, TheFilesOfADeepFolderBehindALinkAreServedAsAnyOther) {
  const std::string deep = make_deep_folder_link("DATI", "MOUNT", 300);
  put_file("NEW", "new");
  put_file("DATI\\copia.dbf", "old");
  CREATEDIR("DATI\\OLD");

  // The steps build on each other: the copy replaces copia.dbf, the move renames it and OLD is
  // removed, which leaves the host one file with the new bytes.
  EXPECT_TRUE(COPYFILE("NEW", "DATI\\COPIA.DBF"));
  EXPECT_TRUE(SETFILEATTRIBUTES("DATI\\COPIA.DBF", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(SETFILEATTRIBUTES("DATI\\COPIA.DBF", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(SETFILEDATETIME("NEW", "DATI\\COPIA.DBF"));
  EXPECT_TRUE(MOVEFILE("DATI\\COPIA.DBF", "DATI\\MOVED.DBF"));
  EXPECT_TRUE(REMOVEDIR("DATI\\OLD"));
  EXPECT_FALSE(real_path("DATI\\MOVED.DBF").empty());
  EXPECT_EQ(host_shell("ls " + host_path(deep) + "; cat " + host_path(deep) + "/MOVED.DBF"),
            "MOVED.DBF\nnew");
  EXPECT_TRUE(DELETEFILE("DATI\\MOVED.DBF"));
}

TEST_F(FileSystem, FoldersAreMadeOneLevelAtATimeAndRemovedOnlyEmpty) {
  EXPECT_FALSE(CREATEDIR("A\\B"));
  EXPECT_TRUE(CREATEDIR("A"));
  EXPECT_FALSE(CREATEDIR("A"));
  put_file("A\\X", "");
  EXPECT_FALSE(REMOVEDIR("A"));
  EXPECT_TRUE(DELETEFILE("A\\X"));
  EXPECT_TRUE(REMOVEDIR("A"));
}

TEST_F(FileSystem, FullNameResolvesWithoutTheDiskOrKeepsTheName) {
  EXPECT_EQ(FULLNAME("A\\..\\X.DBF"), folder.path() + "\\X.DBF");
  // 259 characters stay below MAX_PATH, which is 260, but not with the current folder put in
  // front, so the name comes back unchanged.
  const std::string too_long(MAX_PATH - 1, 'x');
  EXPECT_EQ(FULLNAME(too_long), too_long);
}

TEST_F(FileSystem, AnEmptyNameIsTheCurrentDiskAndAMissingOneHasNoSpace) {
  EXPECT_GT(DISKFREESPACE(), 0U);
  EXPECT_EQ(DISKFREESPACE("Q:\\"), 0U);
  EXPECT_EQ(GETDRIVETYPE(), DRIVE_FIXED);
  EXPECT_EQ(GETDRIVETYPE("Q:\\"), DRIVE_NO_ROOT_DIR);
}

TEST_F(FileSystem, TheLastWriteTimeIsCopiedFromAFileToAFolder) {
  put_file("SOURCE", "");
  fs::last_write_time("SOURCE", fs::last_write_time("SOURCE") - std::chrono::days(3));
  CREATEDIR("TARGET");

  EXPECT_TRUE(SETFILEDATETIME("SOURCE", "TARGET"));
  EXPECT_EQ(fs::last_write_time("TARGET"), fs::last_write_time("SOURCE"));
  EXPECT_FALSE(SETFILEDATETIME("MISSING", "TARGET"));
  EXPECT_FALSE(SETFILEDATETIME("SOURCE", "MISSING"));

  CREATEDIR("OTHER");
  EXPECT_TRUE(SETFILEDATETIME("TARGET", "OTHER"));
  EXPECT_EQ(fs::last_write_time("OTHER"), fs::last_write_time("SOURCE"));
  put_file("HELD", "");
  const OwnedHandle held = FOPEN("HELD", FileAccess::kRead, FileSharing::kDenyNone);
  // The open handle blocks the change even though it was opened with kDenyNone. HELD keeps its
  // recent time, about three days after that of SOURCE.
  EXPECT_FALSE(SETFILEDATETIME("SOURCE", "HELD"));
  EXPECT_NE(fs::last_write_time("HELD"), fs::last_write_time("SOURCE"));
}

TEST_F(FileSystem, ASearchReportsEachMatchOnce) {
  put_file("A.DBF", "1");
  put_file("B.DBF", "123");
  put_file("C.NTX", "");
  FindRecord record = OWIN32FINDDATA();
  EXPECT_FALSE(FINDFIRSTFILE("*.INI", record));

  // The record already holds the first match when the search opens, so the loop stores before it
  // asks for the next. The matcher leaves the order open, and the differing sizes show that the
  // record is refilled.
  FindHandle search = FINDFIRSTFILE("*.DBF", record);
  ASSERT_TRUE(search);
  std::vector<std::string> found;
  do {
    found.push_back(record.cFileName + " " + std::to_string(record.nFileSizeL));
  } while (FINDNEXTFILE(search, record));
  EXPECT_THAT(found, ::testing::UnorderedElementsAre("A.DBF 1", "B.DBF 3"));
  EXPECT_TRUE(FINDCLOSE(search));
  EXPECT_FALSE(FINDCLOSE(search));
}

}  // namespace
}  // namespace voltarix::test
