#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace voltarix {

/// The entries of a list or combo box. Given `std::ref(items)` it is the caller's own vector, which must then
/// outlive the control and sees every change; given anything else it is a list of its own.
class ItemList {
 public:
  using Items = std::vector<std::string>;

  // NOLINTBEGIN(google-explicit-constructor): each of these stands for the list in an options struct.
  ItemList() = default;
  ItemList(Items items) : own_(std::move(items)) {}
  ItemList(std::initializer_list<std::string> items) : own_(items) {}
  ItemList(std::reference_wrapper<Items> items) : callers_(&items.get()) {}
  // NOLINTEND(google-explicit-constructor)

  Items& operator*() { return callers_ != nullptr ? *callers_ : own_; }
  const Items& operator*() const { return callers_ != nullptr ? *callers_ : own_; }
  Items* operator->() { return &**this; }
  const Items* operator->() const { return &**this; }

  /// The position, from 1, of the first entry that is `text` but for trailing blanks; 0 when there is none.
  int position_of(const std::string& text) const;
  /// The same for the first entry that begins with `prefix`.
  int position_of_prefix(const std::string& prefix) const;

 private:
  Items own_;
  Items* callers_ = nullptr;
};

}  // namespace voltarix
