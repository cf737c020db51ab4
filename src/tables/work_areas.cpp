/*
 * Keeps the open tables by area number and finds them by number or alias. The map has an entry
 * only where a table is open, so a missing number means a free area. open() and close() work on
 * the selected number.
 */
#include "tables/work_areas.h"

namespace voltarix {

WorkAreas& work_areas() {
  static WorkAreas areas;
  return areas;
}

RecordSource* WorkAreas::source_in(int area) {
  const auto found = areas_.find(area);
  return found == areas_.end() ? nullptr : &found->second->current();
}

RecordSource* WorkAreas::source_named(std::string_view alias) {
  for (const auto& [number, area] : areas_) {
    if (area->current().alias() == alias) return &area->current();
  }
  return nullptr;
}

WorkArea* WorkAreas::selected_area() const {
  const auto found = areas_.find(selected_);
  return found == areas_.end() ? nullptr : found->second.get();
}

std::vector<int> WorkAreas::used() const {
  std::vector<int> numbers;
  numbers.reserve(areas_.size());
  for (const auto& [number, area] : areas_) numbers.push_back(number);
  return numbers;
}

std::size_t WorkAreas::memory_held() const {
  std::size_t bytes = 0;
  for (const auto& [number, area] : areas_) bytes += area->memory_held();
  return bytes;
}

int WorkAreas::lowest_free() const {
  // With areas 1, 2 and 4 in use the answer is 3.
  int number = 1;
  while (areas_.contains(number)) ++number;
  return number;
}

void WorkAreas::open(const std::string& file, OpenMode mode, const std::string& alias) {
  close();
  // Checked after close(), so a table may be reopened under its own alias. On a duplicate the
  // selected area stays empty.
  if (source_named(alias) != nullptr) throw TableError(Fault::kDuplicateAlias, alias);
  areas_.emplace(selected_, std::make_unique<WorkArea>(file, mode, alias, selected_));
}

void WorkAreas::close() {
  WorkArea* const area = selected_area();
  if (area == nullptr) return;
  // Outside the try block, so an area that is busy stays open.
  area->require_idle();
  const int number = selected_;
  try {
    area->unlock();
  } catch (...) {
    areas_.erase(number);
    throw;
  }
  areas_.erase(number);
}

}  // namespace voltarix
