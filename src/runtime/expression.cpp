/*
 * Parses a text once into a Program and evaluates it as often as asked, at the selected place or
 * on a given record source. The parser gets the table of host routines along with the text, so a
 * routine should be registered before an expression that uses it is built.
 */
#include "runtime/expression.h"

#include <utility>

#include "runtime/expression/parser.h"
#include "runtime/text.h"

namespace voltarix {
namespace {

using expression::Context;
using expression::Place;

expression::Routines& routines() {
  static expression::Routines all;
  return all;
}

}  // namespace

struct Expression::Program {
  std::string text;
  std::vector<expression::Node> items;

  Value last_value(Context context) const {
    // Without this check, `size() - 1` would wrap around for an empty list.
    if (items.empty()) return {};
    // The items before the last run only for their effects; their values are dropped.
    for (const expression::Node& item : std::span(items).first(items.size() - 1)) item(context);
    return items.back()(context);
  }
};

Expression::Expression(std::string_view text, Origin origin)
    : program_(std::make_shared<Program>(
          Program{std::string(text), expression::parse(text, origin, routines())})) {}

const std::string& Expression::text() const { return program_->text; }

Value Expression::evaluate() const { return program_->last_value({.place = Place::selected()}); }

Value Expression::evaluate(RecordSource& source) const {
  return program_->last_value({.place = Place::of(source)});
}

std::vector<Value> Expression::evaluate_list() const {
  Context context{.place = Place::selected()};
  return expression::evaluate_each(program_->items, context);
}

void register_routine(std::string_view name, SideEffects effects, HostRoutine routine) {
  // Upper-case keys make registering and removing independent of case; a name registered again
  // gets the new routine.
  routines()[UPPER(name)] = {.body = std::move(routine), .effects = effects};
}

void unregister_routine(std::string_view name) { routines().erase(UPPER(name)); }

}  // namespace voltarix
