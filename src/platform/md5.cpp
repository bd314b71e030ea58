// MD5 through OpenSSL 3. EVP_md5() looks the algorithm up on every use, which doubles the
// cost of a short digest, so the algorithm is fetched once and each thread keeps one context.
#include "platform/md5.h"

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

// The digest of text, 16 bytes. OpenSSL failing here means the library itself is broken
// (no default provider); there is no sensible value to return, so stop loudly.
void Digest(std::string_view text, unsigned char out[16]) {
    thread_local Md5Context context;
    const EVP_MD* md = FetchedMd5();
    unsigned int len = 0;
    if (!md || !context.ctx || EVP_DigestInit_ex2(context.ctx, md, nullptr) != 1 ||
        EVP_DigestUpdate(context.ctx, text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.ctx, out, &len) != 1 || len != 16) {
        std::fprintf(stderr, "MD5 is not available from OpenSSL (is the default provider missing?)\n");
        std::abort();
    }
}

} // namespace

void Md5Hex(std::string_view text, char out[32]) {
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned char bytes[16];
    Digest(text, bytes);
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[bytes[i] >> 4];
        out[2 * i + 1] = kHex[bytes[i] & 0x0f];
    }
}

std::string Md5Hex(std::string_view text) {
    std::string hex(32, '0');
    Md5Hex(text, hex.data());
    return hex;
}

} // namespace ie
