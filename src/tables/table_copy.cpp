#include "tables/table_copy.h"

#include <memory>
#include <utility>

#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr std::size_t kBytesPerWrite = 0x40000;

/// The copy keeps the bytes of every field; only its memos get new blocks.
Record copy_of(const Record& record, std::uint32_t number, TableFile& source) {
  if (record.sealed()) throw TableError(Fault::kPassword, source.path());
  Record copy{number, record.bytes};
  for (std::size_t i = 0; i < source.fields().size(); ++i) {
    if (source.fields()[i].type == 'M') copy.new_memos[i] = source.get(record, i).text();
  }
  return copy;
}

void copy_records(TableFile& source, std::span<const std::uint32_t> records, TableFile& target) {
  target.key().set_password(source.key().password());
  target.key().prepare_to_encrypt();
  std::string batch;
  std::uint32_t copied = 0;
  source.read_each(records, [&](const Record& record) {
    batch += target.pack(copy_of(record, ++copied, source));
    if (batch.size() >= kBytesPerWrite || copied == records.size()) {
      target.count_in(target.write_appendix(std::exchange(batch, {})));
    }
  });
  target.flush();
}

}  // namespace

HeldTable copy_table(TableFile& source, std::span<const std::uint32_t> records, const std::string& name) {
  std::unique_ptr<TableFile> target = TableFile::create(name, source.layout_to_copy());
  try {
    copy_records(source, records, *target);
  } catch (...) {
    TableFile::discard(std::move(target));
    throw;
  }
  return target->release_files();
}

}  // namespace voltarix
