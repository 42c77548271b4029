#pragma once
// SHA-256 (FIPS 180-4), for the variants of the virtual bench: a digest that is the same on
// every machine, processor and compiler, of any bytes. No Qt.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);

// The digest in lower-case hexadecimal, 64 characters.
std::string Sha256Hex(const Sha256Digest &digest);
