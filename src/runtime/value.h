#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "runtime/date.h"
#include "runtime/number.h"

namespace voltarix {

/// The text of a memo field: a text in everything but its type letter.
struct Memo {
  std::string text;
};

/// A value whose type is known only at run time: a field, the result of an expression, an edited variable.
class Value {
 public:
  enum class Type { kNil, kText, kMemo, kNumber, kDate, kDateTime, kLogical };

  // NOLINTBEGIN(google-explicit-constructor): a Value stands wherever one of its types is given.
  Value() = default;  ///< NIL
  Value(std::string text) : data_(std::move(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}
  Value(const char* text) : data_(std::string(text)) {}
  Value(Memo memo) : data_(std::move(memo)) {}
  Value(Number number) : data_(number) {}
  /// Shown without decimals when it is whole, else with those of SET DECIMALS.
  Value(double number);
  template <std::integral Whole>
  requires(sizeof(Whole) > 1) Value(Whole number) : data_(Number{.value = static_cast<double>(number)}) {}
  Value(Date date) : data_(date) {}
  Value(DateTime moment) : data_(moment) {}
  template <std::same_as<bool> Logical>
  Value(Logical logical) : data_(logical) {}
  // NOLINTEND(google-explicit-constructor)

  Type type() const { return static_cast<Type>(data_.index()); }
  bool is_nil() const { return type() == Type::kNil; }
  /// True for a memo too.
  bool is_text() const { return type() == Type::kText || is_memo(); }
  bool is_memo() const { return type() == Type::kMemo; }
  bool is_number() const { return type() == Type::kNumber; }
  bool is_date() const { return type() == Type::kDate; }
  bool is_date_time() const { return type() == Type::kDateTime; }
  bool is_logical() const { return type() == Type::kLogical; }

  /// Each of these raises an argument error for a value of another type.
  const std::string& text() const& { return is_memo() ? as<Memo>().text : as<std::string>(); }
  std::string text() &&;
  double number() const { return as<Number>().value; }
  /// The number with its width and decimals.
  Number shaped_number() const { return as<Number>(); }
  /// Of a date or a date-time.
  Date date() const { return is_date_time() ? as<DateTime>().date : as<Date>(); }
  DateTime date_time() const { return is_date() ? DateTime{.date = as<Date>()} : as<DateTime>(); }
  bool logical() const { return as<bool>(); }

  /// Exact equality, false between types. Text and memo are one type here; a number's shape does not count.
  friend bool operator==(const Value& left, const Value& right);

 private:
  template <typename T>
  const T& as() const {
    const T* held = std::get_if<T>(&data_);
    if (held == nullptr) raise_wrong_type();
    return *held;
  }
  [[noreturn]] void raise_wrong_type() const;

  std::variant<std::monostate, std::string, Memo, Number, Date, DateTime, bool> data_;
};

/// 'U' for NIL, 'C' text, 'M' memo, 'N' number, 'D' date, 'T' date-time, 'L' logical.
char VALTYPE(const Value& value);

/// True for NIL, a blank text, 0, the empty date or date-time, and false.
bool EMPTY(const Value& value);

/// The value as it is shown without a picture: a text itself, STR, DTOC, TTOC, ".T." or ".F.", "NIL".
std::string display_text(const Value& value);

}  // namespace voltarix
