#include "tables/table_file.h"

#include <utility>

#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "tables/field_codec.h"
#include "tables/replacement.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr std::size_t kBytesPerRead = 0x10000;

std::string table_path_of(const std::string& name) {
  return storage().full_path(with_default_extension(name, ".DBF"));
}

std::span<char> after_flag(std::string& bytes) { return std::span(bytes).subspan(1); }

}  // namespace

std::string memo_path_of(const std::string& table) {
  return storage().full_path(folder_part(table) + CFILENOEXT(table) + settings().memo_extension);
}

TableFile::TableFile(const std::string& name, OpenMode mode)
    : TableFile(open_table_file(table_path_of(name), mode), mode) {}

TableFile::TableFile(std::unique_ptr<File> file, OpenMode mode)
    : mode_(mode),
      file_(std::move(file)),
      layout_(DbfLayout::read(*file_)),
      key_(*file_),
      deletions_(*file_, layout_) {
  read_head();
  if (layout_.has_memo()) memos_.emplace(memo_path_of(path()), mode, key_);
}

std::unique_ptr<TableFile> TableFile::create(const std::string& name, const DbfLayout& layout) {
  const std::string path = table_path_of(name);
  std::unique_ptr<File> file = create_table_file(path);
  try {
    file->write(0, layout.empty_file());
    return std::make_unique<TableFile>(std::move(file), OpenMode{.creation = Creation::kAlways});
  } catch (const TableError&) {
    file.reset();
    storage().erase(path);
    if (layout.has_memo()) storage().erase(memo_path_of(path));
    throw;
  }
}

void TableFile::discard(std::unique_ptr<TableFile> table) {
  std::vector<std::string> paths{table->path()};
  if (table->memos_) paths.push_back(table->memos_->path());
  table.reset();
  for (const std::string& path : paths) storage().erase(path);
}

std::string TableFile::read_head() {
  std::string head = read_exactly(*file_, 0, dbf::kHeadSize);
  const std::uint32_t count = dbf::kRecordCount.get(head);
  // A record is written before it is counted, so the size, taken later, always covers the count.
  const std::uint64_t end = layout_.record_offset(std::uint64_t{count} + 1);
  if (count != count_ && (end > dbf::kLockBase || end > file_->size()))
    throw TableError(Fault::kCorrupt, path());
  count_ = count;
  last_update_ = dbf::kLastUpdate.get(head);
  return head;
}

std::uint32_t TableFile::refresh_count() {
  if (mode_.shared) read_head();
  return count_;
}

std::uint64_t TableFile::refresh_deletions() {
  if (mode_.shared) deletions_.refresh(read_head());
  return deletions_.version();
}

void TableFile::read(std::uint32_t number, Record& record) {
  record.number = 0;
  record.bytes.resize(layout_.record_length());
  if (file_->read(layout_.record_offset(number), record.bytes) != record.bytes.size()) {
    throw TableError(Fault::kCorrupt, path());
  }
  record.number = number;
  deletions_.observe(number, record.deleted());
  unpack(record);
}

void TableFile::read_each(std::span<const std::uint32_t> numbers,
                          const std::function<void(const Record&)>& visit) {
  const std::size_t length = layout_.record_length();
  Record record;
  while (!numbers.empty()) {
    const std::uint32_t first = numbers.front();
    std::size_t run = 1;
    while (run < numbers.size() && numbers[run] > numbers[run - 1] &&
           numbers[run] - first < kBytesPerRead / length) {
      ++run;
    }
    const std::string bytes =
        read_exactly(*file_, layout_.record_offset(first), (numbers[run - 1] - first + 1) * length);
    for (const std::uint32_t number : numbers.first(run)) {
      record.number = number;
      record.bytes.assign(bytes, (number - first) * length, length);
      unpack(record);
      visit(record);
    }
    numbers = numbers.subspan(run);
  }
}

void TableFile::unpack(Record& record) {
  if (!record.sealed() || !key_.can_decrypt()) return;
  key_.decrypt(TableKey::Place::kRecord, record.number, after_flag(record.bytes));
  record.bytes.front() = Record::flag(record.deleted(), false);
}

std::string_view TableFile::field_bytes(const Record& record, std::size_t field) const {
  return std::string_view(record.bytes)
      .substr(layout_.field_offset(field), static_cast<std::size_t>(fields()[field].length));
}

Value TableFile::get(const Record& record, std::size_t field) {
  if (record.sealed()) throw TableError(Fault::kPassword, path());
  if (fields()[field].type != 'M') return decode_field(fields()[field], field_bytes(record, field));
  if (const auto text = record.new_memos.find(field); text != record.new_memos.end())
    return Memo{text->second};
  const std::optional<std::uint32_t> block = decode_memo_block(fields()[field], field_bytes(record, field));
  if (!block) throw TableError(Fault::kCorrupt, path());
  return Memo{*block == 0 ? "" : memos_->read(*block)};
}

void TableFile::put(Record& record, std::size_t field, const Value& value) const {
  if (fields()[field].type == 'M' && value.is_text()) {
    record.new_memos[field] = value.text();
  } else {
    const std::string bytes = encode_field(fields()[field], value);
    record.bytes.replace(layout_.field_offset(field), bytes.size(), bytes);
  }
}

std::string TableFile::pack(const Record& record) {
  std::string packed = record.bytes;
  for (const auto& [field, text] : record.new_memos) {
    const std::string block = encode_memo_block(fields()[field], text.empty() ? 0 : memos_->add(text));
    packed.replace(layout_.field_offset(field), block.size(), block);
  }
  if (!key_.password().empty()) {
    key_.encrypt(TableKey::Place::kRecord, record.number, after_flag(packed));
    packed.front() = Record::flag(record.deleted(), true);
  }
  return packed;
}

void TableFile::overwrite(std::uint32_t number, std::string_view packed, bool changes_mark) {
  if (const std::uint32_t stamp = dbf::update_stamp(today()); stamp != last_update_) {
    std::string head(dbf::kHeadSize, '\0');
    dbf::kLastUpdate.put(head, stamp);
    file_->write(dbf::kLastUpdate.offset, dbf::kLastUpdate.in(head));
    last_update_ = stamp;
  }
  const RangeLock announced = changes_mark && mode_.shared ? deletions_.announce_change() : RangeLock();
  file_->write(layout_.record_offset(number), packed);
  deletions_.observe(number, Record::means_deleted(packed.front()));
}

Appendix TableFile::write_appendix(std::string packed) {
  const std::uint64_t offset = layout_.record_offset(count_ + 1);
  const Appendix appendix{static_cast<std::uint32_t>(packed.size() / layout_.record_length()),
                          packed.front()};
  packed += dbf::kEndOfFile;
  if (offset + packed.size() > dbf::kLockBase) throw TableError(Fault::kDiskFull, path());
  // The old end mark stays for now, and hides the records from readers that go by it and not by the count.
  packed.front() = dbf::kEndOfFile;
  try {
    file_->write(offset, packed);
  } catch (const TableError&) {
    try_to_truncate(*file_, offset + 1);
    throw;
  }
  return appendix;
}

void TableFile::count_in(Appendix appendix) {
  file_->write(layout_.record_offset(count_ + 1), {&appendix.first_flag, 1});
  set_count(count_ + appendix.records);
}

void TableFile::set_count(std::uint32_t count) {
  const std::uint32_t stamp = dbf::update_stamp(today());
  std::string head(dbf::kRecordCount.end(), '\0');
  dbf::kLastUpdate.put(head, stamp);
  dbf::kRecordCount.put(head, count);
  file_->write(dbf::kLastUpdate.offset, std::string_view(head).substr(dbf::kLastUpdate.offset));
  count_ = count;
  last_update_ = stamp;
}

void TableFile::clear() {
  set_count(0);
  deletions_.forget();
  file_->write(layout_.record_offset(1), {&dbf::kEndOfFile, 1});
  file_->truncate(layout_.record_offset(1) + 1);
  if (memos_) memos_->clear();
}

void TableFile::flush() {
  if (memos_) memos_->flush();
  file_->flush();
}

HeldTable TableFile::release_files() {
  return {.table = std::move(file_), .memo = memos_ ? std::move(*memos_).release_file() : nullptr};
}

}  // namespace voltarix
