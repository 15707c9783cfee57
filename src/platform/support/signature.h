#pragma once
// Signed files: the signed content followed by a trailer of the 4 bytes "TSG1" and a 256-byte
// RSA signature (PKCS#1 v1.5 over the SHA-1 digest of the content, big-endian as RSA writes it).

#include <cstddef>
#include <cstdint>

namespace tessera::platform::support {

inline constexpr std::size_t kSignatureModulusSize = 256;
inline constexpr std::size_t kSignatureExponentSize = 4;
inline constexpr std::size_t kSignatureSize = 256;
inline constexpr char kSignatureTag[4] = {'T', 'S', 'G', '1'};
inline constexpr std::size_t kSignatureTrailerSize = sizeof(kSignatureTag) + kSignatureSize;

// data/size is the whole signed file. modulus and exponent are big-endian. True only when the
// trailer is present and the signature matches the content under the key.
bool VerifySignature(const void* data, std::size_t size, const std::uint8_t* modulus,
                     const std::uint8_t* exponent);
// Size of the content before a trailer; size itself when there is none.
std::size_t SignedContentSize(const void* data, std::size_t size);

// The public key of the signature test: registry text "PublicKeyModulus" (512 hex digits) and
// number "PublicKeyExponent" in section "Signature", else the built-in key.
void GetSignaturePublicKey(std::uint8_t* modulus, std::uint8_t* exponent);

}  // namespace tessera::platform::support
