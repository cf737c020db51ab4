/*
 * Copies and deletes small folder trees, changes attributes, and checks the answers, the disk and
 * the message boxes that failures bring up. The fixture builds the same tree for each test and
 * gathers the text of the boxes over the whole test, so comparing the full list also proves that a
 * failed call gives one message and a successful one none. Links of several shapes check that a
 * copy ends and that a deletion stays inside the folder it was given.
 */
#include "system/folders.h"

#include <gmock/gmock.h>

#include "system/file_system.h"
#include "tests/support/folder_link.h"
#include "tests/support/host_shell.h"
#include "tests/support/message_boxes.h"
#include "tests/support/scratch_drive.h"
#include "tests/support/scratch_folder.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

bool exists(const std::string& name) { return GETFILEATTRIBUTES(name) != INVALID_FILE_ATTRIBUTES; }

class Folders : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the relative names fall in the scratch folder.
  // SYSTEM lies at the top, for copies to skip, and GUARDED one level down, hidden and read-only,
  // for copies and deletions to cope with.
  Folders() {
    CREATEDIR("TREE");
    CREATEDIR("TREE\\SUB");
    put_file("TREE\\PLAIN", "plain");
    put_file("TREE\\SYSTEM", "system");
    put_file("TREE\\SUB\\GUARDED", "guarded");
    SETFILEATTRIBUTES("TREE\\SYSTEM", FILE_ATTRIBUTE_SYSTEM);
    SETFILEATTRIBUTES("TREE\\SUB\\GUARDED", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
  }

  ScratchFolder folder;
  MessageBoxAnswerer boxes;
};

TEST_F(Folders, EachAttributeRoutineChangesOnlyItsOwnBit) {
  const std::string file = "TREE\\SYSTEM";
  // Only these three bits are compared, as the file may carry others, such as the archive bit.
  const auto bits = [&] {
    return GETFILEATTRIBUTES(file) &
           (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  };
  SETHIDDEN(file);
  // The second call shows that the bit is set and not toggled. Likewise CLEARREADONLY runs on a
  // file that is not read-only and must leave the rest alone.
  SETHIDDEN(file);
  EXPECT_EQ(bits(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  CLEARSYSTEM(file);
  CLEARREADONLY(file);
  EXPECT_EQ(bits(), FILE_ATTRIBUTE_HIDDEN);
  CLEARHIDDEN(file);
  EXPECT_EQ(bits(), 0U);
}

TEST_F(Folders, AFolderNamedWithABackslashAfterItIsHidden) {
  SETHIDDEN("TREE\\SUB\\");
  EXPECT_EQ(GETFILEATTRIBUTES("TREE\\SUB"), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
  CLEARHIDDEN("TREE\\SUB\\");
  EXPECT_EQ(GETFILEATTRIBUTES("TREE\\SUB"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(Folders, CopiesATreeWithoutItsSystemFiles) {
  EXPECT_TRUE(COPYDIR("TREE", "TREE2"));
  EXPECT_EQ(file_bytes("TREE2\\PLAIN"), "plain");
  EXPECT_EQ(file_bytes("TREE2\\SUB\\GUARDED"), "guarded");
  EXPECT_FALSE(exists("TREE2\\SYSTEM"));
  EXPECT_THAT(boxes.texts(), IsEmpty());
}

TEST_F(Folders, ACopyStopsAtItsFirstFailureWithOneMessage) {
  CREATEDIR("THERE");
  EXPECT_FALSE(COPYDIR("TREE", "THERE"));
  // Without the creation step the missing source first shows when its date is to be put on THERE,
  // so the message names the target and not MISSING.
  EXPECT_FALSE(COPYDIR("MISSING", "THERE", false));
  EXPECT_FALSE(exists("THERE\\PLAIN"));
  const OwnedHandle held = FOPEN("TREE\\SUB\\GUARDED", FileAccess::kRead, FileSharing::kExclusive);
  EXPECT_FALSE(COPYDIR("TREE", "THERE", false));

  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile creare la cartella THERE.",
                                         "Impossibile impostare data e ora della cartella THERE.",
                                         "Impossibile copiare il file TREE\\SUB\\GUARDED."));
}

TEST_F(Folders, RefusesToCopyAFolderIntoItself) {
  make_folder_link("TREE_LINK", "TREE");
  make_folder_link("SUB_LINK", "TREE\\SUB");
  // The source or target is spelled in another case, reached through a link to the tree or to a
  // folder within it, or the same folder with nothing to create. Each needs the real folders
  // compared, since the names as text do not show that one lies in the other.
  const struct {
    std::string source;
    std::string target;
    bool lCreate;
  } copies[] = {
      {folder.path() + "\\tree", "TREE\\SUB\\COPY", true},
      {"TREE", "TREE_LINK\\COPY", true},
      {"TREE", "SUB_LINK\\COPY", true},
      {"TREE", "TREE_LINK", false},
      {"TREE_LINK", "TREE\\COPY", true},
  };
  std::vector<std::string> messages;
  for (const auto& copy : copies) {
    EXPECT_FALSE(COPYDIR(copy.source, copy.target, copy.lCreate)) << copy.target;
    messages.push_back("Impossibile creare la cartella " + copy.target + ".");
  }
  EXPECT_THAT(boxes.texts(), ElementsAreArray(messages));
  // The refusal has to come before the target is made, or an empty COPY would stay behind inside
  // the source.
  EXPECT_FALSE(exists("TREE\\COPY"));
  EXPECT_FALSE(exists("TREE\\SUB\\COPY"));
}

TEST_F(Folders, AFolderTooDeepToListIsNoEmptyOne) {
  std::string deep = "DEEP";
  // 26 levels of 11 characters after DEEP make 290, beyond MAX_PATH, so the host's shell has to
  // build them. A failed listing taken for an empty folder would report success and lose FILE; the
  // matcher leaves open at which level the copy stops.
  for (char letter = 'a'; letter <= 'z'; ++letter) deep += "/" + std::string(10, letter);
  host_shell("mkdir -p " + deep + " && echo lost >" + deep + "/FILE");
  EXPECT_FALSE(COPYDIR("DEEP", "COPY"));
  EXPECT_THAT(boxes.texts(), ElementsAre(StartsWith("Impossibile copiare la cartella DEEP\\aaaaaaaaaa\\")));
}

TEST_F(Folders, StopsAtALinkBackToAFolderThatItIsCopying) {
  make_folder_link("TREE\\SUB\\LOOP", "TREE");
  EXPECT_FALSE(COPYDIR("TREE", "COPY"));
  EXPECT_FALSE(exists("COPY\\SUB\\LOOP"));

  // A ring of links that never leads back to the folder copied first.
  for (const char* name : {"RING", "RING\\ONE", "RING\\TWO"}) CREATEDIR(name);
  // The copy goes from SOURCE\IN, which is ONE, through ON to TWO and through BACK to ONE again.
  // SOURCE itself never recurs, so comparing with the starting folder alone would not end it: each
  // folder on the way down has to be remembered.
  make_folder_link("RING\\ONE\\ON", "RING\\TWO");
  make_folder_link("RING\\TWO\\BACK", "RING\\ONE");
  CREATEDIR("SOURCE");
  make_folder_link("SOURCE\\IN", "RING\\ONE");
  EXPECT_FALSE(COPYDIR("SOURCE", "COPY2"));
  EXPECT_FALSE(exists("COPY2\\IN\\ON\\BACK"));
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile creare la cartella COPY\\SUB\\LOOP.",
                                         "Impossibile creare la cartella COPY2\\IN\\ON\\BACK."));
}

TEST_F(Folders, DeletesEveryKindOfFileAndTheFolderWhenAsked) {
  EXPECT_TRUE(DELETEDIR("TREE", false));
  EXPECT_THAT(DIRECTORY("TREE\\*.*", {.hidden = true, .system = true, .folders = true}), IsEmpty());
  ASSERT_TRUE(exists("TREE"));
  EXPECT_TRUE(DELETEDIR("TREE"));
  EXPECT_FALSE(exists("TREE"));
}

TEST_F(Folders, AFileInUseStopsTheDeletion) {
  const OwnedHandle held = FOPEN("TREE\\SUB\\GUARDED", FileAccess::kRead, FileSharing::kDenyNone);
  // SUB and TREE stay as well, since they are not empty, but only the file that caused the failure
  // is reported.
  EXPECT_FALSE(DELETEDIR("TREE"));
  EXPECT_FALSE(DELETEDIR("MISSING"));
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile cancellare il file TREE\\SUB\\GUARDED.",
                                         "Impossibile cancellare la cartella MISSING."));
}

TEST_F(Folders, DeletionNeverFollowsALink) {
  CREATEDIR("EMPTY");
  CREATEDIR("DOOMED");
  CREATEDIR("DOOMED_TOO");
  make_folder_link("LINK", "TREE");
  make_folder_link("BARE", "EMPTY");
  make_folder_link("DOOMED\\LINK", "TREE");
  make_folder_link("DOOMED_TOO\\BARE", "EMPTY");

  // What the link leads to is not emptied, and nor does the link count as emptied.
  EXPECT_FALSE(DELETEDIR("LINK", false));
  EXPECT_TRUE(exists("LINK"));
  // Windows removes the link itself; Wine cannot address a link apart from its folder, so it stays there.
  std::vector<std::string> messages = {"Impossibile cancellare la cartella LINK."};
  // The part before the backslash is what gets deleted: LINK itself, as find gives npos and substr
  // keeps the whole name, but DOOMED for DOOMED\LINK. Both checks tie the answer to what is left,
  // so either outcome passes if reported truthfully, and a message is expected only for a link
  // that stayed.
  for (const std::string link : {"LINK", "BARE", "DOOMED\\LINK", "DOOMED_TOO\\BARE"}) {
    const std::string named = link.substr(0, link.find('\\'));
    const bool deleted = DELETEDIR(named);
    EXPECT_EQ(deleted, !exists(named)) << named;
    EXPECT_EQ(deleted, !exists(link)) << link;
    if (!deleted) messages.push_back("Impossibile cancellare la cartella " + link + ".");
  }
  EXPECT_THAT(boxes.texts(), ElementsAreArray(messages));
  EXPECT_EQ(file_bytes("TREE\\PLAIN"), "plain");
  EXPECT_EQ(file_bytes("TREE\\SUB\\GUARDED"), "guarded");
  EXPECT_TRUE(exists("TREE\\SYSTEM"));
  EXPECT_TRUE(exists("EMPTY"));
}

TEST_F(Folders, DeletionLeavesALinkToAFileWithAllThatItsTargetHas) {
  // The deletion clears read-only and hidden before it erases: through a link, that would reach the target.
  for (const DWORD attributes : {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN}) {
    // The attribute's value goes into the name, so NORMAL gives DOOMED128, READONLY DOOMED1 and
    // HIDDEN DOOMED2. The messages below thus tell the rounds apart, with two for each.
    const std::string folder = "DOOMED" + std::to_string(attributes);
    const LinkTarget target("OUTSIDE\\" + folder + ".DBF", attributes);
    CREATEDIR(folder);
    make_file_link(folder + "\\LINK", target.path());
    EXPECT_FALSE(DELETEDIR(folder)) << attributes;
    EXPECT_EQ(target.state(), target.first);
    EXPECT_TRUE(file_exists(folder + "\\LINK"));
    EXPECT_FALSE(DELETEDIR(folder, false));
    EXPECT_EQ(target.state(), target.first);
  }
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile cancellare il file DOOMED128\\LINK.",
                                         "Impossibile cancellare il file DOOMED128\\LINK.",
                                         "Impossibile cancellare il file DOOMED1\\LINK.",
                                         "Impossibile cancellare il file DOOMED1\\LINK.",
                                         "Impossibile cancellare il file DOOMED2\\LINK.",
                                         "Impossibile cancellare il file DOOMED2\\LINK."));
}

TEST_F(Folders, TheAttributeRoutinesLeaveALinkAndItsTarget) {
  const LinkTarget target("OUTSIDE\\GUARDED", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM);
  make_file_link("LINK", target.path());
  CLEARREADONLY("LINK");
  CLEARSYSTEM("LINK");
  SETHIDDEN("LINK");
  EXPECT_EQ(target.state(), target.first);
}

TEST_F(Folders, AnEmptyNameIsNotTheRootOfTheDrive) {
  const ScratchDrive drive;
  put_file("KEPT", "");
  // An empty name with a backslash and a pattern after it would list the root of the current
  // drive. The message ends in a space and a full stop because the name between them is empty.
  EXPECT_FALSE(DELETEDIR("", false));
  EXPECT_TRUE(exists("KEPT"));
  EXPECT_THAT(boxes.texts(), ElementsAre("Impossibile cancellare la cartella ."));
}

TEST(ScratchFolder, IsRemovedWithoutFollowingALink) {
  const ScratchFolder outside;
  put_file("KEPT", "kept");
  CREATEDIR("EMPTY");
  std::string scratch_path;
  {
    const ScratchFolder scratch;
    scratch_path = scratch.path();
    make_folder_link("LINK", outside.path());
    make_folder_link("BARE", outside.path() + "\\EMPTY");
    make_file_link("FILE_LINK", outside.path() + "\\KEPT");
    make_dangling_link("DANGLING", outside.path() + "\\MISSING");
  }
  // The relative names work again because the inner scratch folder, once gone, has given the
  // current folder back to the outer one.
  EXPECT_EQ(file_bytes("KEPT"), "kept");
  EXPECT_TRUE(exists("EMPTY"));
  EXPECT_FALSE(exists(scratch_path));
}

}  // namespace
}  // namespace voltarix::test
