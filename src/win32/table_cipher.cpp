#include "win32/table_cipher.h"

#include <windows.h>

// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tables/table_error.h"
#include "win32/handles.h"

namespace voltarix {
namespace {

// Part of the file format: tables written with other values could not be read.
constexpr ULONGLONG kIterations = 100'000;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;

void close_algorithm(BCRYPT_ALG_HANDLE algorithm) { BCryptCloseAlgorithmProvider(algorithm, 0); }

using OwnedAlgorithm = Owned<BCRYPT_ALG_HANDLE, close_algorithm>;
using OwnedKey = Owned<BCRYPT_KEY_HANDLE, BCryptDestroyKey>;

void check(NTSTATUS status, const char* call) {
  if (!BCRYPT_SUCCESS(status)) throw TableError(Fault::kCipher, call);
}

template <typename Bytes>
ULONG size_of(const Bytes& bytes) {
  return static_cast<ULONG>(bytes.size());
}

OwnedAlgorithm open_algorithm(LPCWSTR name, ULONG flags) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  check(BCryptOpenAlgorithmProvider(&algorithm, name, nullptr, flags), "BCryptOpenAlgorithmProvider");
  return OwnedAlgorithm(algorithm);
}

OwnedKey derive_key(BCRYPT_ALG_HANDLE aes, std::string_view password, std::string_view salt) {
  const OwnedAlgorithm hmac = open_algorithm(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  std::vector<UCHAR> password_bytes(password.begin(), password.end());
  std::vector<UCHAR> salt_bytes(salt.begin(), salt.end());
  std::array<UCHAR, kKeySize> secret{};
  check(BCryptDeriveKeyPBKDF2(hmac.get(), password_bytes.data(), size_of(password_bytes), salt_bytes.data(),
                              size_of(salt_bytes), kIterations, secret.data(), size_of(secret), 0),
        "BCryptDeriveKeyPBKDF2");
  BCRYPT_KEY_HANDLE key = nullptr;
  check(BCryptGenerateSymmetricKey(aes, &key, nullptr, 0, secret.data(), size_of(secret), 0),
        "BCryptGenerateSymmetricKey");
  return OwnedKey(key);
}

/// Each byte encrypted pushes one out at the front of the vector, so the nonce goes at the back. At the
/// front, two neighbours whose first encrypted bytes happened to agree would go on under the same key stream.
std::array<UCHAR, kBlockSize> vector_for(std::uint64_t nonce) {
  std::array<UCHAR, kBlockSize> vector{};
  const std::span<UCHAR> back = std::span(vector).last(sizeof(nonce));
  for (std::size_t i = 0; i < back.size(); ++i) back[i] = static_cast<UCHAR>(nonce >> (8 * i));
  return vector;
}

class AesCipher final : public Cipher {
 public:
  AesCipher(std::string_view password, std::string_view salt)
      : aes_(open_algorithm(BCRYPT_AES_ALGORITHM, 0)) {
    std::wstring mode = BCRYPT_CHAIN_MODE_CFB;
    check(BCryptSetProperty(aes_.get(), BCRYPT_CHAINING_MODE, reinterpret_cast<PUCHAR>(mode.data()),
                            sizeof(BCRYPT_CHAIN_MODE_CFB), 0),
          "BCryptSetProperty");
    key_ = derive_key(aes_.get(), password, salt);
  }

  void encrypt(std::uint64_t nonce, std::span<char> bytes) override { run(BCryptEncrypt, nonce, bytes); }
  void decrypt(std::uint64_t nonce, std::span<char> bytes) override { run(BCryptDecrypt, nonce, bytes); }

 private:
  /// Windows wants whole blocks. In this mode no byte depends on a later one, so the filling can be dropped.
  void run(decltype(&BCryptEncrypt) direction, std::uint64_t nonce, std::span<char> bytes) {
    if (bytes.empty()) return;
    std::array<UCHAR, kBlockSize> vector = vector_for(nonce);
    std::vector<UCHAR> input(bytes.begin(), bytes.end());
    input.resize((bytes.size() + kBlockSize - 1) / kBlockSize * kBlockSize);
    std::vector<UCHAR> output(input.size());
    // Under Wine a key that is given the same vector twice goes on from where it stopped, so each run has its
    // own.
    BCRYPT_KEY_HANDLE duplicate = nullptr;
    check(BCryptDuplicateKey(key_.get(), &duplicate, nullptr, 0, 0), "BCryptDuplicateKey");
    const OwnedKey key(duplicate);
    ULONG done = 0;
    check(direction(key.get(), input.data(), size_of(input), nullptr, vector.data(), size_of(vector),
                    output.data(), size_of(output), &done, 0),
          "AES");
    std::copy_n(output.begin(), bytes.size(), bytes.begin());
  }

  OwnedAlgorithm aes_;
  OwnedKey key_;
};

}  // namespace

std::unique_ptr<Cipher> derive_aes_cipher(std::string_view password, std::string_view salt) {
  return std::make_unique<AesCipher>(password, salt);
}

}  // namespace voltarix
