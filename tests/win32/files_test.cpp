/*
 * Runs the file functions on real files in a scratch folder, under Wine, and looks at the result
 * from several sides: the value returned, the code in FERROR(), the bytes on disk and, for links,
 * the listing of the host's own shell. Two ideas run through the tests. A failure has to leave its
 * cause behind and the files as they were. An operation acts on the folder's own entry, so a link
 * as the last part of a path is refused, while a linked folder on the way to it is followed.
 */
#include "win32/files.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <tuple>

#include "runtime/error.h"
#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "win32/code_page.h"

namespace voltarix::test {
namespace {

using ::testing::UnorderedElementsAre;

std::vector<std::string> listed(const std::string& mask, DirectoryFilter filter = {}) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : DIRECTORY(mask, filter)) names.push_back(entry.name);
  return names;
}

// The attributes come after the content, since a read-only file could not be written.
void put_file_with(const std::string& name, DWORD attributes) {
  put_file(name, "");
  SetFileAttributesA(name.c_str(), attributes);
}

// The scratch folder is the current one during a test, so plain names land in it.
class Files : public ::testing::Test {
 protected:
  ScratchFolder folder;
};

TEST_F(Files, DirectoryListsOnlyTheKindsAskedFor) {
  put_file("plain.txt", "");
  put_file_with("fixed", FILE_ATTRIBUTE_READONLY);
  put_file_with("hidden", FILE_ATTRIBUTE_HIDDEN);
  put_file_with("system", FILE_ATTRIBUTE_SYSTEM);
  CreateDirectoryA("folder", nullptr);

  // Read-only files count as plain ones; hidden files, system files and folders have to be asked
  // for by kind.
  EXPECT_THAT(listed("*.*"), UnorderedElementsAre("plain.txt", "fixed"));
  EXPECT_THAT(listed("*.*", {.hidden = true}), UnorderedElementsAre("plain.txt", "fixed", "hidden"));
  EXPECT_THAT(listed("*.*", {.system = true, .folders = true}),
              UnorderedElementsAre("plain.txt", "fixed", "system", "folder"));
  // A folder that does not exist gives an empty list and no error.
  EXPECT_THAT(listed("missing\\*.*"), UnorderedElementsAre());
}

TEST_F(Files, ExistenceIsAboutFilesAndTakesMasks) {
  put_file_with("CMD_1.INI", FILE_ATTRIBUTE_HIDDEN);
  CreateDirectoryA("OLD.DIR", nullptr);

  // A hidden file exists too. Below, a folder does not count as a file, not even when a mask
  // matches it.
  for (const char* name : {"cmd_1.ini", "CMD_*.INI", "CMD_?.*"}) EXPECT_TRUE(file_exists(name)) << name;
  for (const char* name : {"", "CMD_1", "CMD_*.TMP", "OLD.DIR", "*.DIR"})
    EXPECT_FALSE(file_exists(name)) << name;
}

// Windows takes no name of more than 260 characters, nor one with a character that no name may hold: whether
// such a file exists it cannot say.
TEST_F(Files, ALookUpTellsAMissingFileFromANameThatCannotBeLookedUp) {
  put_file("JOB.PRN", "");
  CreateDirectoryA("OLD.DIR", nullptr);
  // 271 characters in all, though neither part is too long for a name by itself.
  const std::string too_long = std::string(250, 'a') + "\\" + std::string(20, 'b');
  // The result has three states: found, not found, and nullopt where Windows rejects the name.
  // OLD.DIR is not found and yet leaves ERROR_SUCCESS, because the look-up itself worked and met a
  // folder. file_exists() turns nullopt into false.
  for (const auto& [name, found, error] :
       {std::tuple<std::string, std::optional<bool>, DWORD>{"JOB.PRN", true, ERROR_SUCCESS},
        {"JOB.*", true, ERROR_SUCCESS},
        {"MISSING.PRN", false, ERROR_FILE_NOT_FOUND},
        {"NOWHERE\\JOB.PRN", false, ERROR_PATH_NOT_FOUND},
        {"", false, ERROR_PATH_NOT_FOUND},
        {"OLD.DIR", false, ERROR_SUCCESS},
        {too_long, std::nullopt, ERROR_FILENAME_EXCED_RANGE},
        {"JOB|.PRN", std::nullopt, ERROR_INVALID_NAME}}) {
    EXPECT_EQ(look_up_file(name), found) << name;
    // FERROR() holds the code of the latest operation, so it is read before file_exists() runs.
    EXPECT_EQ(FERROR(), error) << name;
    EXPECT_EQ(file_exists(name), found.value_or(false)) << name;
  }
}

TEST_F(Files, UpperFileCaseChangesTheNameButNotTheFolder) {
  // Holds until the end of the test, then the former setting returns.
  const ScopedValue file_case(settings().file_case, FileCase::kUpper);
  EXPECT_EQ(apply_file_case("c:\\my.data\\città.dbf"), "c:\\my.data\\CITTÀ.DBF");

  // The setting applies to names on their way to the disk: the file arrives as DRAFT.TMP, and the
  // rename finds it under its small letters.
  ASSERT_TRUE(write_file("draft.tmp", ""));
  EXPECT_THAT(listed("*.*"), UnorderedElementsAre("DRAFT.TMP"));
  ASSERT_TRUE(FRENAME("draft.tmp", "final.ini"));
  EXPECT_THAT(listed("*.*"), UnorderedElementsAre("FINAL.INI"));
}

TEST_F(Files, MemoReadDropsOneEndOfTextByteAndNothingElse) {
  const std::string bytes("a\0\x1a\r\n\x1a\x1a", 7);
  // The longer content shows that writing empties the file first; otherwise its tail would follow
  // the 7 new bytes.
  put_file("JOB", "a longer earlier content");
  ASSERT_TRUE(write_file("JOB", bytes));
  EXPECT_EQ(read_file("JOB"), bytes);
  // Of the two 0x1A at the end one goes, and the one in the middle stays, as do the NUL and the
  // line end.
  EXPECT_EQ(MEMOREAD("JOB"), bytes.substr(0, 6));

  put_file("EMPTY", "");
  // An empty file gives an empty text, a missing one nullopt.
  EXPECT_EQ(MEMOREAD("EMPTY"), "");
}

TEST_F(Files, FailuresTellTheirCause) {
  EXPECT_EQ(MEMOREAD("MISSING"), std::nullopt);
  EXPECT_EQ(FERROR(), ERROR_FILE_NOT_FOUND);

  put_file("HELD", "kept");
  // While this handle is open no other opening succeeds, so reading, writing and erasing fail
  // alike.
  OwnedHandle held = FOPEN("HELD", FileAccess::kRead, FileSharing::kExclusive);
  EXPECT_EQ(FERROR(), ERROR_SUCCESS);
  EXPECT_EQ(MEMOREAD("HELD"), std::nullopt);
  EXPECT_EQ(FERROR(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(write_file("HELD", "lost"));
  EXPECT_FALSE(FERASE("HELD"));
  // Released here because the checks below need the file free; at the end its content proves that
  // none of the failed calls touched it.
  held.reset();

  // An existing file is neither opened nor emptied, and a rename does not replace one either.
  EXPECT_FALSE(create_new_file("HELD"));
  EXPECT_EQ(FERROR(), ERROR_FILE_EXISTS);
  put_file("OTHER", "");
  EXPECT_FALSE(FRENAME("OTHER", "HELD"));
  EXPECT_EQ(file_bytes("HELD"), "kept");
}

TEST_F(Files, TheFileErrorCarriesWhatTheHandlerSortsBy) {
  Error raised;
  const ScopedErrorHandler handler([&](const Error& error) -> Value {
    raised = error;
    throw Break{};
  });

  ASSERT_FALSE(FCREATE("NOWHERE\\X"));
  // Without a code of its own the error takes the one that the failed FCREATE left, so no other
  // file call may come between the two.
  EXPECT_THROW(raise_file_error(FileAction::kCreate, "NOWHERE\\X"), Break);
  EXPECT_EQ(raised.genCode, gen_code::kCreate);
  EXPECT_EQ(raised.osCode, ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(raised.fileName, "NOWHERE\\X");

  // A code that is passed in is used instead. A full disk also gets its own subCode.
  EXPECT_THROW(raise_file_error(FileAction::kWrite, "X", ERROR_DISK_FULL), Break);
  EXPECT_EQ(raised.subCode, sub_code::kDiskFull);
}

TEST_F(Files, NothingIsErasedEmptiedChangedOrMovedThroughALink) {
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  make_file_link("LINK", target.path());
  // Creating a file through this link would bring OUTSIDE\MISSING into being, which is checked at
  // the end.
  make_dangling_link("DANGLING", "OUTSIDE\\MISSING");

  EXPECT_FALSE(FERASE("LINK"));
  EXPECT_EQ(FERROR(), kNotOwnEntry);
  EXPECT_FALSE(FCREATE("LINK"));
  EXPECT_EQ(FERROR(), kNotOwnEntry);
  EXPECT_FALSE(write_file("LINK", "lost"));
  EXPECT_FALSE(set_own_attributes("LINK", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(move_own_file("LINK", "MOVED"));
  EXPECT_FALSE(FRENAME("LINK", "MOVED"));
  EXPECT_EQ(FERROR(), kNotOwnEntry);
  EXPECT_FALSE(claim_own_file("LINK"));
  EXPECT_FALSE(claim_own_file("DANGLING"));
  EXPECT_FALSE(FCREATE("DANGLING"));
  EXPECT_EQ(FERROR(), kNotOwnEntry);
  EXPECT_FALSE(create_own_file("DANGLING", GENERIC_WRITE, 0, Existing::kKeep));
  EXPECT_FALSE(FERASE("DANGLING"));

  // Compares the target with its state at the start, so a change made through the link would show
  // even if the call reported failure.
  EXPECT_EQ(target.state(), target.first);
  EXPECT_EQ(GetFileAttributesA("OUTSIDE\\MISSING"), INVALID_FILE_ATTRIBUTES);
  // Wine can address neither link itself, so both stay.
  EXPECT_EQ(host_shell("ls"), "DANGLING\nLINK\nOUTSIDE\n");
}

TEST_F(Files, TheFoldersOwnFilesAreHandledAlsoThroughALinkedFolder) {
  const ScopedValue file_case(settings().file_case, FileCase::kUpper);
  CreateDirectoryA("REAL", nullptr);
  // Only the last part of a path must not be a link: the file reached through LINKED is an own
  // entry of REAL.
  make_folder_link("LINKED", "REAL");
  put_file("REAL\\clienti.dbf", "old");

  // Creating over an existing file empties it.
  EXPECT_TRUE(FCREATE("LINKED\\clienti.dbf"));
  EXPECT_EQ(file_bytes("REAL\\clienti.dbf"), "");
  ASSERT_TRUE(set_own_attributes("LINKED\\CLIENTI.DBF", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetFileAttributesA("REAL\\clienti.dbf") & FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(set_own_attributes("LINKED\\CLIENTI.DBF", FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA("REAL\\clienti.dbf") & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  // The read-only attribute stops the erasing, so it is cleared with 0 before the move.
  EXPECT_FALSE(FERASE("LINKED\\CLIENTI.DBF"));
  EXPECT_EQ(FERROR(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(set_own_attributes("LINKED\\CLIENTI.DBF", 0));
  EXPECT_TRUE(move_own_file("LINKED\\CLIENTI.DBF", "MOVED.DBF"));
  EXPECT_TRUE(FERASE("moved.dbf"));
  // FERASE takes files, not folders.
  EXPECT_FALSE(FERASE("REAL"));
  EXPECT_EQ(host_shell("ls REAL; ls"), "LINKED\nREAL\n");
}

// A user's data folder may be a link to a deep mount: the final path of its files then passes the length that
// Wine can report, and yet they are the folder's own.
TEST_F(Files, TheFilesOfADeepFolderBehindALinkAreTheFoldersOwn) {
  const std::string deep = make_deep_folder_link("DATI", "MOUNT", 300);
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  make_file_link("DATI\\LINK.DBF", target.path());
  put_file("DATI\\clienti.dbf", "old");
  // Makes sure of the premise: the final path is really longer than 300 characters.
  ASSERT_GT(final_path(open_own_entry("DATI\\clienti.dbf", 0).get()).size(), 300U);

  EXPECT_TRUE(FCREATE("DATI\\CLIENTI.DBF"));
  EXPECT_TRUE(write_file("DATI\\CLIENTI.DBF", "new"));
  EXPECT_TRUE(set_own_attributes("DATI\\CLIENTI.DBF", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(set_own_attributes("DATI\\CLIENTI.DBF", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(claim_own_file("DATI\\CLIENTI.DBF"));
  EXPECT_TRUE(FRENAME("DATI\\CLIENTI.DBF", "DATI\\COPIA.DBF"));
  // Read by the folder's real path, so the file has not merely changed its name within the link.
  EXPECT_EQ(file_bytes(deep + "\\COPIA.DBF"), "new");
  EXPECT_TRUE(FERASE("DATI\\COPIA.DBF"));
  // The path is too long for the ANSI call, hence the wide one.
  ASSERT_TRUE(CreateDirectoryW(to_wide(deep + "\\OLD").c_str(), nullptr));
  EXPECT_TRUE(remove_own_folder("DATI\\OLD\\"));

  // A link in it is refused as anywhere else.
  EXPECT_FALSE(FERASE("DATI\\LINK.DBF"));
  EXPECT_EQ(FERROR(), kNotOwnEntry);
  EXPECT_FALSE(FRENAME("DATI\\LINK.DBF", "DATI\\MOVED.DBF"));
  EXPECT_FALSE(FCREATE("DATI\\LINK.DBF"));
  EXPECT_EQ(target.state(), target.first);
  EXPECT_EQ(host_shell("ls " + host_path(deep)), "LINK.DBF\n");
}

TEST_F(Files, AFolderNamedWithABackslashAfterItIsItsOwnEntry) {
  CreateDirectoryA("DATI", nullptr);
  CreateDirectoryA("OLD", nullptr);
  EXPECT_TRUE(set_own_attributes("DATI\\", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetFileAttributesA("DATI"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(move_own_file("DATI\\", "MOVED"));
  EXPECT_TRUE(remove_own_folder("old\\"));
  // The root of a drive is no entry of a folder, so it is neither removed nor given attributes.
  EXPECT_FALSE(remove_own_folder("C:\\"));
  EXPECT_FALSE(set_own_attributes("C:\\", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(host_shell("ls"), "MOVED\n");
}

TEST_F(Files, AFileMovesToAnotherVolumeThroughTheHandleThatWasChecked) {
  // /dev/shm is a file system of its own, and the link in dosdevices makes it drive V: for Wine.
  // The output ends in a line break, which the next line cuts off.
  const std::string volume = host_shell("mktemp -d /dev/shm/volume.XXXXXX");
  host_shell("ln -s " + volume.substr(0, volume.size() - 1) + " \"$WINEPREFIX/dosdevices/v:\"");
  put_file("BAG.NTX", "built");
  const bool moved = move_own_file("BAG.NTX", "V:\\BAG.NTX");
  // The content is fetched before the drive is taken away again, and the checks follow after that,
  // so a failed one leaves no drive behind.
  const std::string there = moved ? file_bytes("V:\\BAG.NTX") : "";
  host_shell("rm -rf \"$WINEPREFIX/dosdevices/v:\" " + volume);
  EXPECT_TRUE(moved);
  EXPECT_EQ(there, "built");
  EXPECT_FALSE(file_exists("BAG.NTX"));
}

TEST_F(Files, ARenameToAnotherVolumeErasesNothingThroughALink) {
  const std::string volume = host_shell("mktemp -d /dev/shm/volume.XXXXXX");
  host_shell("ln -s " + volume.substr(0, volume.size() - 1) + " \"$WINEPREFIX/dosdevices/v:\"");
  const LinkTarget target("OUTSIDE\\CLIENTI.DBF");
  make_file_link("LINK", target.path());
  put_file("OWN", "own");
  // Between volumes a rename has to copy and then erase the source, and that erasing must not
  // reach the target of the link.
  const bool link_renamed = FRENAME("LINK", "V:\\LINK");
  const bool own_renamed = FRENAME("OWN", "V:\\OWN");
  const std::string there = own_renamed ? file_bytes("V:\\OWN") : "";
  host_shell("rm -rf \"$WINEPREFIX/dosdevices/v:\" " + volume);
  EXPECT_FALSE(link_renamed);
  EXPECT_TRUE(own_renamed);
  EXPECT_EQ(there, "own");
  EXPECT_EQ(target.state(), target.first);
  EXPECT_EQ(host_shell("ls"), "LINK\nOUTSIDE\n");
}

TEST_F(Files, NamesTheCurrentDriveAndFolder) {
  EXPECT_EQ(current_folder(), folder.path());
  // CURDIR() leaves out the drive and the first backslash, "C:\", which are 3 characters.
  EXPECT_EQ(CURDIR("C:"), folder.path().substr(3));
  EXPECT_EQ(drive_of("A:X.DBF"), "A:");
  EXPECT_EQ(drive_of("DATA\\X.DBF"), "C:");

  // In the root CURDIR() is empty, while current_folder() keeps the backslash.
  SetCurrentDirectoryA("C:\\");
  EXPECT_EQ(CURDRIVE(), "C");
  EXPECT_EQ(CURDIR(), "");
  EXPECT_EQ(current_folder(), "C:\\");
}

TEST(FileNames, ADotInAFolderIsNoExtension) {
  EXPECT_EQ(CFILEEXT("C:\\V1.0\\LOGO"), "");
  EXPECT_EQ(CFILEEXT("C:\\V1.0\\logo.old.bmp"), "bmp");
  EXPECT_EQ(CFILENOEXT("A:logo.old.bmp"), "logo.old");
  EXPECT_EQ(with_default_extension("V1.0\\USERS", ".NTX"), "V1.0\\USERS.NTX");
  // A dot at the end says that the name has no extension, so no default is added.
  EXPECT_EQ(with_default_extension("NET.", ".DBF"), "NET.");
}

}  // namespace
}  // namespace voltarix::test
