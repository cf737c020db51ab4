#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/record_source.h"
#include "runtime/value.h"

namespace voltarix::expression {

/// The characters that functions may still make out of nothing in one evaluation. It keeps a short text from
/// taking much memory, or much time in searching what it made.
class TextAllowance {
 public:
  /// Raises an error when not that many are left.
  void spend(std::uint64_t characters);

 private:
  std::uint64_t left_ = 65'535;
};

/// What a built-in function is called with; an argument that was not given is NIL.
struct Call {
  TextAllowance& allowance;
  std::array<Value, 4> arguments{};
  RecordSource* source = nullptr;  ///< Null when no table is open.
  int area = 0;

  const Value& operator[](std::size_t index) const { return arguments[index]; }
};

/// A built-in function. None has a side effect: expression text arrives in files that others can write.
struct Function {
  std::string_view name;
  /// A letter for each parameter: C text, N number, D date or date-time, X any; small when it may be left
  /// out.
  std::string_view parameters;
  Value (*body)(const Call& call);

  bool takes(std::size_t argument_count) const;
  /// Runs the body, or raises an argument error when an argument has the wrong type.
  Value operator()(const Call& call) const;
};

/// The function of this upper-case name, or null.
const Function* find_function(std::string_view name);

}  // namespace voltarix::expression
