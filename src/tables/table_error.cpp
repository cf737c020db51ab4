#include "tables/table_error.h"

#include <algorithm>
#include <array>

#include "runtime/settings.h"

namespace voltarix {
namespace {

enum class Subject { kFile, kName };

struct Meaning {
  Fault fault;
  int gen_code;
  int sub_code;
  Subject subject;
  const char* description;
};

constexpr auto kMeanings = std::to_array<Meaning>({
    {Fault::kOpen, gen_code::kOpen, 3001, Subject::kFile, "Open error"},
    {Fault::kCreate, gen_code::kCreate, 3002, Subject::kFile, "Create error"},
    {Fault::kRead, gen_code::kRead, 3003, Subject::kFile, "Read error"},
    {Fault::kWrite, gen_code::kWrite, 3004, Subject::kFile, "Write error"},
    {Fault::kDiskFull, gen_code::kWrite, sub_code::kDiskFull, Subject::kFile, "No room to write"},
    {Fault::kLock, gen_code::kLock, 3005, Subject::kFile, "Lock failed"},
    {Fault::kCipher, gen_code::kUnsupported, 3006, Subject::kName, "Cipher failed"},
    {Fault::kCorrupt, gen_code::kCorruption, sub_code::kCorruption, Subject::kFile, "Damaged file"},
    {Fault::kUnsupported, gen_code::kUnsupported, 3007, Subject::kFile, "File format not supported"},
    {Fault::kBadStructure, gen_code::kArgument, 3008, Subject::kName, "Invalid table structure"},
    {Fault::kBadOrder, gen_code::kArgument, 3009, Subject::kName, "Invalid order definition"},
    {Fault::kBadArea, gen_code::kBound, 3010, Subject::kName, "No such work area"},
    {Fault::kNoAlias, gen_code::kNoAlias, sub_code::kNoAlias, Subject::kName, "Unknown alias"},
    {Fault::kDuplicateAlias, gen_code::kDuplicateAlias, 3011, Subject::kName, "Alias already in use"},
    {Fault::kNoTable, gen_code::kNoTable, sub_code::kNoTable, Subject::kName, "No table in the work area"},
    {Fault::kNoOrder, gen_code::kNoOrder, 3012, Subject::kFile, "No order in the work area"},
    {Fault::kNoField, gen_code::kNoVariable, sub_code::kNoVariable, Subject::kName, "Unknown field"},
    {Fault::kNoRecord, gen_code::kBound, 3013, Subject::kFile, "No record to change at the end of file"},
    {Fault::kDataType, gen_code::kDataType, 3014, Subject::kName, "Wrong data type"},
    {Fault::kDataWidth, gen_code::kDataWidth, 3015, Subject::kName, "Value too wide"},
    {Fault::kNotExclusive, gen_code::kShared, 3016, Subject::kFile, "Exclusive use required"},
    {Fault::kUnlocked, gen_code::kUnlocked, 3017, Subject::kFile, "Lock required"},
    {Fault::kReadOnly, gen_code::kReadOnly, 3018, Subject::kFile, "Table is read-only"},
    {Fault::kAppendLock, gen_code::kAppendLock, 3019, Subject::kFile, "Append lock failed"},
    {Fault::kPassword, gen_code::kRead, 3020, Subject::kFile, "Wrong or missing table password"},
    {Fault::kBusy, gen_code::kUnsupported, 3021, Subject::kFile,
     "Work area changed by its own key or condition"},
});

const Meaning& meaning_of(Fault fault) { return *std::ranges::find(kMeanings, fault, &Meaning::fault); }

}  // namespace

const char* TableError::what() const noexcept { return meaning_of(fault_).description; }

Error TableError::error() const {
  const Meaning& meaning = meaning_of(fault_);
  Error error{.genCode = meaning.gen_code,
              .subCode = meaning.sub_code,
              .osCode = os_code_,
              .subSystem = settings().default_driver,
              .description = meaning.description};
  (meaning.subject == Subject::kFile ? error.fileName : error.operation) = subject_;
  return error;
}

}  // namespace voltarix
