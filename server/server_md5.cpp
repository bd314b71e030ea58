// MD5 through OpenSSL 3 with the digest fetched once.
#include "server_md5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace ies {

std::string Md5Hex(std::string_view text) {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr); // lives until exit
    struct Context {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        ~Context() { EVP_MD_CTX_free(ctx); }
    };
    thread_local Context context;
    unsigned char bytes[16];
    unsigned int len = 0;
    if (!md || !context.ctx || EVP_DigestInit_ex2(context.ctx, md, nullptr) != 1 ||
        EVP_DigestUpdate(context.ctx, text.data(), text.size()) != 1 || EVP_DigestFinal_ex(context.ctx, bytes, &len) != 1 || len != 16) {
        // Without a working default provider no request can be checked at all.
        std::fprintf(stderr, "MD5 is not available from OpenSSL\n");
        std::abort();
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (int i = 0; i < 16; ++i) {
        hex[static_cast<size_t>(2 * i)] = kHex[bytes[i] >> 4];
        hex[static_cast<size_t>(2 * i + 1)] = kHex[bytes[i] & 0x0f];
    }
    return hex;
}

} // namespace ies
