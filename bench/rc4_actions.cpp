#include "bench/rc4_actions.h"

#include "bench/openssl_rc4.h"
#include "cipher/hex.h"
#include "cipher/rc4.h"

#include <algorithm>

namespace {

void CopyText(const std::uint8_t* text, std::int32_t length, std::vector<std::uint8_t>& work)
{
    work.resize(static_cast<std::size_t>(length));
    std::copy(text, text + length, work.begin());
}

} // namespace

std::string CipherletRc4Action(const std::uint8_t* key, std::int32_t keyLength, const std::uint8_t* text,
                               std::int32_t length, std::vector<std::uint8_t>& work)
{
    CopyText(text, length, work);
    Rc4State state;
    Rc4Init(state, key, keyLength);
    Rc4Process(state, work.data(), length);
    return BinToHexStr(work.data(), length);
}

std::string OpenSslRc4Action(const std::uint8_t* key, std::int32_t keyLength, const std::uint8_t* text,
                             std::int32_t length, std::vector<std::uint8_t>& work)
{
    CopyText(text, length, work);
    RC4_KEY state;
    RC4_set_key(&state, keyLength, key);
    RC4(&state, static_cast<std::size_t>(length), work.data(), work.data());
    return BinToHexStr(work.data(), length);
}
