#include "runtime/record_source.h"

namespace voltarix {
namespace {

std::uint64_t next_identity() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

RecordSource::RecordSource() : identity_(next_identity()) {}

AreaDirectory*& area_directory() {
  static AreaDirectory* directory = nullptr;
  return directory;
}

}  // namespace voltarix
