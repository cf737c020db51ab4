/*
 * Computes the index key of a record by showing the record through CurrentRecord and evaluating
 * the key expression, or a given block, against it. The constructor tries the rule on a blank
 * record to fix the type and length of the keys. After that key_of() gives each record a key of
 * that one length, while encode() turns a search value into bytes of the same order.
 */
#include "tables/key_rule.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "tables/bytes.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

constexpr Slot kNumberKey{0, sizeof(double), Slot::kBigEndian};
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

/// Bytes that sort as the numbers do.
std::string number_key(double number) {
  const auto bits = std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number);  // There is only one zero.
  std::string key(kNumberKey.size, '\0');
  // Positive numbers get the sign bit set and negative ones have all bits inverted, so that the
  // bytes compare as the numbers do: 1.0 goes from 0x3FF0... to 0xBFF0..., and -1.0 from 0xBFF0...
  // to 0x400F..., which sorts lower.
  kNumberKey.put(key, (bits & kSignBit) != 0 ? ~bits : bits | kSignBit);
  return key;
}

/// A record whose texts and numbers use all their room.
Record full_record(const TableFile& table) {
  Record record = table.blank_record(table.count() + 1);
  for (std::size_t i = 0; i < table.fields().size(); ++i) {
    const Field& field = table.fields()[i];
    if (field.type == 'C' || field.type == 'M') table.put(record, i, std::string(kMaxKeyLength, 'X'));
    if (field.type == 'N') {
      // The point and the decimals take their room first: length 9 with 2 decimals leaves 6
      // digits, or 111111.
      const int digits = field.length - (field.decimals > 0 ? field.decimals + 1 : 0);
      table.put(record, i, VAL(std::string(static_cast<std::size_t>(digits), '1')));
    }
  }
  return record;
}

}  // namespace

KeyRule::KeyRule(const Tag& tag, std::function<Value()> block, CurrentRecord& current)
    : name_(tag.name), current_(current), key_(std::move(block)) {
  if (!key_) key_ = [&current, key = Expression(tag.key_text)] { return key.evaluate(current); };
  if (!tag.for_text.empty()) condition_.emplace(tag.for_text);

  // A trial on the blank record gives the type, and shows most mistakes before any lock is taken.
  const Record blank = current.table().blank_record(current.table().count() + 1);
  // The verdict does not matter here; the call throws if the FOR text gives no logical value.
  admits(blank);
  const Value sample = evaluate(blank);
  const std::optional<Type> type = type_of(sample);
  if (!type) throw TableError(Fault::kDataType, name_);
  type_ = *type;
  if (type_ != Type::kText) {
    length_ = type_ == Type::kLogical ? 1 : kNumberKey.size;
  } else {
    length_ = tag.key_length > 0 ? tag.key_length : text_length(sample);
  }
}

/// A key such as TRIM(NAME) is empty on the blank record, so the full one has its say too.
std::size_t KeyRule::text_length(const Value& of_blank) const {
  const Value of_full = evaluate(full_record(current_.table()));
  const std::size_t longest = of_full.is_text() ? std::min(of_full.text().size(), kMaxKeyLength) : 0;
  const std::size_t length = std::max(of_blank.text().size(), longest);
  if (length == 0 || length > kMaxKeyLength) throw TableError(Fault::kDataWidth, name_);
  return length;
}

std::optional<KeyRule::Type> KeyRule::type_of(const Value& value) {
  if (value.is_text()) return Type::kText;
  if (value.is_number()) return Type::kNumber;
  if (value.is_date() || value.is_date_time()) return Type::kDate;
  if (value.is_logical()) return Type::kLogical;
  return std::nullopt;
}

Value KeyRule::evaluate(const Record& record) const {
  // The record is shown only while this object lives, so it needs a name to last through the call.
  const auto shown = current_.show(record);
  return key_();
}

bool KeyRule::admits(const Record& record) const {
  if (!condition_) return true;
  const auto shown = current_.show(record);
  const Value verdict = condition_->evaluate(current_);
  if (!verdict.is_logical()) throw TableError(Fault::kDataType, name_);
  return verdict.logical();
}

std::string KeyRule::key_of(const Record& record) const {
  std::optional<std::string> key = encode(evaluate(record));
  if (!key) throw TableError(Fault::kDataType, name_);
  // Shorter texts are padded and longer ones cut, since all keys of a tag share one length; the
  // other types have it already.
  key->resize(length_, ' ');
  return std::move(*key);
}

std::optional<std::string> KeyRule::encode(const Value& value) const {
  if (type_of(value) != type_) return std::nullopt;
  if (type_ == Type::kText) return value.text();
  if (type_ == Type::kLogical) return value.logical() ? "T" : "F";
  return number_key(type_ == Type::kDate ? value.date_time().julian() : value.number());
}

}  // namespace voltarix
