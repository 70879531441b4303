// One character of UTF-8: reading a well-formed sequence, writing one.
#pragma once

#include "platform/text/char_read.h"

#include <cstddef>

inline bool IsScalarValue(char32_t cp)
{
    return cp < 0xD800 || (cp > 0xDFFF && cp <= 0x10FFFF);
}

// Reads the well-formed UTF-8 sequence that starts `bytes` (left > 0 bytes).
// Size 0 when none starts there: a stray continuation byte, an overlong form,
// a surrogate, a value beyond U+10FFFF or a sequence cut short.
[[gnu::always_inline]] inline CharRead ReadUtf8Char(const unsigned char* bytes, std::size_t left)
{
    const unsigned b0 = bytes[0];
    if (b0 < 0x80)
        return {b0, 1};
    // Continuation bytes are 80-BF; the value then rules out overlong forms,
    // surrogates and anything past U+10FFFF.
    const auto continuation = [](unsigned byte) { return (byte & 0xC0) == 0x80; };
    if ((b0 & 0xF0) == 0xE0) {
        if (left >= 3 && continuation(bytes[1]) && continuation(bytes[2])) {
            const char32_t cp = (b0 & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF))
                return {cp, 3};
        }
    } else if ((b0 & 0xE0) == 0xC0) {
        if (left >= 2 && continuation(bytes[1])) {
            const char32_t cp = (b0 & 0x1Fu) << 6 | (bytes[1] & 0x3Fu);
            if (cp >= 0x80)
                return {cp, 2};
        }
    } else if ((b0 & 0xF8) == 0xF0) {
        if (left >= 4 && continuation(bytes[1]) && continuation(bytes[2]) && continuation(bytes[3])) {
            const char32_t cp =
                (b0 & 0x07u) << 18 | (bytes[1] & 0x3Fu) << 12 | (bytes[2] & 0x3Fu) << 6 | (bytes[3] & 0x3Fu);
            if (cp >= 0x10000 && cp <= 0x10FFFF)
                return {cp, 4};
        }
    }
    return {0, 0};
}

// Bytes UTF-8 needs for a scalar value.
[[gnu::always_inline]] inline std::size_t Utf8Size(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Writes the scalar value `cp` at `out`; returns the end of what it wrote.
[[gnu::always_inline]] inline char* WriteUtf8Char(char32_t cp, char* out)
{
    const auto put = [&out](unsigned byte) { *out++ = static_cast<char>(byte); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | cp >> 6);
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | cp >> 12);
        put(0x80 | (cp >> 6 & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | cp >> 18);
        put(0x80 | (cp >> 12 & 0x3F));
        put(0x80 | (cp >> 6 & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
    return out;
}
