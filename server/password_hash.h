#pragma once
// Passwords are kept only as salted slow hashes: scrypt with a random 16-byte salt, stored as
// "scrypt$N$r$p$SALT$HASH" (hex), so the work factor can rise for new hashes while old ones still
// check.

#include <string>

namespace tessera::online {

struct ScryptCost {
    unsigned long n = 16384;
    unsigned long r = 8;
    unsigned long p = 1;
};

// Empty when the hash cannot be made.
std::string HashPassword(const std::string& password, const ScryptCost& cost = {});
// Compares in constant time; false for a stored form that does not read.
bool CheckPassword(const std::string& password, const std::string& stored);

}  // namespace tessera::online
