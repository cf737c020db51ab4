/*
 * Passes the fuzzer's bytes to use_table_with under the name T.CDX.
 */
#include "fuzz/table_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  voltarix::use_table_with("T.CDX", data, size);
  return 0;
}
