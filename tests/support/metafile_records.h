#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace voltarix::test {

/// One GDI call of a page metafile.
struct MetafileRecord {
  WORD function = 0;                     ///< A META_ constant.
  std::vector<std::int16_t> parameters;  ///< As stored: for most calls the last argument comes first.

  /// What a META_TEXTOUT or META_EXTTEXTOUT record prints.
  std::string text() const;

  bool operator==(const MetafileRecord&) const = default;
};

/// The bytes of a page file, read as the preview reads it: the job that recorded it holds it while it lives,
/// and lets it be read only by those who share its deletion. Throws when it cannot be read.
std::string page_file_bytes(const std::string& file);

/// The records of a Windows metafile on disk, in order: all, or those of one function.
/// Throws when the file is not a complete metafile.
std::vector<MetafileRecord> metafile_records(const std::string& file);
std::vector<MetafileRecord> metafile_records(const std::string& file, WORD function);

}  // namespace voltarix::test
