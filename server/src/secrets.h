// Per-player secrets: made from the system's random source, kept by the server only as a hash.
#pragma once

#include <string>
#include <string_view>

namespace server {

// 32 hexadecimal digits (128 random bits).
std::string NewSecret();
// The SHA-256 of the secret, in hexadecimal.
std::string HashSecret(std::string_view secret);
// Compares two hashes in time that does not depend on where they differ.
bool SameHash(std::string_view a, std::string_view b);

}  // namespace server
