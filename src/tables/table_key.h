#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "tables/storage.h"

namespace voltarix {

/// The key of a table, derived when it is first needed from the password and the salt in the table's header.
class TableKey {
 public:
  /// The two kinds of place, each numbered from 1, that a key encrypts.
  enum class Place : std::uint8_t { kRecord = 1, kMemo = 2 };

  explicit TableKey(File& table) : table_(table) {}

  const std::string& password() const { return password_; }
  void set_password(std::string password);

  /// Whether the password is the one that the table was encrypted with.
  bool can_decrypt();

  /// With a password, makes it the table's if the table has none yet, and throws if it has another.
  /// The caller must not hold the header lock.
  void prepare_to_encrypt();

  /// Both throw unless can_decrypt().
  void encrypt(Place place, std::uint32_t number, std::span<char> bytes);
  void decrypt(Place place, std::uint32_t number, std::span<char> bytes);

 private:
  Cipher& cipher();
  void adopt_password();

  File& table_;
  std::string password_;
  std::unique_ptr<Cipher> cipher_;
  bool matches_ = false;
};

}  // namespace voltarix
