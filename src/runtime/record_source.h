#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

// How expressions see tables. The table engine implements both classes.
namespace voltarix {

/// An open table and its current record. One object has the same fields all its life: an expression looks
/// a name up once per source and from then on reads the field by its index.
class RecordSource {
 public:
  RecordSource();
  virtual ~RecordSource() = default;

  RecordSource(const RecordSource&) = delete;
  RecordSource& operator=(const RecordSource&) = delete;

  /// Never 0 and never that of another source, living or gone.
  std::uint64_t identity() const { return identity_; }

  /// The index, from 0, of the field with this upper-case name.
  virtual std::optional<std::size_t> find_field(std::string_view name) const = 0;
  virtual Value field_value(std::size_t index) = 0;

  virtual std::uint32_t record_number() = 0;  ///< RECNO()
  virtual std::uint32_t record_count() = 0;   ///< LASTREC(), RECCOUNT()
  virtual bool deleted() = 0;                 ///< DELETED()
  virtual bool bof() = 0;                     ///< BOF()
  virtual bool eof() = 0;                     ///< EOF()
  virtual std::string alias() const = 0;      ///< ALIAS()
  virtual int area_number() const = 0;        ///< SELECT()

 private:
  std::uint64_t identity_;
};

/// The work areas, by their numbers from 1.
class AreaDirectory {
 public:
  AreaDirectory() = default;
  virtual ~AreaDirectory() = default;

  AreaDirectory(const AreaDirectory&) = delete;
  AreaDirectory& operator=(const AreaDirectory&) = delete;

  virtual int selected() const = 0;
  /// Used around a host routine, so that it runs in the area that its expression is about.
  virtual void select(int area) = 0;
  /// Null when no table is open there, or there is no such area.
  virtual RecordSource* source_in(int area) = 0;
  /// Null when no table is open under this upper-case alias.
  virtual RecordSource* source_named(std::string_view alias) = 0;
};

/// The directory that expressions use: null, and so no table anywhere, until the engine puts its own here.
AreaDirectory*& area_directory();

}  // namespace voltarix
