// Formats a value of every type with any picture. The first eight bytes are the number, the rest is the
// picture.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voltarix;
  double number = 0;
  if (size < sizeof number) return 0;
  std::memcpy(&number, data, sizeof number);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view picture = input.substr(sizeof number);

  const DateTime moment = DateTime::from_julian(number);
  for (const Value& value :
       std::initializer_list<Value>{{}, input.substr(0, sizeof number), moment, moment.date, number > 0}) {
    TRANSFORM(value, picture);
  }
  // A column of numbers stays aligned: the width depends on the picture and the shape, never on the value.
  const auto width_of = [picture](double value) {
    return TRANSFORM(Number{.value = value, .width = 12, .decimals = 2}, picture).size();
  };
  if (width_of(number) != width_of(0)) std::abort();
  return 0;
}
