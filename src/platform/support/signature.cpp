/*
 * Checks the RSA signature at the end of a signed file and supplies the public key for that check.
 * VerifySignature looks for the trailer, builds an OpenSSL key from raw big-endian bytes and
 * verifies what precedes the trailer. GetSignaturePublicKey fills the same two byte arrays from
 * the registry or from the built-in key, so its output can go straight into VerifySignature. A
 * failure at any step of the verification gives false.
 */
#include "platform/support/signature.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <cstring>
#include <memory>

#include "platform/support/registry.h"

namespace tessera::platform::support {
namespace {

constexpr const char* kKeySection = "Signature";
constexpr const char* kModulusValue = "PublicKeyModulus";
constexpr const char* kExponentValue = "PublicKeyExponent";

// The public half of the project's own signing key (2048 bits, exponent 65537).
constexpr const char kBuiltInModulus[] =
    "c018ae4ee4153f21b8f2f914a883773568a1ab4335e93036ef9a5e95eb0f7061"
    "d4fa5a268392587fdecbfe2abe10f3f5c8828fa6359e981d481c09249820c302"
    "bcfba5aa2ed0dd824b7d8170de45d3e98b70ccc678cfded9cdba2e56f1dde1fe"
    "2221cb3a56d203d9d38e1064753576cda971d9eabeb71656cf12be82f21d11cb"
    "b17335a0ae8bebd8ad71d784018118fdd5e0850c14bca23ee574f7d2fbe1b121"
    "0d531688b7997a780d7f4a6dec72b46de18c4d266136e448bc4dbbaa25e3a62e"
    "59c852f7159fba159da8031046e67c62f734f31e8a498b9b9cf4b8ddcafad38f"
    "f702d2ad44ed52ea7e80fa474780fee41b0598c64781b3149019b6944e8872ad";
constexpr std::uint32_t kBuiltInExponent = 65537;

// These deleters let unique_ptr release the OpenSSL objects on every early return.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct BnFree {
    void operator()(BIGNUM* bn) const { BN_free(bn); }
};
struct ParamBldFree {
    void operator()(OSSL_PARAM_BLD* bld) const { OSSL_PARAM_BLD_free(bld); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};

// Reads exactly kSignatureModulusSize and kSignatureExponentSize bytes. Returns null when OpenSSL
// fails or when either number is zero.
std::unique_ptr<EVP_PKEY, PkeyFree> MakePublicKey(const std::uint8_t* modulus, const std::uint8_t* exponent) {
    const std::unique_ptr<BIGNUM, BnFree> n(BN_bin2bn(modulus, kSignatureModulusSize, nullptr));
    const std::unique_ptr<BIGNUM, BnFree> e(BN_bin2bn(exponent, kSignatureExponentSize, nullptr));
    const std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> bld(OSSL_PARAM_BLD_new());
    if (!n || !e || !bld || BN_is_zero(n.get()) || BN_is_zero(e.get())) return nullptr;
    // The builder only refers to n and e until OSSL_PARAM_BLD_to_param copies them, so both must
    // live until then.
    if (!OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
        !OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, e.get())) {
        return nullptr;
    }
    const std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(bld.get()));
    const std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1) return nullptr;
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) return nullptr;
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

bool HasTrailer(const std::uint8_t* bytes, const std::size_t size) {
    // The size test must come first, or the subtraction would wrap for short input. The least size
    // accepted is 4 + 256 = 260 bytes, a trailer with empty content.
    return size >= kSignatureTrailerSize &&
           std::memcmp(bytes + size - kSignatureTrailerSize, kSignatureTag, sizeof(kSignatureTag)) == 0;
}

int HexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly 2 * size hex digits.
bool DecodeHex(const char* text, std::uint8_t* out, const std::size_t size) {
    // With the length known, the loop cannot read past the end of text. A bad digit further on
    // returns false with the front of out already overwritten.
    if (std::strlen(text) != 2 * size) return false;
    for (std::size_t i = 0; i < size; ++i) {
        const int hi = HexDigit(text[2 * i]);
        const int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return true;
}

// Writes the highest byte first: 65537 is shifted by 24, 16, 8 and 0 bits, which gives the bytes
// 0, 1, 0, 1.
void PutExponent(const std::uint32_t value, std::uint8_t* exponent) {
    for (std::size_t i = 0; i < kSignatureExponentSize; ++i) {
        exponent[i] = static_cast<std::uint8_t>(value >> (8 * (kSignatureExponentSize - 1 - i)));
    }
}

}  // namespace

std::size_t SignedContentSize(const void* data, const std::size_t size) {
    if (!data) return 0;
    // Only the tag and the size decide here; the signature itself is not checked.
    return HasTrailer(static_cast<const std::uint8_t*>(data), size) ? size - kSignatureTrailerSize : size;
}

bool VerifySignature(const void* data, const std::size_t size, const std::uint8_t* modulus,
                     const std::uint8_t* exponent) {
    if (!data || !modulus || !exponent) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!HasTrailer(bytes, size)) return false;
    const auto key = MakePublicKey(modulus, exponent);
    const std::unique_ptr<EVP_MD_CTX, MdCtxFree> md(EVP_MD_CTX_new());
    if (!key || !md) return false;
    EVP_PKEY_CTX* pctx = nullptr;  // owned by md
    if (EVP_DigestVerifyInit(md.get(), &pctx, EVP_sha1(), nullptr, key.get()) != 1) return false;
    // pctx is set by EVP_DigestVerifyInit, so the padding can be chosen only after that call and
    // before the verification.
    if (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1) return false;
    const std::size_t contentSize = size - kSignatureTrailerSize;
    // For a file of 1289 bytes the content is 1029 bytes, the tag starts at 1029 and the signature
    // at 1033.
    const std::uint8_t* signature = bytes + contentSize + sizeof(kSignatureTag);
    // Compared with 1 because OpenSSL may report errors as negative values, which would otherwise
    // convert to true.
    return EVP_DigestVerify(md.get(), signature, kSignatureSize, bytes, contentSize) == 1;
}

void GetSignaturePublicKey(std::uint8_t* modulus, std::uint8_t* exponent) {
    // Holds 512 digits, the ending zero and one more character, so a text one digit too long still
    // fits and DecodeHex refuses it by its length.
    char text[2 * kSignatureModulusSize + 2];
    if (!RegistryGetText(kKeySection, kModulusValue, text, sizeof text) ||
        !DecodeHex(text, modulus, kSignatureModulusSize)) {
        // Overwrites the whole modulus, including anything a failed decode left in it.
        DecodeHex(kBuiltInModulus, modulus, kSignatureModulusSize);
    }
    std::int32_t value = 0;
    // Zero counts as not set. The exponent falls back separately from the modulus, so a stored
    // modulus without a stored exponent is paired with 65537.
    const bool set = RegistryGetNumber(kKeySection, kExponentValue, &value) && value != 0;
    PutExponent(set ? static_cast<std::uint32_t>(value) : kBuiltInExponent, exponent);
}

}  // namespace tessera::platform::support
