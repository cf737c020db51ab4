#include "runtime/value.h"

#include <cmath>

#include "runtime/error.h"
#include "runtime/settings.h"
#include "runtime/text.h"

namespace voltarix {

Value::Value(double number)
    : data_(Number{.value = number, .decimals = number == std::floor(number) ? 0 : settings().decimals}) {}

std::string Value::text() && {
  if (auto* memo = std::get_if<Memo>(&data_)) return std::move(memo->text);
  if (auto* text = std::get_if<std::string>(&data_)) return std::move(*text);
  raise_wrong_type();
}

void Value::raise_wrong_type() const {
  raise_error(base_error(gen_code::kArgument, sub_code::kArgument, std::string("type ") + VALTYPE(*this)));
}

bool operator==(const Value& left, const Value& right) {
  if (left.is_text() && right.is_text()) return left.text() == right.text();
  if (left.type() != right.type()) return false;
  if (left.is_number()) return left.number() == right.number();
  if (left.is_logical()) return left.logical() == right.logical();
  return left.is_nil() || left.date_time() == right.date_time();
}

char VALTYPE(const Value& value) {
  constexpr std::string_view kLetters = "UCMNDTL";
  return kLetters[static_cast<std::size_t>(value.type())];
}

bool EMPTY(const Value& value) {
  if (value.is_text()) return is_blank(value.text());
  if (value.is_number()) return value.number() == 0;
  if (value.is_logical()) return !value.logical();
  return value.is_nil() || value.date_time().empty();
}

std::string display_text(const Value& value) {
  if (value.is_text()) return value.text();
  if (value.is_number()) return STR(value.shaped_number());
  if (value.is_date()) return DTOC(value.date());
  if (value.is_date_time()) return TTOC(value.date_time());
  if (value.is_logical()) return value.logical() ? ".T." : ".F.";
  return "NIL";
}

}  // namespace voltarix
