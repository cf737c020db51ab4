#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/record_source.h"
#include "runtime/scoped_value.h"
#include "tables/record.h"
#include "tables/table_file.h"

namespace voltarix {

struct Position {
  std::uint32_t record = 0;  ///< 0 at the end of file.
  bool bof = false;
  bool found = false;
};

/// Where a work area stands, and the record there as commands and expressions see it. The record is read when
/// it is first asked for.
class CurrentRecord final : public RecordSource {
 public:
  CurrentRecord(TableFile& table, std::string alias, int area)
      : table_(table), alias_(std::move(alias)), area_(area) {}

  TableFile& table() const { return table_; }
  const Position& position() const { return position_; }
  void move_to(Position position) { position_ = position; }

  /// Makes the next look at a record read the file.
  void forget() { read_.number = 0; }

  /// A record as it is stored. Only the last one asked for is kept.
  const Record& read(std::uint32_t number);

  /// A record with changes that are not written yet, and what it was before them.
  struct Change {
    Record before;
    Record after;
  };

  /// The current record, to change.
  Record& edit();
  std::optional<Change> take_change() { return std::exchange(change_, std::nullopt); }

  /// Lets `record` stand in for the current one, while its keys are worked out.
  ScopedValue<const Record*> show(const Record& record) { return {shown_, &record}; }
  bool is_showing() const { return shown_ != nullptr; }

  std::optional<std::size_t> find_field(std::string_view name) const override;
  Value field_value(std::size_t index) override;
  std::uint32_t record_number() override;
  std::uint32_t record_count() override;
  bool deleted() override;
  bool bof() override { return !is_showing() && position_.bof; }
  bool eof() override { return !is_showing() && position_.record == 0; }
  std::string alias() const override { return alias_; }
  int area_number() const override { return area_; }

  /// The records that it keeps.
  std::size_t memory_held() const;

 private:
  const Record& record();

  TableFile& table_;
  std::string alias_;
  int area_;
  Position position_;
  /// Made when first asked for: a wide table's record is large, and most work areas never stand at its end.
  std::optional<Record> blank_;
  Record read_;
  std::optional<Change> change_;
  const Record* shown_ = nullptr;
};

}  // namespace voltarix
