// MD5 through OpenSSL 3. EVP_md5() looks the algorithm up on every use, which doubles the
// cost of a short digest, so the algorithm is fetched once and each thread keeps one context.
#include "protocol/md5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace ie {
namespace {

const EVP_MD* FetchedMd5() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr); // freed at exit by OpenSSL
    return md;
}

struct Md5Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Md5Context() { EVP_MD_CTX_free(ctx); }
};

// OpenSSL failing here means the library itself is broken (no default provider); there is
// no sensible digest to return, so stop loudly.
[[noreturn]] void Unavailable() {
    std::fprintf(stderr, "MD5 is not available from OpenSSL (is the default provider missing?)\n");
    std::abort();
}

void ToHex(const unsigned char bytes[16], char out[kMd5HexLength]) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[bytes[i] >> 4];
        out[2 * i + 1] = kHex[bytes[i] & 0x0f];
    }
}

template <typename Parts>
void Digest(const Parts& parts, char out[kMd5HexLength]) {
    thread_local Md5Context context;
    const EVP_MD* md = FetchedMd5();
    if (!md || !context.ctx || EVP_DigestInit_ex2(context.ctx, md, nullptr) != 1) Unavailable();
    for (std::string_view part : parts)
        if (EVP_DigestUpdate(context.ctx, part.data(), part.size()) != 1) Unavailable();
    unsigned char bytes[16];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(context.ctx, bytes, &len) != 1 || len != 16) Unavailable();
    ToHex(bytes, out);
}

} // namespace

void Md5Hex(std::string_view text, char out[kMd5HexLength]) { Digest(std::initializer_list<std::string_view>{text}, out); }

std::string Md5Hex(std::string_view text) {
    std::string hex(kMd5HexLength, '0');
    Md5Hex(text, hex.data());
    return hex;
}

void Md5HexOfParts(std::initializer_list<std::string_view> parts, char out[kMd5HexLength]) { Digest(parts, out); }

} // namespace ie
