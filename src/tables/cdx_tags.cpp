/*
 * Reads and writes tag headers and keeps the directory that lists them. The directory is itself a
 * tree: its keys are tag names, and its record numbers are the offsets of their headers.
 * write_directory must run first, on an empty file, because the directory's header is looked for
 * at offset 0. read_tags walks the directory and decodes the header behind each entry. write_tag
 * writes a header, then the tree, and lists a new tag last.
 */
#include "tables/cdx_tags.h"

#include <algorithm>

#include "runtime/text.h"
#include "tables/bytes.h"
#include "tables/cdx_tree.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

// A header is two pages: these numbers, then the texts.
constexpr Slot kKeyLength{12, 2};
constexpr Slot kOptions{14, 1};
constexpr Slot kSignature{15, 1};
constexpr Slot kDescending{502, 2};
constexpr Slot kForTextOffset{504, 2};
constexpr Slot kForTextSize{506, 2};
constexpr Slot kKeyTextSize{510, 2};

constexpr std::uint32_t kUnique = 0x01;
constexpr std::uint32_t kHasFor = 0x08;
constexpr std::uint32_t kCompact = 0x20;
constexpr std::uint32_t kCompound = 0x40;
constexpr std::uint32_t kIsDirectory = 0x80;

constexpr std::uint32_t kDirectoryHeader = 0;
constexpr KeyShape kNameShape{kTagNameLength, ' '};

CdxTree directory(CdxPages& pages) { return {pages, kDirectoryHeader, kNameShape}; }

Tag read_header(CdxPages& pages, std::uint32_t offset) {
  const std::string numbers(pages.page(offset));
  const std::string_view texts = pages.page(offset + kPageSize);
  const std::uint32_t options = kOptions.get(numbers);
  Tag tag{.name = {},
          .key_text = std::string(until_zero(texts)),
          .key_length = kKeyLength.get(numbers),
          .unique = (options & kUnique) != 0,
          .header = offset};
  // A key text that fills the page has no zero after it, and substr() beyond the end would throw.
  if ((options & kHasFor) != 0 && tag.key_text.size() < texts.size()) {
    tag.for_text = until_zero(texts.substr(tag.key_text.size() + 1));
  }
  if ((options & kCompact) == 0 || tag.key_length == 0 || tag.key_length > kMaxKeyLength ||
      tag.key_text.size() + tag.for_text.size() > kMaxTagTextLength) {
    pages.report_corruption();
  }
  if (kDescending.get(numbers) != 0) throw TableError(Fault::kUnsupported, pages.path());
  return tag;
}

// The texts are looked for at offset + kPageSize, so the two pages must be neighbours. Both
// therefore come from the end of the file.
std::uint32_t allocate_header(CdxPages& pages) {
  const std::uint32_t offset = pages.allocate_at_end();
  pages.allocate_at_end();
  return offset;
}

// The first page starts as zeros, root offset included, so a fill() of the tree must follow to set
// the root again.
void write_header(CdxPages& pages, std::uint32_t offset, const Tag& tag) {
  std::string numbers(kPageSize, '\0');
  kKeyLength.put(numbers, tag.key_length);
  kOptions.put(numbers, kCompact | kCompound | (offset == kDirectoryHeader ? kIsDirectory : 0) |
                            (tag.unique ? kUnique : 0) | (tag.for_text.empty() ? 0 : kHasFor));
  kSignature.put(numbers, 1);
  // Sizes count the closing zero: key text NAME without a FOR text gives offset 5 and sizes 1 and
  // 5.
  kForTextOffset.put(numbers, tag.key_text.size() + 1);
  kForTextSize.put(numbers, tag.for_text.size() + 1);
  kKeyTextSize.put(numbers, tag.key_text.size() + 1);
  pages.put_page(offset, std::move(numbers));

  std::string texts = tag.key_text + '\0' + tag.for_text;
  texts.resize(kPageSize, '\0');
  pages.put_page(offset + kPageSize, std::move(texts));
}

}  // namespace

// The right end is trimmed last, since the cut can leave a blank there: "last name of" becomes
// LAST NAME.
std::string tag_name(std::string_view name) { return RTRIM(UPPER(LTRIM(name).substr(0, kTagNameLength))); }

std::vector<Tag> read_tags(CdxPages& pages) {
  if (read_header(pages, kDirectoryHeader).key_length != kTagNameLength) pages.report_corruption();
  std::vector<Tag> tags;
  CdxTree names = directory(pages);
  for (Cursor name = names.find(Bound::before(""), Direction::kForward); name;
       names.step(name, Direction::kForward)) {
    tags.push_back(read_header(pages, name.entry().record));
    tags.back().name = tag_name(until_zero(name.entry().key));
  }
  // New headers go to the end of the file, so their offsets give the order of creation. Sorting
  // also brings two names for one header together.
  std::ranges::sort(tags, {}, &Tag::header);
  if (std::ranges::adjacent_find(tags, {}, &Tag::header) != tags.end()) pages.report_corruption();
  return tags;
}

void write_directory(CdxPages& pages) {
  write_header(pages, allocate_header(pages), {.name = {}, .key_length = kTagNameLength});
  directory(pages).fill({});
}

std::uint32_t write_tag(CdxPages& pages, const Tag& tag, char fill, std::span<const IndexEntry> entries) {
  const bool is_new = tag.header == kNoPage;
  const std::uint32_t header = is_new ? allocate_header(pages) : tag.header;
  write_header(pages, header, tag);
  CdxTree(pages, header, {tag.key_length, fill}).fill(entries);
  // A rebuilt tag keeps its header's offset, so its directory entry still holds.
  if (is_new) {
    std::string name = tag.name;
    name.resize(kTagNameLength, kNameShape.fill);
    directory(pages).insert({name, header});
  }
  return header;
}

}  // namespace voltarix
