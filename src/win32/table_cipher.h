#pragma once

#include <memory>
#include <string_view>

#include "tables/storage.h"

namespace voltarix {

/// Windows' AES-256 in 8-bit cipher feedback, which keeps a record's length, under a key that PBKDF2 with
/// HMAC-SHA-256 derives from the password.
std::unique_ptr<Cipher> derive_aes_cipher(std::string_view password, std::string_view salt);

}  // namespace voltarix
