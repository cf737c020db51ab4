/*
 * Translates between the header bytes of a DBF table and the offsets at which its fields and
 * records lie. A layout comes either from design(), which checks a field list and encodes a header
 * for it, or from read(), which decodes a header found in a file and refuses one whose parts
 * disagree. Both end in the private constructor, which adds up the offsets, and empty_file() and
 * blank_record() later write bytes from the result.
 */
#include "tables/dbf_layout.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string_view>

#include "runtime/text.h"
#include "tables/field_codec.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr Slot kVersion{0, 1};
constexpr Slot kHeaderLength{8, 2};
constexpr Slot kRecordLength{10, 2};
constexpr Slot kFlags{28, 1};
constexpr std::uint32_t kHasStructuralIndex = 0x01;
constexpr std::uint32_t kPlainVersion = 0x03;
constexpr std::uint32_t kMemoVersion = 0xF5;
constexpr std::uint32_t kLongHeaderVersion = 0x30;
/// Versions that other programs write, in layouts that this engine does not read.
constexpr std::array<std::uint32_t, 13> kOtherVersions{0x02, 0x04, 0x31, 0x32, 0x43, 0x63, 0x7B,
                                                       0x83, 0x8B, 0x8C, 0xCB, 0xE5, 0xFB};
// The header and record lengths are stored in two bytes each, which hold no more than 65535.
constexpr std::size_t kMaxLength = 0xFFFF;

constexpr std::size_t kDescriptorSize = 32;
constexpr Slot kName{0, 11};
constexpr Slot kType{11, 1};
constexpr Slot kLength{16, 1};
constexpr Slot kDecimals{17, 1};
constexpr char kEndOfFields = 0x0D;
constexpr int kMaxFieldLength = 255;

constexpr std::string_view kTypes = "CNDLM";
/// The type of the field in which other programs flag the null values of the others, in tables of version
/// 0x30.
constexpr char kNullFlagsType = '0';

/// A type that other programs write, which this engine does not read; any other is damage.
bool is_other_type(char type) { return ISALPHA(type) || type == kNullFlagsType; }

/// Other programs carry the length of a text field longer than 255 bytes on in the byte of its decimals.
bool may_be_long_text(const Field& field) { return field.type == 'C' && field.decimals != 0; }

/// The record length when the decimals of each text field are the high byte of its length.
std::uint64_t long_record_length(const std::vector<Field>& fields) {
  // The 1 is the deletion mark in front of the fields. A text field with length 44 and decimals 1
  // counts as 44 + (1 << 8) = 300 bytes.
  std::uint64_t length = 1;
  for (const Field& field : fields) {
    length += static_cast<std::uint64_t>(field.length + (may_be_long_text(field) ? field.decimals << 8 : 0));
  }
  return length;
}

bool has_sound_length(const Field& field) {
  switch (field.type) {
    case 'C':
      return field.length >= 1 && field.length <= kMaxFieldLength;
    case 'N':
      // Decimals need room for the point and one digit before it: 2 decimals fit a length of 4, as
      // in 0.00, but not 3.
      return field.length >= 1 && field.length <= kMaxFieldLength && field.decimals >= 0 &&
             (field.decimals == 0 || field.decimals + 2 <= field.length);
    case 'D':
      return field.length == kDateLength;
    case 'L':
      return field.length == 1;
    case 'M':
      return field.length == kMemoLength || field.length == kBinaryMemoLength;
    default:
      return false;
  }
}

bool is_identifier(std::string_view name) {
  const auto is_allowed = [](char c) { return ISALPHA(c) || ISDIGIT(c) || c == '_'; };
  return !name.empty() && !ISDIGIT(name.front()) && std::ranges::all_of(name, is_allowed);
}

void normalize(Field& field) {
  field.name = UPPER(ALLTRIM(field.name));
  field.type = UPPER(field.type);
  if (field.type == 'D') field.length = kDateLength;
  if (field.type == 'L') field.length = 1;
  if (field.type == 'M') field.length = kMemoLength;
  // A leftover value in a text field would look like the high byte of a long length to
  // may_be_long_text().
  if (field.type != 'N') field.decimals = 0;
}

Field decode_descriptor(std::string_view bytes) {
  // The name ends at its first zero byte, whatever follows it. The type is taken as it stands, so
  // a lower-case letter is refused by read().
  return {.name = UPPER(RTRIM(until_zero(kName.in(bytes)))),
          .type = bytes[kType.offset],
          .length = static_cast<int>(kLength.get(bytes)),
          .decimals = static_cast<int>(kDecimals.get(bytes))};
}

std::string encode_descriptor(const Field& field) {
  // The zeros fill the whole descriptor, and design() has kept the name to 10 characters, so at
  // least one zero ends it before the type.
  std::string bytes = PADR(field.name, kDescriptorSize, '\0');
  bytes[kType.offset] = field.type;
  kLength.put(bytes, static_cast<std::uint64_t>(field.length));
  kDecimals.put(bytes, static_cast<std::uint64_t>(field.decimals));
  return bytes;
}

}  // namespace

std::uint32_t dbf::update_stamp(Date day) {
  constexpr int kFirstYear = 1900;
  // Year, month and day take a byte each from the lowest up: 15 March 2024 gives 124, 3 and 15, or
  // 0x0F037C.
  return static_cast<std::uint32_t>(((day.year() - kFirstYear) & 0xFF) | day.month() << 8 | day.day() << 16);
}

DbfLayout::DbfLayout(std::vector<Field> fields, std::string header)
    : fields_(std::move(fields)), header_(std::move(header)), header_length_(header_.size()) {
  // record_length_ starts at 1 for the deletion mark, so fields of 30 and 9 bytes get the offsets
  // 1 and 31, and the record is 40 bytes long.
  for (const Field& field : fields_) {
    offsets_.push_back(record_length_);
    record_length_ += static_cast<std::size_t>(field.length);
  }
}

DbfLayout DbfLayout::design(std::vector<Field> fields) {
  std::set<std::string> names;
  std::string header(dbf::kHeadSize, '\0');
  for (Field& field : fields) {
    normalize(field);
    // Names are compared after normalize(), so two that differ only in case clash.
    if (!is_identifier(field.name) || field.name.size() >= kName.size || !has_sound_length(field) ||
        !names.insert(field.name).second) {
      throw TableError(Fault::kBadStructure, field.name);
    }
    header += encode_descriptor(field);
  }
  DbfLayout layout(std::move(fields), header + kEndOfFields);
  if (layout.fields_.empty() || layout.header_.size() > kMaxLength || layout.record_length_ > kMaxLength) {
    throw TableError(Fault::kBadStructure, "");
  }
  kVersion.put(layout.header_, layout.has_memo() ? kMemoVersion : kPlainVersion);
  kHeaderLength.put(layout.header_, layout.header_.size());
  kRecordLength.put(layout.header_, layout.record_length_);
  return layout;
}

DbfLayout DbfLayout::read(File& file, bool keep_header) {
  const auto require = [&](bool sound, Fault fault = Fault::kCorrupt) {
    if (!sound) throw TableError(fault, file.path());
  };
  const std::string head = read_exactly(file, 0, dbf::kHeadSize);
  const std::uint32_t version = kVersion.get(head);
  require(version == kPlainVersion || version == kMemoVersion || version == kLongHeaderVersion,
          std::ranges::find(kOtherVersions, version) != kOtherVersions.end() ? Fault::kUnsupported
                                                                             : Fault::kCorrupt);

  const std::string header = read_exactly(file, 0, kHeaderLength.get(head));
  require(header.size() > dbf::kHeadSize);
  std::vector<Field> fields;
  for (auto rest = std::string_view(header).substr(dbf::kHeadSize); rest.front() != kEndOfFields;
       rest.remove_prefix(kDescriptorSize)) {
    // More than one descriptor's worth must be left, so that a byte remains for the loop to test
    // after this one is removed.
    require(rest.size() > kDescriptorSize);
    fields.push_back(decode_descriptor(rest));
    require(kTypes.find(fields.back().type) != std::string_view::npos,
            is_other_type(fields.back().type) ? Fault::kUnsupported : Fault::kCorrupt);
    // A text of 256 bytes has a length byte of 0, so a possible long text passes here until the
    // record length settles it.
    require(has_sound_length(fields.back()) || may_be_long_text(fields.back()));
  }
  const std::uint64_t record_length = kRecordLength.get(head);
  // The stored record length tells the two readings apart: for one text field with the bytes 44
  // and 1, a record of 301 means a long text, and 45 a short one with a stray decimals byte.
  if (std::ranges::any_of(fields, may_be_long_text) && long_record_length(fields) == record_length) {
    // Intact when its records are all there, but this engine reads text fields of up to 255 bytes.
    const std::uint64_t end = header.size() + std::uint64_t{dbf::kRecordCount.get(head)} * record_length;
    require(end <= dbf::kLockBase && end <= file.size());
    throw TableError(Fault::kUnsupported, file.path());
  }
  require(std::ranges::all_of(fields, has_sound_length));
  DbfLayout layout(std::move(fields), header);
  require(layout.record_length_ == record_length);
  // Sound, with records of the deletion mark alone, but this engine makes and reads no table without fields.
  require(!layout.fields_.empty(), Fault::kUnsupported);
  // header_length_ stays, so record_offset() still works.
  if (!keep_header) layout.header_ = {};
  return layout;
}

std::string DbfLayout::empty_file() const {
  if (header_.size() != header_length_) throw std::logic_error("a layout without its header");
  std::string bytes = header_;
  dbf::kLastUpdate.put(bytes, dbf::update_stamp(today()));
  // A header that was read still has the values of its old table here; the new one has no records,
  // deletions or password.
  for (const Slot slot : {dbf::kRecordCount, dbf::kDeletionCounter, dbf::kSalt, dbf::kPasswordCheck}) {
    slot.put(bytes, 0);
  }
  kFlags.put(bytes, kFlags.get(bytes) & ~kHasStructuralIndex);
  return bytes + dbf::kEndOfFile;
}

std::size_t DbfLayout::memory_held() const {
  std::size_t bytes = fields_.capacity() * sizeof(Field) + offsets_.capacity() * sizeof(std::size_t);
  for (const Field& field : fields_) {
    if (field.name.capacity() >= sizeof(std::string)) bytes += field.name.capacity() + 1;
  }
  return bytes + header_.capacity();
}

bool DbfLayout::has_memo() const { return std::ranges::find(fields_, 'M', &Field::type) != fields_.end(); }

std::string DbfLayout::blank_record() const {
  std::string bytes = " ";
  for (const Field& field : fields_) {
    // Block 0 means no memo, and is blanks in the 10-byte form but zero bytes in the 4-byte form.
    bytes += field.type == 'M' ? encode_memo_block(field, 0) : SPACE(static_cast<std::size_t>(field.length));
  }
  return bytes;
}

}  // namespace voltarix
