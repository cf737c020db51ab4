#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/expression.h"
#include "runtime/expression/functions.h"
#include "runtime/expression/operators.h"

namespace voltarix::expression {

/// The work area that an expression, or a part of it, is about.
struct Place {
  RecordSource* source = nullptr;  ///< Null when no table is open there.
  int area = 0;

  static Place of(RecordSource& source) { return {&source, source.area_number()}; }
  static Place selected();
};

/// The state of one evaluation.
struct Context {
  Place place;
  TextAllowance allowance{};
  /// Set once a host routine with side effects has run: it may have closed the table of any place.
  bool tables_may_have_changed = false;

  RecordSource* source() const;
};

/// A compiled piece of an expression. A run of operators is one node, so that nodes lie no deeper within each
/// other than the brackets of the text do.
using Node = std::function<Value(Context&)>;

struct Routine {
  HostRoutine body;
  SideEffects effects;
};

struct Operation {
  const BinaryOperator* action;
  Node operand;
};

Node constant_node(Value value);
Node field_node(std::string name);
Node variable_node(std::string name);
/// The field of that name or, when there is none, the memory variable.
Node field_or_variable_node(std::string name);
/// Evaluates `body` in the work area that `area` gives, by alias or by number.
Node aliased_node(Node area, Node body);

Node sign_node(bool negate, Node operand);
Node not_node(Node operand);
/// Applies the operations from left to right.
Node operations_node(Node first, std::vector<Operation> rest);
/// These evaluate only as many operands as it takes to know the answer.
Node and_node(std::vector<Node> operands);
Node or_node(std::vector<Node> operands);
Node if_node(Node condition, Node when_true, Node when_false);
/// Evaluates every item and gives the last value; NIL when there is none.
Node list_node(std::vector<Node> items);

/// `function` must take that many arguments.
Node function_node(const Function& function, std::vector<Node> arguments);
Node routine_node(Routine routine, std::vector<Node> arguments);

std::vector<Value> evaluate_each(const std::vector<Node>& nodes, Context& context);

}  // namespace voltarix::expression
