/*
 * Covers the rules for file names, the shortening of paths for display, and the folder and mask
 * functions. The latter work on the process's current folder, which ScratchFolder provides, so
 * their tests use relative names.
 */
#include "library/core/paths.h"

#include <gmock/gmock.h>

#include "system/file_system.h"
#include "tests/support/scratch_folder.h"

namespace voltarix::test {
namespace {

TEST(Paths, NameRules) {
  // Blanks around a name do not count: " clienti8 " has eight characters and passes as a short
  // name, "clienti89" has nine and does not. Reserved names are refused in either case of letters.
  const struct {
    std::string name;
    bool valid_short;
    bool valid_long;
  } cases[] = {
      {" clienti8 ", true, true}, {"COM5", true, true},    {"CONTI", true, true},  {"A~1", true, true},
      {"clienti89", false, true}, {"A.B", false, true},    {"A B", false, true},   {"A+B", false, true},
      {"A,B", false, true},       {"città", false, true},  {"A\x7f", false, true}, {"  ", false, false},
      {"\t", true, true},         {" con ", false, false}, {"LPT3", false, false},
  };
  for (const auto& [name, valid_short, valid_long] : cases) {
    EXPECT_EQ(FNAME(name), valid_short) << name;
    EXPECT_EQ(LFNFNAME(name), valid_long) << name;
  }
  for (const char refused : std::string(R"("*/:<>?\|)")) {
    const std::string name = {'A', refused, 'B'};
    EXPECT_FALSE(FNAME(name) || LFNFNAME(name)) << name;
  }
}

TEST(Paths, ShortPathFillsExactlyItsRoom) {
  // The result has exactly the requested length. At 20, the 19 characters of "C:\...\ARCHIVIO.DBF"
  // get one blank; at 24, "DATI\" fits as well; at 12, only the last six characters of the name
  // remain.
  const std::string path = R"(C:\PROGRAMMI\GESTIONE\DATI\ARCHIVIO.DBF)";
  EXPECT_EQ(SHORTPATH(path, 20), R"(C:\...\ARCHIVIO.DBF )");
  EXPECT_EQ(SHORTPATH(path, 24), R"(C:\...\DATI\ARCHIVIO.DBF)");
  EXPECT_EQ(SHORTPATH(path, 12), R"(C:\...IO.DBF)");
  EXPECT_EQ(SHORTPATH(path, 4), R"(C:\.)");
  EXPECT_EQ(SHORTPATH(path.substr(2), 17), R"(\...\ARCHIVIO.DBF)");
  EXPECT_EQ(SHORTPATH(R"(C:\X.DBF      )", 9), R"(C:\X.DBF )");
}

TEST(Paths, FoldersAreNamedAndTestedWithoutLeavingTheCurrentOne) {
  const ScratchFolder folder;
  CREATEDIR("DATI");
  put_file("FILE", "");

  EXPECT_TRUE(DIR("DATI"));
  EXPECT_FALSE(DIR("FILE"));
  // CURPATH leaves out the drive and ends with a backslash.
  EXPECT_EQ(CURPATH(), folder.path().substr(2) + "\\");
  EXPECT_EQ(FULLPATH("DATI\\X.DBF"), folder.path() + "\\DATI");
  EXPECT_EQ(FULLPATH("C:\\X.DBF"), "C:\\");
  SETCURDIR("C:\\");
  EXPECT_EQ(CURPATH(), "\\");
}

TEST(Paths, TestingAFolderReturnsToOneWhoseNameIsOutsideTheCodePage) {
  const ScratchFolder folder;
  const wchar_t* name = L"Łódź";
  ASSERT_TRUE(CreateDirectoryW(name, nullptr) && SetCurrentDirectoryW(name));
  // Kept as a path, since text in the code page could not hold this name.
  const std::filesystem::path before = std::filesystem::current_path();
  EXPECT_TRUE(DIR(".."));
  EXPECT_TRUE(std::filesystem::current_path() == before);
}

TEST(Paths, MasksExpandInTurnToFilesHiddenOrNot) {
  const ScratchFolder folder;
  put_file("A.DBF", "");
  put_file("B.NTX", "");
  SETFILEATTRIBUTES("B.NTX", FILE_ATTRIBUTE_HIDDEN);
  CREATEDIR("C.NTX");
  // The folder C.NTX is left out although it matches, and A.DBF appears once for each mask that
  // finds it.
  EXPECT_THAT(WILDEXP({"*.NTX", "*.DBF", "A.*"}), ::testing::ElementsAre("B.NTX", "A.DBF", "A.DBF"));
}

}  // namespace
}  // namespace voltarix::test
