/*
 * Provides the record that a work area's fields are read from and changed in. record() picks the
 * source for reads: a shown record, then the pending change, then the stored record, then a blank
 * one at the end of file. edit() starts a change with two copies of the stored record, so later
 * reads see the edited copy while the old state is kept.
 */
#include "tables/current_record.h"

#include <algorithm>

#include "tables/table_error.h"

namespace voltarix {

// Holds one record at a time: reading another number overwrites what an earlier reference points
// to.
const Record& CurrentRecord::read(std::uint32_t number) {
  if (read_.number != number) table_.read(number, read_);
  return read_;
}

const Record& CurrentRecord::record() {
  if (is_showing()) return *shown_;
  if (change_) return change_->after;
  if (position_.record != 0) return read(position_.record);
  if (!blank_) blank_ = table_.blank_record(0);
  return *blank_;
}

std::size_t CurrentRecord::memory_held() const {
  const auto of = [](const Record& record) {
    std::size_t bytes = record.bytes.capacity();
    for (const auto& [field, text] : record.new_memos) bytes += text.capacity();
    return bytes;
  };
  return (blank_ ? of(*blank_) : 0) + of(read_) + (change_ ? of(change_->before) + of(change_->after) : 0);
}

Record& CurrentRecord::edit() {
  if (position_.record == 0) throw TableError(Fault::kNoRecord, table_.path());
  if (!change_) {
    const Record& stored = read(position_.record);
    // Refused before change_ is set, so a sealed record leaves no pending change behind.
    if (stored.sealed()) throw TableError(Fault::kPassword, table_.path());
    change_ = {stored, stored};
  }
  return change_->after;
}

std::optional<std::size_t> CurrentRecord::find_field(std::string_view name) const {
  const auto field = std::ranges::find(table_.fields(), name, &Field::name);
  if (field == table_.fields().end()) return std::nullopt;
  return static_cast<std::size_t>(field - table_.fields().begin());
}

// Expressions come here without passing a command.

Value CurrentRecord::field_value(std::size_t index) {
  return reporting_errors([&] { return table_.get(record(), index); });
}

bool CurrentRecord::deleted() {
  return reporting_errors([&] { return record().deleted(); });
}

std::uint32_t CurrentRecord::record_number() {
  if (is_showing()) return shown_->number;
  // At the end of file the number is one past the last: 13 in a table of 12 records.
  return position_.record == 0 ? table_.count() + 1 : position_.record;
}

std::uint32_t CurrentRecord::record_count() {
  return reporting_errors([&] { return table_.refresh_count(); });
}

}  // namespace voltarix
