#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"
#include "tables/field.h"
#include "tables/held_table.h"

// The commands of a work area. They act on the selected one. With no table open there, those that only ask
// answer 0, false or nothing (DBEOF and DBBOF: true), closing, unlocking and committing do nothing, and the
// others raise the runtime's error.

namespace voltarix {

// Work areas

inline constexpr int kLastWorkArea = 65534;

/// Selects a work area; 0 selects the lowest one that has no table open.
void DBSELECTAREA(int area);

/// Selects the work area of an alias, or the one whose number the text holds. An unknown alias is an error.
void DBSELECTAREA(std::string_view alias);

/// The number of the selected work area.
int SELECT();

/// The number of the work area with this alias, whatever its case; 0 when there is none.
int SELECT(std::string_view alias);

/// The alias, in upper case, of the selected work area or of the given one; empty when it has no table.
std::string ALIAS();
std::string ALIAS(int area);

bool USED();

/// The numbers of the work areas that have a table open, ascending.
std::vector<int> used_areas();

/// Roughly the bytes that the open work areas keep in memory: their tables' fields and records, and what has
/// been read of their bags.
std::size_t areas_memory();

/// The same for the selected work area alone; 0 when it has no table.
std::size_t area_memory();

/// Selects again, when it goes out of scope, the work area that was selected when it was made.
class SelectedArea {
 public:
  SelectedArea() = default;
  explicit SelectedArea(int area) { DBSELECTAREA(area); }
  explicit SelectedArea(std::string_view alias) { DBSELECTAREA(alias); }
  SelectedArea(const SelectedArea&) = delete;
  SelectedArea& operator=(const SelectedArea&) = delete;
  ~SelectedArea() { DBSELECTAREA(previous_); }

 private:
  int previous_ = SELECT();
};

// Tables. A file name without a dot gets ".DBF" ("NET." has no extension) and obeys SET FILECASE.

/// Creates an empty table, and its memo file if it needs one, over any that exists. It is left closed.
void DBCREATE(const std::string& cFile, const std::vector<Field>& aStruct);

struct UseOptions {
  bool lNewArea = false;  ///< Open in the lowest free work area, not in the selected one.
  std::string cAlias{};   ///< By default the file's base name.
  bool lShared = false;
  bool lReadOnly = false;
};

/// Closes the work area's table, opens this one and goes to the top. When another process holds the file in a
/// way that forbids it, the error may default: the area then stays empty. Clears NETERR first.
void DBUSEAREA(const std::string& cFile, const UseOptions& options = {});

void DBCLOSEAREA();

/// Closes a table that is in exclusive use, but leaves its files open for the caller.
HeldTable close_holding_files();

/// Closes every work area and selects the first.
void DBCLOSEALL();

/// The full path of the table file.
std::string table_path();

/// From now on records are written encrypted and encrypted ones can be read; plain ones still read. A wrong
/// password shows when an encrypted record is read or any record is written. Empty: no password.
void set_table_password(const std::string& password);

/// Copies the records that skipping visits, in that order, into a new table, under the same password.
/// The copy is on disk when this returns; when it fails, none is left. It closes with the result.
HeldTable __DBCOPY(const std::string& cFile);

/// Empties the table, its memo file and its open orders. Needs exclusive use.
void __DBZAP();

// Moving. Each move first writes out the changes to the current record. Past the last record lies a blank
// one, numbered LASTREC() + 1, where DBEOF() is true.

void DBGOTOP();
void DBGOBOTTOM();

/// Goes to a record even when it is deleted or out of scope; to the end of file when there is no such record.
void DBGOTO(int nRecord);

/// Moves through the current order, within its scope, past hidden deleted records. A move before the first
/// row ends on that row with DBBOF() true. DBSKIP(0) stays and reads the record again.
void DBSKIP(int nRows = 1);

bool DBEOF();
bool DBBOF();
int RECNO();

/// The number of records, deleted ones included.
int LASTREC();

enum class LocateFrom { kTop, kCurrent };

/// Skips to the first row for which `bFor` holds, or to the end of file. Returns what FOUND() will.
bool __DBLOCATE(const std::function<bool()>& bFor, LocateFrom from = LocateFrom::kTop);

/// Whether the last move was a seek or a locate that found its row.
bool FOUND();

// Fields. Positions count from 1; names match in any case. An unknown field is an error.

std::vector<Field> DBSTRUCT();

/// 0 when the table has no such field.
int FIELDPOS(std::string_view name);

Value FIELDGET(int position);
Value FIELDGET(std::string_view name);

/// A text is padded or cut to the field's length. A number too wide, a value of the wrong type, a missing
/// lock and the end of file are errors that change nothing.
void FIELDPUT(int position, const Value& value);
void FIELDPUT(std::string_view name, const Value& value);

// Changing. In a shared table a change needs the record's lock or the file lock.

/// Adds a blank record, goes to it and locks it. When another process holds the file lock or the append lock,
/// the error may default and nothing is added. Clears NETERR first.
void DBAPPEND();

void DBDELETE();
void DBRECALL();
bool DELETED();

/// Tries once to lock the current record, letting go of the one locked before, and reads it again. A file
/// lock that is held stays and covers it. At the end of file there is nothing to lock and the answer is true.
bool RLOCK();

/// Tries once to lock the whole table, letting go of a locked record first.
bool FLOCK();

/// Writes out the changes to the current record and releases every lock of the work area.
void DBUNLOCK();

/// Writes out the changes to the current record and waits until the table's files are on disk.
void DBCOMMIT();

}  // namespace voltarix
