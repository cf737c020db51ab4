#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/record_source.h"
#include "runtime/value.h"

namespace voltarix {

/// Where the text of an expression comes from, which decides the host routines it may call.
enum class Origin {
  kOutside,  ///< A command file, an index file, a user: only routines without side effects.
  kProgram,  ///< The program's own text: every routine.
};

/// An expression, compiled once and evaluated many times; copies are cheap. Its text is one expression, a
/// list of them separated by commas, or a block `{|| list}`. Every failure raises the runtime's error.
class Expression {
 public:
  /// Raises an error for bad syntax, absurd nesting, and a function that is unknown or closed to `origin`.
  /// Fields, aliases and memory variables are looked for only when the expression is evaluated.
  explicit Expression(std::string_view text, Origin origin = Origin::kOutside);

  const std::string& text() const;

  /// The value (of a list, the last one) at the current record of the selected work area, if there is one.
  Value evaluate() const;
  /// The same at the current record of `source`, whichever area is selected.
  Value evaluate(RecordSource& source) const;
  /// Every value of a list, in the selected work area.
  std::vector<Value> evaluate_list() const;

 private:
  struct Program;
  std::shared_ptr<const Program> program_;
};

/// A routine of the host program that expressions call by name. Arguments that were left out are NIL.
using HostRoutine = std::function<Value(std::span<const Value> arguments)>;

enum class SideEffects {
  kNone,      ///< It only computes: any text may call it, the keys in an index file included.
  kPossible,  ///< It may change data or reach files or programs: only text of Origin::kProgram may call it.
};

/// Makes a routine known, under its name in either case, to the expressions compiled from now on. It replaces
/// an earlier routine of that name; a built-in function keeps its name.
void register_routine(std::string_view name, SideEffects effects, HostRoutine routine);
void unregister_routine(std::string_view name);

}  // namespace voltarix
