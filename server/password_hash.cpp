/*
 * Turns a password into a self-describing scrypt string and later checks a password against one.
 * Hashing draws a fresh salt, derives the key and joins cost, salt and hash with dollar signs.
 * Checking splits that string, validates each field, then repeats the derivation with the stored
 * cost and salt, so both paths must share Derive and the same field order.
 */
#include "password_hash.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tessera::online {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// Bounds on a stored cost, so a damaged row cannot ask for gigabytes.
constexpr unsigned long kMaxN = 1ul << 20;
constexpr unsigned long kMaxR = 32;
constexpr unsigned long kMaxP = 16;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

// Accepts lowercase digits only, matching what Hex writes. On false, bytes may hold a partly
// decoded prefix.
bool FromHex(const std::string& text, std::vector<std::uint8_t>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char c = text[j];
            // The first digit moves up to the high nibble: "a7" gives 10, then 160 | 7 = 167.
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= c - '0';
            } else if (c >= 'a' && c <= 'f') {
                value |= c - 'a' + 10;
            } else {
                return false;
            }
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

bool Derive(const std::string& password, const std::vector<std::uint8_t>& salt, const ScryptCost& cost,
            std::vector<std::uint8_t>& out) {
    out.assign(kHashBytes, 0);
    // The 64 MiB ceiling makes the call fail rather than allocate more. Scrypt needs roughly 128 *
    // n * r bytes, so the default cost takes about 16 MiB, while n = 65536 with r = 8 already goes
    // over. An n that is not a power of two fails too.
    return EVP_PBE_scrypt(password.data(), password.size(), salt.data(), salt.size(), cost.n, cost.r, cost.p,
                          64ul * 1024 * 1024, out.data(), out.size()) == 1;
}

bool ReadNumber(const std::string& text, unsigned long& value, const unsigned long max) {
    // Eight digits cannot overflow even a 32-bit unsigned long, so strtoul's range error needs no
    // check.
    if (text.empty() || text.size() > 8) return false;
    char* end = nullptr;
    value = std::strtoul(text.c_str(), &end, 10);
    return *end == '\0' && value >= 1 && value <= max;
}

}  // namespace

std::string HashPassword(const std::string& password, const ScryptCost& cost) {
    std::vector<std::uint8_t> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
    std::vector<std::uint8_t> hash;
    if (!Derive(password, salt, cost, hash)) return {};
    return "scrypt$" + std::to_string(cost.n) + "$" + std::to_string(cost.r) + "$" + std::to_string(cost.p) +
           "$" + Hex(salt) + "$" + Hex(hash);
}

bool CheckPassword(const std::string& password, const std::string& stored) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = stored.find('$', start);
        // Empty fields are kept, so a doubled dollar sign changes the part count.
        parts.push_back(stored.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() != 6 || parts[0] != "scrypt") return false;
    ScryptCost cost;
    std::vector<std::uint8_t> salt, expected, actual;
    // The hash length must be settled here, because the comparison below reads kHashBytes from
    // both buffers.
    if (!ReadNumber(parts[1], cost.n, kMaxN) || !ReadNumber(parts[2], cost.r, kMaxR) ||
        !ReadNumber(parts[3], cost.p, kMaxP) || !FromHex(parts[4], salt) || !FromHex(parts[5], expected) ||
        expected.size() != kHashBytes || salt.empty()) {
        return false;
    }
    if (!Derive(password, salt, cost, actual)) return false;
    return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
}

}  // namespace tessera::online
