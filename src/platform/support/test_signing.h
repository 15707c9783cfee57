#pragma once
// For tests: the test key pairs of testdata/ (the built-in public key is signing_key.pem's public
// half) and files signed the way our tools sign them: the content, the tag, the signature.

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/support/signature.h"

namespace tessera::platform::support::testing_keys {

using Bytes = std::vector<std::uint8_t>;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

inline Key LoadKey(const char* fileName) {
    const char* root = std::getenv("TESSERA_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/src/platform/support/testdata/" + fileName;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return nullptr;
    Key key(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
    std::fclose(file);
    return key;
}

inline Bytes Modulus(EVP_PKEY* key) {
    BIGNUM* n = nullptr;
    Bytes out(kSignatureModulusSize);
    if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n) == 1) {
        BN_bn2binpad(n, out.data(), static_cast<int>(out.size()));
    }
    BN_free(n);
    return out;
}

inline const Bytes kExponent = {0, 1, 0, 1};

// content + tag + signature, signed the way our tools sign.
inline Bytes Sign(EVP_PKEY* key, const std::string& content) {
    Bytes out(content.begin(), content.end());
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    EVP_PKEY_CTX* pctx = nullptr;
    std::size_t length = kSignatureSize;
    Bytes signature(kSignatureSize);
    const bool ok = EVP_DigestSignInit(md, &pctx, EVP_sha1(), nullptr, key) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) == 1 &&
                    EVP_DigestSign(md, signature.data(), &length, out.data(), out.size()) == 1;
    EVP_MD_CTX_free(md);
    EXPECT_TRUE(ok);
    EXPECT_EQ(length, kSignatureSize);
    out.insert(out.end(), kSignatureTag, kSignatureTag + sizeof kSignatureTag);
    out.insert(out.end(), signature.begin(), signature.end());
    return out;
}

}  // namespace tessera::platform::support::testing_keys
