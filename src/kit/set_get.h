#pragma once

#include <functional>
#include <string>

#include "runtime/date.h"
#include "runtime/value.h"

namespace voltarix {

/// The block through which a control reads and writes its variable: `block()` reads, `block(value)` writes.
/// Made from a variable, as in `.bSetGet = nCopies`, it refers to it: the variable must outlive the window.
/// A typed variable ignores a value of another type.
class SetGet {
 public:
  /// No variable: tests false, reads NIL and ignores what is written.
  SetGet() = default;
  SetGet(std::function<Value()> get, std::function<void(const Value&)> set);
  SetGet(Value& variable);
  SetGet(std::string& variable);
  SetGet(int& variable);
  SetGet(double& variable);
  SetGet(bool& variable);
  SetGet(Date& variable);

  Value operator()() const { return get_ ? get_() : Value(); }
  void operator()(const Value& value) const {
    if (set_) set_(value);
  }
  explicit operator bool() const { return static_cast<bool>(get_); }

 private:
  std::function<Value()> get_;
  std::function<void(const Value&)> set_;
};

}  // namespace voltarix
