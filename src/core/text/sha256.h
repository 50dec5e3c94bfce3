// SHA-256 digests, for telling whether a file's or a record's bytes changed: the
// history of saves keeps each content once under its digest and finds a division file
// changed behind its back by the digest of its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tip {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

// The digest as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace tip
