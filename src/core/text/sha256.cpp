/*
 * Computes SHA-256 over a byte string held whole in memory, as raw bytes or lowercase hex. Eight
 * 32-bit state words are folded forward over 64-byte blocks in order: the full blocks straight
 * from the input, then one or two padded ones built in a local buffer. Both runs pass through one
 * dispatcher, which picks the processor's SHA instructions or the portable rounds, so the two must
 * leave identical state.
 */
#include "text/sha256.h"

#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace tip {
namespace {

constexpr std::array<std::uint32_t, 64> RoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie in 1 to 31: at 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
std::uint32_t rotateRight(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void compress(std::array<std::uint32_t, 8>& state, const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* b = block + 4 * i;
        // Words are assembled big-endian by shifts, whatever the host's byte order: bytes 61 62 63
        // 80 give 0x61626380.
        w[i] = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
               (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
    }
    for (int i = 16; i < 64; ++i) {
        std::uint32_t s0 =
            rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        std::uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        std::uint32_t choose = (e & f) ^ (~e & g);
        std::uint32_t t1 = h + s1 + choose + RoundConstants[i] + w[i];
        std::uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        std::uint32_t t2 = s0 + majority;
        // Shifting from h upwards lets each variable take its neighbour's old value; e must read d
        // before d is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

#if defined(__x86_64__)

// The same rounds in the processor's SHA instructions, four rounds a step, where it has
// them: the history digests every division file it records, a few hundred KB a save.
__attribute__((target("sha,sse4.1"))) void compressWithShaInstructions(
    std::array<std::uint32_t, 8>& state, const std::uint8_t* data, std::size_t blocks) {
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    // The SHA instructions want the state grouped as a, b, e, f and c, d, g, h; the variable names
    // list the lanes from the highest down.
    __m128i cdab =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0])), 0xB1);
    __m128i efgh =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4])), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i w[4];
        for (int i = 0; i < 4; ++i)
            w[i] = _mm_shuffle_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteOrder);
        for (int g = 0; g < 16; ++g) {
            __m128i& current = w[g % 4];
            __m128i& previous = w[(g + 3) % 4];
            __m128i& next = w[(g + 1) % 4];
            __m128i message = _mm_add_epi32(
                current, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&RoundConstants[4 * g])));
            // Does two rounds from the low two message lanes and returns the new a, b, e, f, while
            // the old abef becomes the new c, d, g, h. The two variables thus swap roles here and
            // swap back at the second call.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            if (g >= 3 && g <= 14) {
                // Completes the words for step g + 1 in place of those of step g - 3: the alignr
                // supplies w[i - 7], msg2 the s1 terms. At g = 3, words 16 to 19 replace 0 to 3,
                // with 9 to 12 added.
                next = _mm_add_epi32(next, _mm_alignr_epi8(current, previous, 4));
                next = _mm_sha256msg2_epu32(next, current);
            }
            abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(message, 0x0E));
            // Adds the s0 terms to the words of step g - 1, which step g + 2 completes. It must
            // follow the alignr above, which needs previous unchanged.
            if (g >= 1 && g <= 12) previous = _mm_sha256msg1_epu32(previous, current);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }
    __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// Worked out once, on the first call. Both feature bits are required because the vector code uses
// SHA and SSE4.1 instructions, which fault on a processor without them.
bool hasShaInstructions() {
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        bool sha = (b & (1u << 29)) != 0;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        bool sse41 = (c & (1u << 19)) != 0;
        return sha && sse41;
    }();
    return has;
}

#endif

void compressBlocks(std::array<std::uint32_t, 8>& state, const std::uint8_t* data,
                    std::size_t blocks) {
#if defined(__x86_64__)
    if (hasShaInstructions()) {
        compressWithShaInstructions(state, data, blocks);
        return;
    }
#endif
    for (std::size_t i = 0; i < blocks; ++i)
        compress(state, data + 64 * i);
}

}  // namespace

Sha256Digest sha256(std::string_view bytes) {
    std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t whole = bytes.size() / 64 * 64;
    compressBlocks(state, data, whole / 64);
    // The last block: the rest, a 1 bit, zeros, and the length in bits (two blocks
    // when the length no longer fits behind the rest).
    std::array<std::uint8_t, 128> tail{};
    std::size_t rest = bytes.size() - whole;
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (rest > 0) std::memcpy(tail.data(), data + whole, rest);
    tail[rest] = 0x80;
    // The 9 is the 0x80 byte plus eight length bytes: a rest of 55 fills one block exactly, 56
    // needs a second.
    std::size_t tailSize = rest + 9 <= 64 ? 64 : 128;
    std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // Stores the length big-endian, lowest byte last: 3 input bytes give 24 bits, so tail[63]
    // becomes 24.
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    compressBlocks(state, tail.data(), tailSize / 64);
    Sha256Digest digest{};
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < 4; ++k)
            digest[4 * i + k] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * k));
    }
    return digest;
}

std::string sha256Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : sha256(bytes)) {
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    return hex;
}

}  // namespace tip
