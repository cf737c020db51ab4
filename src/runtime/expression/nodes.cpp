/*
 * Builds the closures that a compiled expression consists of. A builder moves its operands into a
 * lambda; evaluating the outermost one passes a single Context down through the operands, so that
 * they share the place, the text allowance and the flag about changed tables. Fields and variables
 * are looked up during evaluation, which lets one compiled expression serve different tables. An
 * alias changes the place in the Context, while the selected area of the directory is switched
 * just around calls of host routines.
 */
#include "runtime/expression/nodes.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "runtime/error.h"
#include "runtime/memory_variables.h"
#include "runtime/scoped_value.h"
#include "runtime/text.h"

namespace voltarix::expression {
namespace {

/// A field's name, and where the source that was last asked has it.
class FieldName {
 public:
  explicit FieldName(std::string name) : name_(std::move(name)) {}

  const std::string& text() const { return name_; }

  std::optional<std::size_t> index_in(const RecordSource& source) {
    // The search by name is repeated just when the source differs from the last one. A failed
    // search is remembered as well, as an empty index, so a name that is really a memory variable
    // does not cost a search per record.
    if (source.identity() != source_identity_) {
      index_ = source.find_field(name_);
      source_identity_ = source.identity();
    }
    return index_;
  }

 private:
  std::string name_;
  // 0 stands for no source asked yet, so the cache relies on identity() not giving 0 for a real
  // one.
  std::uint64_t source_identity_ = 0;
  std::optional<std::size_t> index_;
};

/// Makes an area the selected one until the end of the scope, unless it already is.
class AreaVisit {
 public:
  explicit AreaVisit(int area) : directory_(area_directory()) {
    // When nothing has to change, previous_ stays empty and the destructor does nothing, so a
    // selection made by the routine itself then remains in force.
    if (directory_ == nullptr || directory_->selected() == area) return;
    previous_ = directory_->selected();
    directory_->select(area);
  }
  // Being a destructor, this puts the old area back also when the routine leaves by an exception.
  ~AreaVisit() {
    if (previous_) directory_->select(*previous_);
  }

  // A copy would restore the earlier area a second time, possibly after another selection.
  AreaVisit(const AreaVisit&) = delete;
  AreaVisit& operator=(const AreaVisit&) = delete;

 private:
  AreaDirectory* directory_;
  std::optional<int> previous_;
};

RecordSource* find_source(const Value& area) {
  constexpr double kLastArea = 65'534;
  AreaDirectory* directory = area_directory();
  if (directory == nullptr) return nullptr;
  if (area.is_text()) return directory->source_named(UPPER(ALLTRIM(area.text())));
  // The range is checked before the cast because converting a double that int cannot hold is
  // undefined; NaN fails both comparisons. A fraction is dropped, so 2.7 means area 2.
  const bool in_range = area.is_number() && area.number() >= 1 && area.number() <= kLastArea;
  return in_range ? directory->source_in(static_cast<int>(area.number())) : nullptr;
}

/// Gives `decisive` as soon as an operand does, and else its opposite.
Node short_circuit_node(std::vector<Node> operands, bool decisive, std::string_view operation) {
  // The operation is kept as a view, so callers must pass text that outlives the node, such as a
  // literal. Operands after the deciding one are not evaluated, and their type is not checked
  // either.
  return [operands = std::move(operands), decisive, operation](Context& context) -> Value {
    for (const Node& operand : operands) {
      if (truth_of(operand(context), operation) == decisive) return decisive;
    }
    return !decisive;
  };
}

}  // namespace

Place Place::selected() {
  AreaDirectory* directory = area_directory();
  if (directory == nullptr) return {};
  // The area number is kept even when no table is open there, so that SELECT() and host routines
  // still know the area.
  const int area = directory->selected();
  return {directory->source_in(area), area};
}

RecordSource* Context::source() const {
  // Once a routine may have closed tables, the stored pointer may dangle. The source is then
  // looked up anew by area number at each request, and is null if the area is now empty.
  return tables_may_have_changed ? find_source(place.area) : place.source;
}

Node constant_node(Value value) {
  // The node returns a copy, since it has to give the same value at the next evaluation.
  return [value = std::move(value)](Context&) { return value; };
}

Node field_node(std::string name) {
  // The lambda is mutable because index_in updates the cache inside the captured FieldName.
  return [field = FieldName(std::move(name))](Context& context) mutable {
    RecordSource* source = context.source();
    if (source == nullptr) raise_error(base_error(gen_code::kNoTable, sub_code::kNoTable, field.text()));
    const std::optional<std::size_t> index = field.index_in(*source);
    // The field exists or the evaluation fails: unlike field_or_variable_node, this does not fall
    // back on a memory variable.
    if (!index) raise_error(base_error(gen_code::kNoVariable, sub_code::kNoVariable, field.text()));
    return source->field_value(*index);
  };
}

Node variable_node(std::string name) {
  return [name = std::move(name)](Context&) { return get_variable(name); };
}

Node field_or_variable_node(std::string name) {
  return [field = FieldName(std::move(name))](Context& context) mutable {
    // A field hides a memory variable of the same name. With no table open the name goes straight
    // to the variables.
    if (RecordSource* source = context.source()) {
      if (const std::optional<std::size_t> index = field.index_in(*source))
        return source->field_value(*index);
    }
    return get_variable(field.text());
  };
}

Node aliased_node(Node area, Node body) {
  return [area = std::move(area), body = std::move(body)](Context& context) {
    // The area expression is evaluated before the place changes, so fields in it belong to the
    // outer area.
    const Value wanted = area(context);
    RecordSource* source = find_source(wanted);
    if (source == nullptr) {
      raise_error(base_error(gen_code::kNoAlias, sub_code::kNoAlias, ALLTRIM(display_text(wanted))));
    }
    const ScopedValue place(context.place, Place::of(*source));
    return body(context);
  };
}

Node sign_node(bool negate, Node operand) {
  return [negate, operand = std::move(operand)](Context& context) -> Value {
    const Value value = operand(context);
    // A plus sign changes nothing but still insists on a number.
    if (!value.is_number()) raise_argument_error(negate ? "-" : "+");
    // Subtracting from 0 never gives the negative zero, whose key differs from that of zero.
    return Number{.value = negate ? 0 - value.number() : value.number(),
                  .decimals = value.shaped_number().decimals};
  };
}

Node not_node(Node operand) {
  return [operand = std::move(operand)](Context& context) -> Value {
    return !truth_of(operand(context), ".NOT.");
  };
}

Node operations_node(Node first, std::vector<Operation> rest) {
  // Returning the operand itself avoids a wrapper that would add a call at each evaluation.
  if (rest.empty()) return first;
  return [first = std::move(first), rest = std::move(rest)](Context& context) {
    Value value = first(context);
    // For 10 - 4 - 3 the running value goes from 10 to 6 to 3. Passing it as an rvalue lets a
    // chain of text additions grow one buffer instead of copying it at each step.
    for (const auto& [action, operand] : rest) value = action->apply(std::move(value), operand(context));
    return value;
  };
}

Node and_node(std::vector<Node> operands) { return short_circuit_node(std::move(operands), false, ".AND."); }

Node or_node(std::vector<Node> operands) { return short_circuit_node(std::move(operands), true, ".OR."); }

Node if_node(Node condition, Node when_true, Node when_false) {
  return [condition = std::move(condition), when_true = std::move(when_true),
          when_false = std::move(when_false)](Context& context) {
    // The branch not chosen is not evaluated, so it may hold something that would fail for this
    // record.
    return truth_of(condition(context), "IF") ? when_true(context) : when_false(context);
  };
}

Node list_node(std::vector<Node> items) {
  if (items.size() == 1) return std::move(items.front());
  return [items = std::move(items)](Context& context) {
    Value last;
    for (const Node& item : items) last = item(context);
    return last;
  };
}

Node function_node(const Function& function, std::vector<Node> arguments) {
  // The function is captured by reference, which is sound for entries of the constant table but
  // would dangle for a temporary.
  return [&function, arguments = std::move(arguments)](Context& context) {
    Call call{.allowance = context.allowance};
    // The array in Call has a fixed size and is indexed unchecked, hence the need for
    // Function::takes to have accepted the count.
    for (std::size_t index = 0; index < arguments.size(); ++index)
      call.arguments[index] = arguments[index](context);
    // The source is fetched after the arguments, because one of them may run a routine that closes
    // the table.
    call.source = context.source();
    call.area = context.place.area;
    return function(call);
  };
}

Node routine_node(Routine routine, std::vector<Node> arguments) {
  return [routine = std::move(routine), arguments = std::move(arguments)](Context& context) {
    // Arguments come first, while the area is still unswitched; routines nested in them make and
    // end their own visits.
    const std::vector<Value> values = evaluate_each(arguments, context);
    // Set before the call and not reset afterwards, so whatever is evaluated later in this Context
    // distrusts stored pointers.
    if (routine.effects == SideEffects::kPossible) context.tables_may_have_changed = true;
    // A host routine does not see the Context, so the area of the current place is made the
    // selected one while it runs.
    const AreaVisit visit(context.place.area);
    return routine.body(values);
  };
}

std::vector<Value> evaluate_each(const std::vector<Node>& nodes, Context& context) {
  std::vector<Value> values;
  values.reserve(nodes.size());
  for (const Node& node : nodes) values.push_back(node(context));
  return values;
}

}  // namespace voltarix::expression
