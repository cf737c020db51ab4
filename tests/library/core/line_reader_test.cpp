/*
 * Writes raw bytes to a file and reads them back with FREADLINE under a limit of 4, comparing the
 * lines. Files are written byte for byte, so endings reach the reader unchanged.
 */
#include "library/core/line_reader.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "win32/files.h"

namespace voltarix::test {
namespace {

TEST(LineReader, LosesNoByteAndAddsNone) {
  // A break right after a full piece ends that piece: "ABCD\r\nE" gives two lines, not an empty
  // third.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"ABC\r\n\r\nDE\r\n", {"ABC", "", "DE"}},
      {"A\r\nB ", {"A", "B "}},
      {"ABCD\r\nE", {"ABCD", "E"}},
      {"ABCDE\r\nF", {"ABCD", "E", "F"}},
      {"ABCDEFGH\r\n", {"ABCD", "EFGH"}},
      {"A\rBC\r", {"A", "BC"}},
  };
  const ScratchFolder folder;
  for (const auto& [bytes, expected] : cases) {
    put_file("LINES", bytes);
    const OwnedHandle file = FOPEN("LINES", FileAccess::kRead, FileSharing::kDenyNone);
    std::vector<std::string> lines;
    while (const auto line = FREADLINE(file.get(), 4)) lines.push_back(*line);
    EXPECT_EQ(lines, expected) << bytes;
  }
}

}  // namespace
}  // namespace voltarix::test
