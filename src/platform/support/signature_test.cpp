/*
 * Tests signature checking with files signed on the spot by the test key pairs, and the choice
 * between a stored and the built-in public key. Each test signs or reads through the helpers of
 * test_signing.h, then calls the functions with whole files, damaged copies or foreign keys. The
 * fixture loads both keys and resets the registry before each test, because the key choice depends
 * on what the registry holds.
 */
#include "platform/support/signature.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/support/registry.h"
#include "platform/support/test_signing.h"
#include "platform/support/test_temp_dir.h"

namespace tessera::platform::support {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testing_keys::kExponent;
using testing_keys::Key;
using testing_keys::LoadKey;
using testing_keys::Modulus;
using testing_keys::Sign;

class SignatureTest : public testing::Test {
  protected:
    void SetUp() override {
        key_ = LoadKey("signing_key.pem");
        other_ = LoadKey("other_key.pem");
        // Without both keys the test stops here, before a null key reaches Modulus or Sign.
        ASSERT_TRUE(key_ && other_)
            << "test keys not found; run from the source folder or set TESSERA_SOURCE_DIR";
        ResetRegistry(config_.path().c_str());
    }
    // Runs before the members are destroyed, so config_ still exists while the registry is reset.
    void TearDown() override { ResetRegistry(); }
    Key key_;
    Key other_;
    TestTempDir config_;
};

TEST_F(SignatureTest, AcceptsOnlyAnIntactSignatureUnderTheRightKey) {
    const std::string content = "map header and archive bytes " + std::string(1000, 'm');
    const Bytes signedFile = Sign(key_.get(), content);
    const Bytes modulus = Modulus(key_.get());
    // An assertion that ends the test on failure: the refusals below prove nothing unless the
    // intact file is accepted.
    ASSERT_TRUE(VerifySignature(signedFile.data(), signedFile.size(), modulus.data(), kExponent.data()));
    EXPECT_EQ(SignedContentSize(signedFile.data(), signedFile.size()), content.size());

    // The content is 29 + 1000 = 1029 bytes, so the tag takes bytes 1029 to 1032 and the signature
    // 1033 to 1288. The flips touch both ends of content and signature, and the tag's second byte.
    const struct {
        const char* what;
        std::size_t byte;
    } flips[] = {
        {"first content byte", 0},
        {"last content byte", content.size() - 1},
        {"tag", content.size() + 1},
        {"first signature byte", content.size() + 4},
        {"last signature byte", signedFile.size() - 1},
    };
    for (const auto& flip : flips) {
        SCOPED_TRACE(flip.what);
        Bytes damaged = signedFile;
        // Changes a single bit, so the size stays the same and the refusal comes from the tag or
        // the signature.
        damaged[flip.byte] ^= 0x01;
        EXPECT_FALSE(VerifySignature(damaged.data(), damaged.size(), modulus.data(), kExponent.data()));
    }

    EXPECT_FALSE(VerifySignature(signedFile.data(), signedFile.size(), Modulus(other_.get()).data(),
                                 kExponent.data()));
    const Bytes wrongExponent = {0, 0, 0, 3};
    EXPECT_FALSE(VerifySignature(signedFile.data(), signedFile.size(), modulus.data(), wrongExponent.data()));
}

TEST_F(SignatureTest, RefusesFilesWithoutATrailerAndBadKeys) {
    const Bytes modulus = Modulus(key_.get());
    const Bytes signedFile = Sign(key_.get(), "x");
    // Longer than the 260-byte trailer, so it is the missing tag that gets it refused, not its
    // size.
    const Bytes unsignedFile(300, 'u');
    EXPECT_FALSE(VerifySignature(unsignedFile.data(), unsignedFile.size(), modulus.data(), kExponent.data()));
    EXPECT_EQ(SignedContentSize(unsignedFile.data(), unsignedFile.size()), unsignedFile.size());
    // One byte short of 261 leaves 260, which passes the size test; the tag is then looked for at
    // byte 0, where the content's 'x' stands.
    EXPECT_FALSE(VerifySignature(signedFile.data(), signedFile.size() - 1, modulus.data(), kExponent.data()));
    EXPECT_FALSE(VerifySignature(signedFile.data(), 10, modulus.data(), kExponent.data()));
    EXPECT_FALSE(VerifySignature(nullptr, 0, modulus.data(), kExponent.data()));
    const Bytes zeros(kSignatureModulusSize, 0);
    EXPECT_FALSE(VerifySignature(signedFile.data(), signedFile.size(), zeros.data(), kExponent.data()));
    // The empty content can be signed too.
    const Bytes empty = Sign(key_.get(), "");
    // The file is the 260-byte trailer alone, the smallest that HasTrailer accepts.
    EXPECT_TRUE(VerifySignature(empty.data(), empty.size(), modulus.data(), kExponent.data()));
}

TEST_F(SignatureTest, PublicKeyComesFromTheSettingsElseTheBuiltInKey) {
    Bytes modulus(kSignatureModulusSize);
    Bytes exponent(kSignatureExponentSize);
    GetSignaturePublicKey(modulus.data(), exponent.data());
    EXPECT_EQ(modulus, Modulus(key_.get()));  // the built-in key is the test key's public half
    EXPECT_EQ(exponent, kExponent);

    const Bytes other = Modulus(other_.get());
    std::string hex;
    for (const std::uint8_t b : other) {
        char digits[3];
        // Upper-case digits, while the built-in modulus is written in lower case, so both branches
        // of HexDigit are used.
        std::snprintf(digits, sizeof digits, "%02X", b);
        hex += digits;
    }
    ASSERT_TRUE(RegistrySetText("Signature", "PublicKeyModulus", hex.c_str()));
    ASSERT_TRUE(RegistrySetNumber("Signature", "PublicKeyExponent", 3));
    GetSignaturePublicKey(modulus.data(), exponent.data());
    EXPECT_EQ(modulus, other);
    EXPECT_EQ(exponent, (Bytes{0, 0, 0, 3}));

    ASSERT_TRUE(RegistrySetText("Signature", "PublicKeyModulus", "not hex"));
    GetSignaturePublicKey(modulus.data(), exponent.data());
    // The text is refused for its length of 7. Only the modulus is compared, since the stored
    // exponent 3 is still in force.
    EXPECT_EQ(modulus, Modulus(key_.get()));
}

}  // namespace
}  // namespace tessera::platform::support
