// Compiles any text and evaluates it over a small table: the only way out besides a value is the runtime's
// error.

#include <array>
#include <cstdint>

#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/memory_variables.h"

namespace voltarix {
namespace {

/// The table "T" in area 1, with one field of each type, named by its type letter.
class OneTable : public RecordSource, public AreaDirectory {
 public:
  std::optional<std::size_t> find_field(std::string_view name) const override {
    for (std::size_t index = 0; index < values_.size(); ++index) {
      if (name.size() == 1 && name[0] == VALTYPE(values_[index])) return index;
    }
    return std::nullopt;
  }
  Value field_value(std::size_t index) override { return values_.at(index); }
  std::uint32_t record_number() override { return 1; }
  std::uint32_t record_count() override { return 1; }
  bool deleted() override { return false; }
  bool bof() override { return false; }
  bool eof() override { return false; }
  std::string alias() const override { return "T"; }
  int area_number() const override { return 1; }

  int selected() const override { return 1; }
  void select(int /*area*/) override {}
  RecordSource* source_in(int area) override { return area == 1 ? this : nullptr; }
  RecordSource* source_named(std::string_view name) override { return name == alias() ? this : nullptr; }

 private:
  std::array<Value, 6> values_{
      "Rossi  ",         Memo{"one\r\ntwo\tthree"},       Number{.value = -12.5, .width = 8, .decimals = 2},
      Date(2024, 2, 29), DateTime{Date(9999, 12, 31), 1}, true};
};

void compile_and_evaluate(std::string_view text) {
  OneTable table;
  area_directory() = &table;
  set_variable("V", 1e308);
  register_routine("HOST", SideEffects::kNone,
                   [](std::span<const Value> arguments) { return arguments.size(); });
  const ScopedErrorHandler handler([](const Error& error) -> Value {
    if (error.genCode != gen_code::kZeroDivisor) throw Break();
    return 0;
  });
  try {
    display_text(Expression(text).evaluate());
  } catch (const Break&) {
    // Refused, as most texts are.
  }
}

}  // namespace
}  // namespace voltarix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  voltarix::compile_and_evaluate({reinterpret_cast<const char*>(data), size});
  return 0;
}
