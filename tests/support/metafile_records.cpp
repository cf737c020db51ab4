/*
 * Reads a Windows metafile from disk and splits it into its GDI records. The file's bytes are
 * copied into 16-bit words, and the walk steps from record to record by the size that each one
 * states. Only an end record completes the walk; anything else that stops it raises an error.
 */
#include "tests/support/metafile_records.h"

#include <cstring>
#include <span>
#include <stdexcept>

#include "win32/handles.h"

namespace voltarix::test {
namespace {

constexpr std::size_t kHeaderWords = sizeof(METAHEADER) / sizeof(WORD);
constexpr std::size_t kRecordHeadWords = 3;  // The record's size in words, low half first, and its function.
constexpr WORD kEndOfFile = 0;
}  // namespace

// The stored length is needed because text is padded to whole words: a length of 5 fills three
// words, and the sixth byte is not text. A record too short to hold its length throws through
// at().
std::string MetafileRecord::text() const {
  const auto characters = [this](std::size_t first_word, std::int16_t count) {
    return std::string(reinterpret_cast<const char*>(parameters.data() + first_word), count);
  };
  if (function == META_TEXTOUT) return characters(1, parameters.at(0));
  if (function != META_EXTTEXTOUT) throw std::runtime_error("the record holds no text");
  // y, x, length, options, and the four sides of a rectangle if the options use one.
  const bool has_rectangle = (parameters.at(3) & (ETO_CLIPPED | ETO_OPAQUE)) != 0;
  return characters(has_rectangle ? 8 : 4, parameters.at(2));
}

std::string page_file_bytes(const std::string& file) {
  const OwnedHandle handle = own_valid(CreateFileA(file.c_str(), GENERIC_READ,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!handle || GetFileSizeEx(handle.get(), &size) == FALSE) throw std::runtime_error("cannot read " + file);
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD count = 0;
  if (ReadFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) == FALSE ||
      count != bytes.size())
    throw std::runtime_error("cannot read " + file);
  return bytes;
}

std::vector<MetafileRecord> metafile_records(const std::string& file) {
  const std::string bytes = page_file_bytes(file);
  std::vector<WORD> words(bytes.size() / sizeof(WORD));
  std::memcpy(words.data(), bytes.data(), words.size() * sizeof(WORD));

  std::vector<MetafileRecord> records;
  for (std::size_t at = kHeaderWords; at + kRecordHeadWords <= words.size();) {
    const std::size_t size = MAKELONG(words[at], words[at + 1]);
    const WORD function = words[at + 2];
    // The size counts the three head words too. A smaller one could stop the walk from advancing,
    // and one beyond the remaining words would read past the end. A record of size 7 at word 9 has
    // four parameters, and the next starts at word 16.
    if (size < kRecordHeadWords || size > words.size() - at) break;
    if (function == kEndOfFile) return records;
    const auto parameters = std::span(words).subspan(at + kRecordHeadWords, size - kRecordHeadWords);
    // Copying into std::int16_t restores the sign of negative coordinates.
    records.push_back({function, {parameters.begin(), parameters.end()}});
    at += size;
  }
  throw std::runtime_error(file + " is not a complete metafile");
}

// The whole file is parsed before filtering, so an incomplete one throws here too.
std::vector<MetafileRecord> metafile_records(const std::string& file, WORD function) {
  std::vector<MetafileRecord> records = metafile_records(file);
  std::erase_if(records, [function](const MetafileRecord& record) { return record.function != function; });
  return records;
}

}  // namespace voltarix::test
