// Reads any bytes as a memory file. What is accepted must come through saving and reading again unchanged.

#include <cstdint>
#include <cstdlib>

#include "runtime/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voltarix;
  const auto variables = decode_memory_file({reinterpret_cast<const char*>(data), size});
  if (!variables) return 0;
  const std::string saved = encode_memory_file(*variables);
  const auto again = decode_memory_file(saved);
  if (!again || encode_memory_file(*again) != saved) std::abort();
  return 0;
}
