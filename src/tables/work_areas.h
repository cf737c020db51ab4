#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/record_source.h"
#include "tables/table_error.h"
#include "tables/work_area.h"

namespace voltarix {

/// The open work areas, and the number of the selected one.
class WorkAreas final : public AreaDirectory {
 public:
  WorkAreas() { area_directory() = this; }
  ~WorkAreas() override { area_directory() = nullptr; }

  int selected() const override { return selected_; }
  void select(int area) override { selected_ = area; }
  RecordSource* source_in(int area) override;
  RecordSource* source_named(std::string_view alias) override;

  /// Null when no table is open in the selected area.
  WorkArea* selected_area() const;
  std::vector<int> used() const;
  int lowest_free() const;

  /// What the open areas keep in memory, as WorkArea::memory_held counts it.
  std::size_t memory_held() const;

  /// Closes the selected area and opens a table there.
  void open(const std::string& file, OpenMode mode, const std::string& alias);

  /// The selected area is closed even when its last changes cannot be written.
  void close();

 private:
  std::map<int, std::unique_ptr<WorkArea>> areas_;
  int selected_ = 1;
};

WorkAreas& work_areas();

/// The edge of a command that needs a table: runs `work` on the selected area and reports its failure.
template <typename Work>
auto in_area(Work work) {
  return reporting_errors([&] {
    WorkArea* const area = work_areas().selected_area();
    if (area == nullptr) throw TableError(Fault::kNoTable, std::to_string(work_areas().selected()));
    return work(*area);
  });
}

/// The edge of a command that has an answer without a table too.
template <typename Answer, typename Work>
Answer in_area_or(Answer otherwise, Work work) {
  if (work_areas().selected_area() == nullptr) return otherwise;
  return static_cast<Answer>(in_area(work));
}

}  // namespace voltarix
