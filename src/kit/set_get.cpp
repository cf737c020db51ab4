#include "kit/set_get.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace voltarix {
namespace {

/// Drops the fraction; a number beyond the range of int becomes the nearer end of it.
int to_int(double number) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

}  // namespace

SetGet::SetGet(std::function<Value()> get, std::function<void(const Value&)> set)
    : get_(std::move(get)), set_(std::move(set)) {}

SetGet::SetGet(Value& variable)
    : get_([&variable] { return variable; }), set_([&variable](const Value& value) { variable = value; }) {}

SetGet::SetGet(std::string& variable) : get_([&variable] { return Value(variable); }) {
  set_ = [&variable](const Value& value) {
    if (value.is_text()) variable = value.text();
  };
}

SetGet::SetGet(int& variable) : get_([&variable] { return Value(variable); }) {
  set_ = [&variable](const Value& value) {
    if (value.is_number()) variable = to_int(value.number());
  };
}

SetGet::SetGet(double& variable) : get_([&variable] { return Value(variable); }) {
  set_ = [&variable](const Value& value) {
    if (value.is_number()) variable = value.number();
  };
}

SetGet::SetGet(bool& variable) : get_([&variable] { return Value(variable); }) {
  set_ = [&variable](const Value& value) {
    if (value.is_logical()) variable = value.logical();
  };
}

SetGet::SetGet(Date& variable) : get_([&variable] { return Value(variable); }) {
  set_ = [&variable](const Value& value) {
    if (value.is_date()) variable = value.date();
  };
}

}  // namespace voltarix
