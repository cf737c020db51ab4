/*
 * Gives the same bytes to IniText and, through a file, to the Windows profile calls, and requires
 * the same keys and values from both. The expected results of these comparisons are therefore not
 * written down: the running system supplies them. Where the matter is size, a limit or the order
 * of many names, the tests state fixed answers instead and use IniText alone.
 */
#include "system/ini_text.h"

#include <gmock/gmock.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_system.h"
#include "system/ini.h"
#include "tests/support/scratch_folder.h"
#include "win32/code_page.h"

namespace voltarix::test {
namespace {

using namespace std::string_view_literals;

constexpr const char* kIni = ".\\TEST.INI";

/// Reads `bytes` both ways, and tells where the one reading differs from the profile calls.
void expect_read_as_windows_reads(const std::string& bytes, const std::vector<std::string>& sections,
                                  const std::vector<std::string>& keys) {
  // A fresh folder for each call, so a loop over many texts never meets the file of the round
  // before.
  const ScratchFolder folder;
  put_file(kIni, bytes);
  const IniText text(bytes);
  for (const std::string& section : sections) {
    EXPECT_EQ(text.keys(section), GETPVPROFSECTION(section, kIni)) << "[" << section << "]";
    // Crosses each section with each key. A pair that does not exist must give "" on both sides,
    // since "" is the default passed to the profile call.
    for (const std::string& key : keys) {
      EXPECT_EQ(text.value(section, key), GETPVPROFSTRING(section, key, "", kIni)) << section << "/" << key;
    }
  }
}

TEST(IniText, ReadsWhatTheProfileCallsRead) {
  // The text contains a NUL, at which a string built without a length would stop; hence the count
  // at its end.
  const std::string bytes(
      "top=1\r\n"
      "[Sec]\r\n"
      "no equals\r\n"
      ";comment=2\r\n"
      "  Key A  =  value a  \r\n"
      "dup=first\r\nDUP=second\r\n"
      "q1=\"quoted\"\r\nq2='x\"\r\nq3=\"\r\nq4= \" in \" \r\nq5=''\r\n"
      "blanks=\x0b\x1a\t\fv \x1c\x85\xa0\x0b\r\n"
      "zero=a\0b\r\n"
      "equals=a=b\r\n"
      "cr=1\rlf=2\nend=3\r\n"
      "[SEC]\r\nsecond=1\r\ndup=third\r\n"
      "[T]x\r\nt=1\r\n"
      "[U]]\r\nu=1\r\n[NoClose\r\nnc=1\r\n"
      "  [ Sp ]  \r\nsp=1\r\n"
      "[]\r\ne=1\r\n"
      "[Empty]\r\nbefore=1\r\n=after\r\nlast=1\r\n"
      "[\x7f\xe0]\r\nk=\xff\x81\r\n",
      std::string::size_type{328});
  // Guards that count: one too many would end in the literal's closing NUL, one too few in "\r".
  ASSERT_EQ(bytes.back(), '\n');
  // Odd headers are asked for under more than one name, such as "T" and "T]x" or "U" and "U]", so
  // a different choice of closing bracket would show up.
  expect_read_as_windows_reads(
      bytes,
      {"", "sec", "Sec", "T", "T]x", "U]", "U", "NoClose", "[NoClose", "Sp", " Sp ", "Empty", "\x7f\xe0",
       "None"},
      {"top", "no equals", ";comment", "key a",  "KEY A",  "dup", "q1",    "q2",     "q3", "q4",
       "q5",  "blanks",    "zero",     "equals", "cr",     "lf",  "end",   "second", "t",  "u",
       "nc",  "[NoClose",  "sp",       "e",      "before", "",    "after", "last",   "k",  "none"});
}

/// A text of the first 256 characters of Unicode in UTF-16 with its byte-order mark.
std::string utf16_of(std::string_view text, bool big_endian = false) {
  std::string bytes = big_endian ? "\xfe\xff" : "\xff\xfe";
  // The other byte of each pair is zero: "v" becomes 76 00, or 00 76 in big-endian order.
  for (const char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

TEST(IniText, CutsValuesAsTheProfileCallsDo) {
  // Steps one by one across the limit, where quotes and the cut can interfere, then goes far
  // beyond it.
  for (const std::size_t size :
       {kMaxProfileValue - 1, kMaxProfileValue, kMaxProfileValue + 1, kMaxProfileValue + 2,
        kMaxProfileValue + 3, kMaxProfileValue + 4, 3 * kMaxProfileValue}) {
    SCOPED_TRACE(size);
    const std::string plain(size, 'v');
    // The quotes count towards the size. At kMaxProfileValue + 2 the text between them is exactly
    // as long as the limit.
    const std::string quoted = '"' + std::string(size - 2, 'q') + '"';
    // The key "after" shows that a value that was cut does not disturb the reading of the next
    // line.
    const std::string text = "[S]\r\nplain=" + plain + "\r\nquoted=" + quoted + "\r\nafter=1\r\n";
    for (const std::string& bytes : {text, "\xef\xbb\xbf" + text, utf16_of(text), utf16_of(text, true)}) {
      expect_read_as_windows_reads(bytes, {"S"}, {"plain", "quoted", "after"});
    }
  }
}

TEST(IniText, ConvertsANameOfAnyLengthWhole) {
  // Long enough to be converted in pieces, with a letter beyond the code page where two pieces would meet.
  const std::string plain(200'000, 'n');
  // The letter takes two units, at positions 65,535 and 65,536 counted from zero. A piece of
  // 65,536 units would end between them, and converting the halves apart would give a different
  // name.
  const std::u16string beyond = std::u16string(65'535, u'n') + u"\U0001F600" + std::u16string(65'535, u'n');
  std::u16string text =
      u"\uFEFF[S]\r\n" + std::u16string(plain.begin(), plain.end()) + u"=1\r\n" + beyond + u"=2\r\n";
  std::string bytes;
  // Written by hand, low byte first, because utf16_of would put a zero in place of the high byte.
  for (const char16_t unit : text)
    bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  const IniText read(bytes);
  EXPECT_EQ(read.value("S", plain), "1");
  const std::vector<std::string> keys = read.keys("S");
  ASSERT_EQ(keys.size(), 2U);
  EXPECT_EQ(keys[1], from_wide(std::wstring(beyond.begin(), beyond.end())));
  // The listed name has lost the letter beyond the code page, so it no longer matches the name in
  // the text, and the answer is "" rather than "2".
  EXPECT_EQ(read.value("S", keys[1]), "");
}

TEST(IniText, KeepsNoMoreNamesThanItIsAllowed) {
  // Sections, keys, lines without "=" and comments count alike; blank lines do not.
  const std::string bytes = "\r\n[S]\r\n\r\nkey=1\r\nbare\r\n;comment\r\n";
  for (const std::string& text : {bytes, utf16_of(bytes)}) {
    // [S], key, bare and ;comment make four names. The limit itself is still accepted; one less
    // makes the constructor throw.
    EXPECT_EQ(IniText(text, 4).value("S", "key"), "1");
    EXPECT_THROW(IniText(text, 3), std::length_error);
  }
}

TEST(IniText, FindsTheFirstOfEachNameAmongMany) {
  std::string bytes = "[Big]\n";
  // K0 to K499 occur twice: K499 first with 499, then with 999, and the first must win.
  for (int i = 0; i < 1000; ++i) bytes += "K" + std::to_string(i % 500) + "=" + std::to_string(i) + "\n";
  for (int i = 0; i < 100; ++i) bytes += "[S" + std::to_string(i) + "]\nK=" + std::to_string(i) + "\n";
  // The same section name in another case. It is not joined to the first, so K0 stays "0" and
  // Later is not found.
  bytes += "[big]\nK0=later\nLater=1\n";
  const IniText text(bytes);
  EXPECT_EQ(text.value("BIG", "k499"), "499");
  EXPECT_EQ(text.value("Big", "K0"), "0");
  EXPECT_EQ(text.value("Big", "Later"), "");
  // The list keeps repeated names: 1000 entries for 500 different keys.
  EXPECT_EQ(text.keys("big").size(), 1000U);
  EXPECT_EQ(text.value("s57", "k"), "57");
  EXPECT_EQ(text.value("S100", "K"), "");
}

TEST(IniText, ReadsALineWithoutEqualsAsAKeyWithoutValue) {
  // Listed by no one, but found first: the key of the same name further on is not read.
  expect_read_as_windows_reads("[Command]\r\nCommand\r\nCommand=REINDEX\r\n[S]\r\nbare\r\nnext=1\r\n",
                               {"Command", "S"}, {"Command", "bare", "next"});
}

TEST(IniText, ReadsAFileWithAByteOrderMarkInItsEncoding) {
  // Keeps both bytes of each unit, which the letters beyond the first 256 need.
  const auto utf16 = [](std::u16string_view text, bool big_endian) {
    std::string bytes;
    for (const char16_t unit : text) {
      const std::array<char, 2> pair{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
      bytes += big_endian ? std::string{pair[1], pair[0]} : std::string{pair[0], pair[1]};
    }
    return bytes;
  };
  // Letters of the code page and beyond it, a broken sequence, and look-alikes of the signs that shape a
  // line.
  const std::u16string_view text =
      u"\uFEFF[Command]\r\nCommand=REINDEX\r\n[S]\r\na=\u00e8\u20ac\u4e00\U0001F600\r\n"
      u"\uFF1Db\uFF1D1\u3000\r\n\uFF3BT\uFF3D\r\nc=\uFF021\uFF02\r\n\uFF1Bd=2\r\nz\0y=3\r\n[\uFF54]\r\nt=1\r\n[t]\r\n\uFF4B=1\r\nk=2\r\nt=2\r\n"sv;
  // Two broken sequences: a byte that UTF-8 never uses, and the start of a two-byte letter cut off
  // by the line end.
  const std::string utf8 =
      "\xef\xbb\xbf[Command]\r\nCommand=REINDEX\r\n[S]\r\na=\xc3\xa8\xe2\x82\xac\xe4\xb8\x80\xff\r\n"
      "b=\xc3\r\n";
  // Some names are asked for as they would read if a look-alike became the plain sign, such as "T"
  // and ";d", others with question marks in its place, such as "?T?".
  const std::vector<std::string> sections{"Command", "S", "\xef\xbb\xbf[Command]", "T", "?T?", "t"};
  const std::vector<std::string> keys{"Command", "a", "b", "?b?1", "?b", "c", ";d", "z", "x", "t", "k"};
  expect_read_as_windows_reads(utf8, sections, keys);
  expect_read_as_windows_reads(utf16(text, false), sections, keys);
  expect_read_as_windows_reads(utf16(text, true), sections, keys);
  // An odd byte at the end belongs to no character.
  expect_read_as_windows_reads(utf16(text, false) + "x", sections, keys);
  // Three whole marks and two cut short, with no line after them.
  for (const std::string_view mark : {"\xef\xbb\xbf", "\xff\xfe", "\xfe\xff", "\xef\xbb", "\xff"}) {
    expect_read_as_windows_reads(std::string(mark), {"", "Command"}, {"Command"});
  }
}

}  // namespace
}  // namespace voltarix::test
