/*
 * Compiles the text of an expression list into nodes by recursive descent, one token ahead.
 * `parse` makes a Parser for one text, and its methods share the token reader and the nesting
 * depth. `operators` climbs from the loosest level to the tightest, where `signed_operand` and
 * `operand` read a value or start again inside brackets and arguments. Calls are resolved during
 * parsing, so an unknown function raises an error here and not when the nodes are evaluated.
 */
#include "runtime/expression/parser.h"

#include <utility>

#include "runtime/error.h"
#include "runtime/expression/tokens.h"
#include "runtime/scoped_value.h"

namespace voltarix::expression {
namespace {

/// Bounds the stack that compiling and evaluating take, whatever the text.
constexpr int kDeepestNesting = 64;

// Relies on the levels of Precedence being consecutive, the tighter ones later. The climb ends at
// kSign, which `operators` handles without calling this.
Precedence tighter_than(Precedence precedence) {
  return static_cast<Precedence>(static_cast<int>(precedence) + 1);
}

/// Recursive descent over this grammar, in which `operators` goes through the levels of Precedence:
///
///     text    = list | "{" "|" "|" [list] "}"
///     list    = operators {"," operators}
///     operand = literal | name | name "(" arguments ")" | "(" list ")" | area "->" member
///     area    = name | "(" list ")"
///     member  = name | name "->" member | "(" list ")"
class Parser {
 public:
  Parser(std::string_view text, Origin origin, const Routines& routines)
      : tokens_(text), origin_(origin), routines_(routines) {}

  std::vector<Node> whole_text() {
    std::vector<Node> items = tokens_.accept("{") ? rest_of_block() : list();
    // Without this check "A B" would compile as A and silently drop the rest.
    if (tokens_.peek().kind != Token::Kind::kEnd) tokens_.raise_syntax_error();
    return items;
  }

 private:
  std::vector<Node> rest_of_block() {
    tokens_.expect("|");
    tokens_.expect("|");
    // "{||}" gives no items. `list` needs at least one, so empty text without a block raises a
    // syntax error.
    std::vector<Node> items = tokens_.at("}") ? std::vector<Node>() : list();
    tokens_.expect("}");
    return items;
  }

  std::vector<Node> list() {
    std::vector<Node> items;
    do {
      items.push_back(nested(Precedence::kOr));
    } while (tokens_.accept(","));
    return items;
  }

  ScopedValue<int> one_deeper() {
    // The check comes before the rise. A list item takes one level and each bracket in it one
    // more, so 63 nested brackets fit and the 64th raises.
    if (depth_ >= kDeepestNesting) tokens_.raise_too_complex();
    return {depth_, depth_ + 1};
  }

  Node nested(Precedence precedence) {
    const ScopedValue<int> depth = one_deeper();
    return operators(precedence);
  }

  Node operators(Precedence precedence) {
    switch (precedence) {
      case Precedence::kOr:
        return logical_run(".OR.", precedence, or_node);
      case Precedence::kAnd:
        return logical_run(".AND.", precedence, and_node);
      case Precedence::kNot:
        // The operand of "!" is read at this same level through `nested`, so "!!A" works and each
        // "!" counts towards the depth limit.
        return tokens_.accept("!") ? not_node(nested(precedence)) : operators(tighter_than(precedence));
      case Precedence::kSign:
        return signed_operand();
      default:
        return binary_run(precedence);
    }
  }

  // Makes one flat node of a run: "A .AND. B .AND. C" calls `make_node` once with three operands.
  // A lone operand is returned unwrapped.
  Node logical_run(std::string_view symbol, Precedence precedence, Node (*make_node)(std::vector<Node>)) {
    std::vector<Node> operands;
    do {
      operands.push_back(operators(tighter_than(precedence)));
    } while (tokens_.accept(symbol));
    return operands.size() == 1 ? std::move(operands.front()) : make_node(std::move(operands));
  }

  // Collects a run in written order: "1-2-3" becomes the first operand 1 and the rest (-, 2), (-,
  // 3). With no operator at this level the rest is empty.
  Node binary_run(Precedence precedence) {
    Node first = operators(tighter_than(precedence));
    std::vector<Operation> rest;
    while (const BinaryOperator* action = find_operator(tokens_.peek().text, precedence)) {
      tokens_.take();
      rest.push_back({action, operators(tighter_than(precedence))});
    }
    return operations_node(std::move(first), std::move(rest));
  }

  // A sign binds tighter than the binary operators: in "-2^2" it takes the 2 alone, and "^" then
  // works on the signed value.
  Node signed_operand() {
    if (tokens_.accept("-")) return sign_node(true, nested(Precedence::kSign));
    if (tokens_.accept("+")) return sign_node(false, nested(Precedence::kSign));
    // Going back to the looser level lets "!" take all that follows at tighter levels: in "A = !B
    // = C" it negates "B = C".
    if (tokens_.at("!")) return operators(Precedence::kNot);  // As in "PAID = !DUE".
    return operand();
  }

  Node operand() {
    if (tokens_.peek().kind == Token::Kind::kLiteral) return constant_node(tokens_.take().literal);
    if (tokens_.at("(")) {
      Node inner = bracketed();
      return tokens_.accept("->") ? aliased_node(std::move(inner), member()) : std::move(inner);
    }
    std::string word = name();
    if (tokens_.accept("(")) return call(word, rest_of_arguments());
    if (tokens_.accept("->")) return qualified(std::move(word));
    return field_or_variable_node(std::move(word));
  }

  Node bracketed() {
    tokens_.expect("(");
    Node inner = list_node(list());
    tokens_.expect(")");
    return inner;
  }

  /// What follows `qualifier` and its arrow.
  Node qualified(std::string qualifier) {
    if (qualifier == "M" || qualifier == "MEMVAR") return variable_node(name());
    // The prefix itself adds no alias, but another may follow: "FIELD->CUST->NAME" is the field
    // NAME in the area CUST.
    if (qualifier == "FIELD" || qualifier == "_FIELD") return member();
    return aliased_node(constant_node(std::move(qualifier)), member());
  }

  // Calls itself by way of `qualified` for a chain of arrows, so it must count depth itself. A
  // bare name here is a field, while in `operand` it may also be a variable.
  Node member() {
    const ScopedValue<int> depth = one_deeper();
    if (tokens_.at("(")) return bracketed();
    std::string word = name();
    return tokens_.accept("->") ? qualified(std::move(word)) : field_node(std::move(word));
  }

  std::vector<Node> rest_of_arguments() {
    std::vector<Node> arguments;
    if (tokens_.accept(")")) return arguments;
    do {
      // An argument left out is NIL: "F(,2)" and "F(1,)" both have two arguments, whereas "F()"
      // has none.
      const bool left_out = tokens_.at(",") || tokens_.at(")");
      arguments.push_back(left_out ? constant_node({}) : nested(Precedence::kOr));
    } while (tokens_.accept(","));
    tokens_.expect(")");
    return arguments;
  }

  // The order decides which meaning a name has: IF and IIF, then built-in functions, then host
  // routines, so a routine named like a function is not reached. A routine that `origin_` may not
  // call raises the same error as an unknown name.
  Node call(const std::string& word, std::vector<Node> arguments) const {
    if (word == "IF" || word == "IIF") {
      if (arguments.size() != 3) raise_argument_error(word);
      return if_node(std::move(arguments[0]), std::move(arguments[1]), std::move(arguments[2]));
    }
    if (const Function* function = find_function(word)) {
      if (!function->takes(arguments.size())) raise_argument_error(word);
      return function_node(*function, std::move(arguments));
    }
    const auto routine = routines_.find(word);
    if (routine == routines_.end() || !may_call(routine->second)) {
      raise_error(base_error(gen_code::kNoFunction, sub_code::kNoFunction, word));
    }
    return routine_node(routine->second, std::move(arguments));
  }

  bool may_call(const Routine& routine) const {
    return origin_ == Origin::kProgram || routine.effects == SideEffects::kNone;
  }

  std::string name() {
    if (tokens_.peek().kind != Token::Kind::kName) tokens_.raise_syntax_error();
    return tokens_.take().text;
  }

  TokenReader tokens_;
  Origin origin_;
  const Routines& routines_;
  int depth_ = 0;
};

}  // namespace

std::vector<Node> parse(std::string_view text, Origin origin, const Routines& routines) {
  return Parser(text, origin, routines).whole_text();
}

}  // namespace voltarix::expression
