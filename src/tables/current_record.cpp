#include "tables/current_record.h"

#include <algorithm>

#include "tables/table_error.h"

namespace voltarix {

const Record& CurrentRecord::read(std::uint32_t number) {
  if (read_.number != number) table_.read(number, read_);
  return read_;
}

const Record& CurrentRecord::record() {
  if (is_showing()) return *shown_;
  if (change_) return change_->after;
  return position_.record == 0 ? blank_ : read(position_.record);
}

Record& CurrentRecord::edit() {
  if (position_.record == 0) throw TableError(Fault::kNoRecord, table_.path());
  if (!change_) {
    const Record& stored = read(position_.record);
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
  return position_.record == 0 ? table_.count() + 1 : position_.record;
}

std::uint32_t CurrentRecord::record_count() {
  return reporting_errors([&] { return table_.refresh_count(); });
}

}  // namespace voltarix
