#include "forms/rc4main/cipher_actions.h"

#include "cipher/hex.h"
#include "cipher/rc4.h"
#include "platform/text/exception.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rc4main {

namespace {

// The one store of the bytes an action transforms.
using MessageBuffer = std::array<std::uint8_t, kMessageBufferSize>;

// Copies all of `data`, zero bytes included, to the start of the buffer.
// Data that does not fit is refused rather than cut, so a long plaintext
// never yields a ciphertext of only part of it.
std::int32_t CopyIntoBuffer(MessageBuffer& buffer, const AnsiString& data)
{
    if (data.size() > buffer.size())
        throw Exception("the text is longer than the 512-byte message buffer");
    std::copy(data.begin(), data.end(), buffer.begin());
    return static_cast<std::int32_t>(data.size());
}

const std::uint8_t* Bytes(const AnsiString& text)
{
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

// Keys a fresh state with `key` and transforms `data` in a zeroed buffer;
// returns the number of bytes transformed.
std::int32_t Transform(MessageBuffer& buffer, const AnsiString& data, const AnsiString& key)
{
    buffer.fill(0);
    Rc4State state{};
    Rc4Init(state, Bytes(key), static_cast<std::int32_t>(key.size()));
    const std::int32_t n = CopyIntoBuffer(buffer, data);
    Rc4Process(state, buffer.data(), n);
    return n;
}

}  // namespace

AnsiString EncryptToHex(const AnsiString& plaintext, const AnsiString& key)
{
    MessageBuffer buffer;
    const std::int32_t n = Transform(buffer, plaintext, key);
    return BinToHexStr(buffer.data(), n);
}

AnsiString DecryptBytes(const AnsiString& ciphertext, const AnsiString& key)
{
    MessageBuffer buffer;
    const std::int32_t n = Transform(buffer, ciphertext, key);
    return AnsiString(buffer.begin(), buffer.begin() + n);
}

AnsiString TextBeforeFirstZero(const AnsiString& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

AnsiString DecryptToText(const AnsiString& ciphertext, const AnsiString& key)
{
    return TextBeforeFirstZero(DecryptBytes(ciphertext, key));
}

AnsiString DecryptHexField(const AnsiString& hexField, const AnsiString& key)
{
    return DecryptBytes(HexStrToBin(hexField), key);
}

}  // namespace rc4main
