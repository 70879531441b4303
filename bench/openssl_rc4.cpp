#include "bench/openssl_rc4.h"

#include "platform/text/exception.h"

OpenSslProviders::OpenSslProviders()
    : legacy_(OSSL_PROVIDER_load(nullptr, "legacy")), default_(OSSL_PROVIDER_load(nullptr, "default"))
{
    if (!legacy_)
        throw Exception("OpenSSL's legacy provider (home of RC4) did not load");
    if (!default_)
        throw Exception("OpenSSL's default provider did not load");
}

EvpRc4::EvpRc4(const std::uint8_t* key, std::int32_t length) : context_(EVP_CIPHER_CTX_new())
{
    // EVP_rc4 defaults to 16-byte keys; the length has to be set before the key.
    if (!context_ || EVP_EncryptInit_ex(context_.get(), EVP_rc4(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_key_length(context_.get(), length) != 1 ||
        EVP_EncryptInit_ex(context_.get(), nullptr, nullptr, key, nullptr) != 1)
        throw Exception("EVP_rc4 could not be set up (is the legacy provider loaded?)");
}

void EvpRc4::Process(std::uint8_t* data, std::int32_t length)
{
    int written = 0;
    if (EVP_EncryptUpdate(context_.get(), data, &written, data, length) != 1 || written != length)
        throw Exception("EVP_EncryptUpdate with RC4 failed");
}
