#include "core/sifre.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kasa {
namespace {

// MD5 (RFC 1321) over a message that is already split into little-endian 32-bit words and
// padded.  The stored digests pack one UTF-16 code per byte position and let codes above 255
// spill into the neighbouring byte, so no byte-fed MD5 routine can produce them.

constexpr std::array<uint32_t, 64> kT = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr std::array<int, 64> kS = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

constexpr uint32_t rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

void sikistir(std::array<uint32_t, 4> &state, const uint32_t *x)
{
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t tmp = d;
        d = c;
        c = b;
        b = b + rotl(a + f + kT[i] + x[g], kS[i]);
        a = tmp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

QString sifreOzeti(const QString &password)
{
    const qsizetype n = password.size();
    const qsizetype words = ((n + 8) / 64) * 16 + 16;
    std::vector<uint32_t> m(size_t(words), 0u);
    for (qsizetype j = 0; j < n; ++j) {
        // The whole 16-bit code is shifted: its high byte lands on the next byte position of
        // the same word, and falls off the top for the last position.
        const uint32_t code = password.at(j).unicode();
        m[size_t(j / 4)] |= uint32_t(code << (8 * (j % 4)));
    }
    m[size_t(n / 4)] |= uint32_t(0x80u << (8 * (n % 4)));
    m[size_t(words - 2)] = uint32_t(8 * n);

    std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (qsizetype i = 0; i < words; i += 16)
        sikistir(state, m.data() + i);

    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(32);
    for (uint32_t w : state)
        for (int byte = 0; byte < 4; ++byte) {
            const uint32_t v = (w >> (8 * byte)) & 0xffu;
            out += QLatin1Char(hex[v >> 4]);
            out += QLatin1Char(hex[v & 0xf]);
        }
    return out;
}

} // namespace kasa
