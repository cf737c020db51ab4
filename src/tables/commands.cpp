/*
 * Carries out the commands on the selected work area, the state they all share through
 * work_areas(). Commands that need a table reach it through in_area; those that only ask use
 * in_area_or, whose first argument is the answer when no table is open. Moves go to the area's
 * navigator, reads to its current record, and changes and locks to the area itself. Opening and
 * appending clear NETERR first, and each lets a single kind of fault default.
 */
#include "tables/commands.h"

#include <algorithm>
#include <exception>

#include "runtime/file_names.h"
#include "runtime/settings.h"
#include "runtime/text.h"
#include "tables/table_copy.h"
#include "tables/work_areas.h"

namespace voltarix {
namespace {

std::string alias_name(std::string_view alias) { return UPPER(ALLTRIM(alias)); }

// Turns a position that counts from 1 into an index from 0. The range is checked before the cast,
// as position 0 would otherwise wrap to a huge index.
std::size_t field_index(WorkArea& area, int position) {
  if (position < 1 || position > std::ssize(area.table().fields())) {
    throw TableError(Fault::kNoField, std::to_string(position));
  }
  return static_cast<std::size_t>(position - 1);
}

std::size_t field_index(WorkArea& area, std::string_view name) {
  const std::optional<std::size_t> index = area.current().find_field(UPPER(name));
  if (!index) throw TableError(Fault::kNoField, UPPER(name));
  return *index;
}

}  // namespace

void DBSELECTAREA(int area) {
  const int number = area == 0 ? work_areas().lowest_free() : area;
  // Checked after 0 has been replaced, so a lowest free number beyond the last area is refused
  // too.
  if (number < 1 || number > kLastWorkArea)
    raise_error(TableError(Fault::kBadArea, std::to_string(number)).error());
  work_areas().select(number);
}

void DBSELECTAREA(std::string_view alias) {
  const std::string name = alias_name(alias);
  // An alias goes before a number, so a table whose alias is all digits is found by that alias.
  if (const int area = SELECT(name); area != 0) return DBSELECTAREA(area);
  // all_of() holds for an empty text, so that case needs its own test.
  if (name.empty() || !std::ranges::all_of(name, ISDIGIT))
    raise_error(TableError(Fault::kNoAlias, name).error());
  // Capped before the cast, which is undefined for a double beyond the range of int: 99999999999
  // becomes 65535, which the other overload refuses.
  DBSELECTAREA(static_cast<int>(std::min(VAL(name), kLastWorkArea + 1.0)));
}

int SELECT() { return work_areas().selected(); }

int SELECT(std::string_view alias) {
  const RecordSource* const source = work_areas().source_named(alias_name(alias));
  return source == nullptr ? 0 : source->area_number();
}

std::string ALIAS() { return ALIAS(SELECT()); }

std::string ALIAS(int area) {
  const RecordSource* const source = work_areas().source_in(area);
  return source == nullptr ? "" : source->alias();
}

bool USED() { return work_areas().selected_area() != nullptr; }

std::vector<int> used_areas() { return work_areas().used(); }

std::size_t areas_memory() { return work_areas().memory_held(); }

std::size_t area_memory() {
  const WorkArea* const area = work_areas().selected_area();
  return area == nullptr ? 0 : area->memory_held();
}

void DBCREATE(const std::string& cFile, const std::vector<Field>& aStruct) {
  reporting_errors([&] { TableFile::create(cFile, DbfLayout::design(aStruct)); });
}

void DBUSEAREA(const std::string& cFile, const UseOptions& options) {
  NETERR(false);
  // The free area is selected before the opening, so the table in the area selected until now
  // stays open.
  if (options.lNewArea) DBSELECTAREA(0);
  const std::string alias = alias_name(is_blank(options.cAlias) ? CFILENOEXT(cFile) : options.cAlias);
  defaulting_on(Fault::kOpen, [&] {
    work_areas().open(cFile, {.shared = options.lShared, .read_only = options.lReadOnly}, alias);
  });
}

void DBCLOSEAREA() {
  reporting_errors([] { work_areas().close(); });
}

HeldTable close_holding_files() {
  HeldTable files = in_area([](WorkArea& area) {
    // Unlocking writes out pending changes, so it must come before the table gives up its files.
    area.unlock();
    return area.table().release_files();
  });
  DBCLOSEAREA();
  return files;
}

void DBCLOSEALL() {
  // One table that fails must not keep the others open, and a key may look into any of them.
  std::exception_ptr failure;
  // Runs a command in each open area and keeps the first failure only. The loop goes over its own
  // list of numbers, so closing areas on the way does not disturb it.
  const auto in_every_area = [&](void (*command)()) {
    for (const int area : used_areas()) {
      try {
        DBSELECTAREA(area);
        command();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // Two passes, not one: pending changes are written in every area while all tables are still
  // open, as working out a key may need a table that a single pass would have closed already.
  in_every_area(DBUNLOCK);
  in_every_area(DBCLOSEAREA);
  // Done before the failure is thrown on, so area 1 ends up selected either way.
  DBSELECTAREA(1);
  if (failure) std::rethrow_exception(failure);
}

std::string table_path() {
  return in_area_or(std::string(), [](WorkArea& area) { return area.table().path(); });
}

void set_table_password(const std::string& password) {
  in_area([&](WorkArea& area) { area.set_password(password); });
}

HeldTable __DBCOPY(const std::string& cFile) {
  return in_area(
      [&](WorkArea& area) { return copy_table(area.table(), area.navigator().rows().records(), cFile); });
}

void __DBZAP() {
  in_area([](WorkArea& area) { area.zap(); });
}

void DBGOTOP() {
  in_area([](WorkArea& area) { area.navigator().go_top(); });
}

void DBGOBOTTOM() {
  in_area([](WorkArea& area) { area.navigator().go_bottom(); });
}

void DBGOTO(int nRecord) {
  in_area([&](WorkArea& area) { area.navigator().go_to(nRecord); });
}

void DBSKIP(int nRows) {
  in_area([&](WorkArea& area) { area.navigator().skip(nRows); });
}

// True without a table, so a loop that runs until the end of file does not start.
bool DBEOF() {
  return in_area_or(true, [](WorkArea& area) { return area.current().eof(); });
}

bool DBBOF() {
  return in_area_or(true, [](WorkArea& area) { return area.current().bof(); });
}

int RECNO() {
  return in_area_or(0, [](WorkArea& area) { return area.current().record_number(); });
}

int LASTREC() {
  return in_area_or(0, [](WorkArea& area) { return area.current().record_count(); });
}

// With kCurrent the current row itself is tested first, so a caller who wants the next match must
// skip once before. Deleted records are tested here as well, because DBGOTO can leave the search
// starting on a hidden one; bFor is not called for it.
bool __DBLOCATE(const std::function<bool()>& bFor, LocateFrom from) {
  if (from == LocateFrom::kTop) DBGOTOP();
  while (!DBEOF() && ((settings().deleted && DELETED()) || !bFor())) DBSKIP();
  in_area([](WorkArea& area) {
    const std::uint32_t record = area.current().position().record;
    // Stays on the same record and only sets the found flag. Record 0 is the end of file, where
    // nothing was found.
    area.current().move_to({.record = record, .bof = area.current().bof(), .found = record != 0});
  });
  return FOUND();
}

bool FOUND() {
  return in_area_or(false, [](WorkArea& area) { return area.current().position().found; });
}

std::vector<Field> DBSTRUCT() {
  return in_area_or(std::vector<Field>(), [](WorkArea& area) { return area.table().fields(); });
}

int FIELDPOS(std::string_view name) {
  return in_area_or(0, [&](WorkArea& area) {
    const std::optional<std::size_t> index = area.current().find_field(UPPER(name));
    // The third field has index 2 and gives 3, which leaves 0 free to mean no such field.
    return index ? *index + 1 : 0;
  });
}

Value FIELDGET(int position) {
  return in_area([&](WorkArea& area) { return area.current().field_value(field_index(area, position)); });
}

Value FIELDGET(std::string_view name) {
  return in_area([&](WorkArea& area) { return area.current().field_value(field_index(area, name)); });
}

void FIELDPUT(int position, const Value& value) {
  in_area([&](WorkArea& area) { area.put(field_index(area, position), value); });
}

void FIELDPUT(std::string_view name, const Value& value) {
  in_area([&](WorkArea& area) { area.put(field_index(area, name), value); });
}

void DBAPPEND() {
  NETERR(false);
  // Only a failure to get the append lock may default. Without a table in_area raises its error as
  // usual.
  in_area([](WorkArea& area) { defaulting_on(Fault::kAppendLock, [&] { area.append(); }); });
}

void DBDELETE() {
  in_area([](WorkArea& area) { area.set_deleted(true); });
}

void DBRECALL() {
  in_area([](WorkArea& area) { area.set_deleted(false); });
}

bool DELETED() {
  return in_area_or(false, [](WorkArea& area) { return area.current().deleted(); });
}

bool RLOCK() {
  return in_area([](WorkArea& area) { return area.lock_record(); });
}

bool FLOCK() {
  return in_area([](WorkArea& area) { return area.lock_file(); });
}

void DBUNLOCK() {
  // in_area would raise an error in an empty area, where unlocking has to do nothing.
  if (USED()) in_area([](WorkArea& area) { area.unlock(); });
}

void DBCOMMIT() {
  if (USED()) in_area([](WorkArea& area) { area.commit(); });
}

}  // namespace voltarix
