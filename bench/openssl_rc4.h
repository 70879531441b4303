// OpenSSL's RC4 in the two forms the benchmarks compare against: the
// low-level RC4_KEY calls (hand-written assembly on x86-64) and the EVP
// interface, which in OpenSSL 3 finds RC4 only in the "legacy" provider.
#pragma once

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rc4.h>

#include <cstdint>
#include <memory>

// Keeps the "legacy" and "default" providers loaded while it lives.
class OpenSslProviders {
public:
    OpenSslProviders();

private:
    struct Unload {
        void operator()(OSSL_PROVIDER* provider) const { OSSL_PROVIDER_unload(provider); }
    };
    std::unique_ptr<OSSL_PROVIDER, Unload> legacy_;
    std::unique_ptr<OSSL_PROVIDER, Unload> default_;
};

// An EVP_rc4 context keyed once; successive Process calls continue one
// keystream, like Rc4Process on one state. Needs OpenSslProviders alive.
class EvpRc4 {
public:
    EvpRc4(const std::uint8_t* key, std::int32_t length);
    void Process(std::uint8_t* data, std::int32_t length);

private:
    struct Free {
        void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, Free> context_;
};
