/*
 * Runs the packaged example as a separate process and checks its maximised preview, the page shown
 * there and the files it leaves behind.
 */
#include <gmock/gmock.h>

#include "tests/support/child_process.h"
#include "tests/support/metafile_records.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

using testing::HasSubstr;

constexpr const char* kPageFile = "\1771.WMF";

TEST(InstalledPackage, TheExampleFillsATableShowsItInThePreviewAndCleansUp) {
  const ScratchFolder folder;
  ChildProcess example(built_program("..\\package\\example\\price_list.exe"));

  // The progress dialog has the same title, but only the preview is maximised.
  HWND preview = nullptr;
  ASSERT_TRUE(wait_for([&] {
    preview = FindWindowA(nullptr, "Listino");
    return IsZoomed(preview) && IsWindowVisible(preview);
  }));
  // Read while the preview is still open, because the page file is gone once the program has
  // ended.
  const std::string page = page_file_bytes(kPageFile);
  EXPECT_THAT(page, HasSubstr("1.249,50"));
  EXPECT_THAT(page, HasSubstr("Macinacaffè"));
  // If the first name were missing, find would give npos, the largest position, and this would
  // fail too.
  EXPECT_LT(page.find("Caffè in grani"), page.find("Macinacaffè")) << "the rows follow the order";

  PostMessageA(preview, WM_CLOSE, 0, 0);
  EXPECT_EQ(example.wait(), 0U);
  EXPECT_FALSE(file_exists(kPageFile));
  EXPECT_THAT(file_bytes("LISTINO.DBF"), HasSubstr("1249.50"));
}

}  // namespace
}  // namespace voltarix::test
