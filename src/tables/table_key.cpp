/*
 * Turns a password and the salt in a table's header into a cipher, derived on first use, and
 * builds the nonce for each place that it encrypts. Both directions go through cipher(), which
 * asks can_decrypt() and throws when the password does not fit. A writer calls
 * prepare_to_encrypt() first, since only that stores a salt and a check in a table that has none.
 */
#include "tables/table_key.h"

#include <random>

#include "tables/dbf_layout.h"
#include "tables/table_error.h"

namespace voltarix {
namespace {

// Records and memos have 1 or 2 in the upper half of their nonces, so 3 keeps the check apart from
// them.
constexpr std::uint64_t kCheckNonce = std::uint64_t{3} << 32;

// The place fills the upper 32 bits and the number the lower: record 5 gives 0x100000005, memo 5
// gives 0x200000005.
std::uint64_t nonce(TableKey::Place place, std::uint32_t number) {
  return static_cast<std::uint64_t>(place) << 32 | number;
}

/// Stored beside the salt. It refuses all but one wrong password in 65,536.
std::string password_check(Cipher& cipher) {
  std::string check(dbf::kPasswordCheck.size, '\0');
  cipher.encrypt(kCheckNonce, check);
  return check;
}

bool has_salt(std::string_view head) { return dbf::kSalt.get_wide(head) != 0; }

}  // namespace

void TableKey::set_password(std::string password) {
  password_ = std::move(password);
  cipher_.reset();
  matches_ = false;
}

bool TableKey::can_decrypt() {
  if (cipher_ == nullptr && !password_.empty()) {
    const std::string head = read_exactly(table_, 0, dbf::kHeadSize);
    // The cipher stays unset here, so the next call reads the header again and finds a salt that
    // another process has stored since.
    if (!has_salt(head)) return false;
    cipher_ = storage().derive_cipher(password_, dbf::kSalt.in(head));
    matches_ = password_check(*cipher_) == dbf::kPasswordCheck.in(head);
  }
  return matches_;
}

void TableKey::prepare_to_encrypt() {
  if (password_.empty() || can_decrypt()) return;
  // Reached without a salt or with the wrong password. In the second case this changes nothing,
  // and cipher() then throws.
  adopt_password();
  cipher();
}

void TableKey::adopt_password() {
  const RangeLock lock = RangeLock::wait_for(table_, dbf::kHeaderLock, LockMode::kExclusive);
  std::string head = read_exactly(table_, 0, dbf::kHeadSize);
  // Another process may have stored its salt before the lock was had. That one stays, and cipher()
  // tests the password against it.
  if (has_salt(head)) return;
  std::random_device random;
  // Starts at 1, because has_salt() takes zero for no salt.
  dbf::kSalt.put(head, std::uniform_int_distribution<std::uint64_t>(1)(random));
  std::unique_ptr<Cipher> cipher = storage().derive_cipher(password_, dbf::kSalt.in(head));
  head.replace(dbf::kPasswordCheck.offset, dbf::kPasswordCheck.size, password_check(*cipher));
  table_.write(dbf::kSalt.offset, std::string_view(head).substr(dbf::kSalt.offset));
  table_.flush();  // No record may reach the disk before the salt without which it cannot be read.
  cipher_ = std::move(cipher);
  matches_ = true;
}

Cipher& TableKey::cipher() {
  if (!can_decrypt()) throw TableError(Fault::kPassword, table_.path());
  return *cipher_;
}

void TableKey::encrypt(Place place, std::uint32_t number, std::span<char> bytes) {
  cipher().encrypt(nonce(place, number), bytes);
}

void TableKey::decrypt(Place place, std::uint32_t number, std::span<char> bytes) {
  cipher().decrypt(nonce(place, number), bytes);
}

}  // namespace voltarix
