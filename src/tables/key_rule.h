#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "runtime/expression.h"
#include "tables/cdx_tags.h"
#include "tables/current_record.h"

namespace voltarix {

/// Turns the records of a table into the keys of a tag. Its texts come from a file, so they are compiled as
/// outside text, which cannot reach files or programs.
class KeyRule {
 public:
  /// `block`, when given, stands for the key text. A tag without a key length gets one that suits its key.
  KeyRule(const Tag& tag, std::function<Value()> block, CurrentRecord& current);

  KeyShape shape() const { return {length_, type_ == Type::kText ? ' ' : '\0'}; }
  bool has_number_keys() const { return type_ == Type::kNumber; }

  /// Whether the FOR text lets the record in.
  bool admits(const Record& record) const;
  std::string key_of(const Record& record) const;

  /// The bytes that keys equal to `value` begin with; a text stays as it is, of whatever length. Nothing for
  /// a value of another type.
  std::optional<std::string> encode(const Value& value) const;

 private:
  enum class Type { kText, kNumber, kDate, kLogical };

  static std::optional<Type> type_of(const Value& value);
  Value evaluate(const Record& record) const;
  std::size_t text_length(const Value& of_blank) const;

  std::string name_;
  CurrentRecord& current_;
  std::function<Value()> key_;
  std::optional<Expression> condition_;
  Type type_ = Type::kText;
  std::size_t length_ = 0;
};

}  // namespace voltarix
