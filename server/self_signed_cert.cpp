// Self-signed certificate through the OpenSSL API (an EC P-256 key: quick handshakes).
#include "self_signed_cert.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace ies {
namespace {

// Creates a P-256 key and a certificate signed with it, then stores both as PEM files in the given
// directory. MakeSelfSignedCert drives the work: it fills in the certificate, adds extensions
// through AddExtension, signs, encodes into memory BIOs and hands the text to WriteFile. The
// OpenSSL objects it creates sit in Owned pointers, whose deleter Free picks the release call by
// pointer type, so an early return still frees them. A failure gives false and a message in
// *error.
struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
};
template <class T> using Owned = std::unique_ptr<T, Free>;

// Takes the oldest entry off this thread's OpenSSL error queue; an empty queue gives 0, reported
// as "unknown error".
std::string OpenSslError(const char* what) {
    char buf[256];
    const unsigned long e = ERR_get_error();
    ERR_error_string_n(e, buf, sizeof buf);
    return std::string(what) + ": " + (e ? buf : "unknown error");
}

bool AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
    // X509_add_ext stores a copy, so ext stays owned here and is freed on return; -1 appends it.
    Owned<X509_EXTENSION> ext(X509V3_EXT_conf_nid(nullptr, ctx, nid, value));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

// Writes text to path through a temporary file and a rename, with the given mode.
bool WriteFile(const std::string& path, const std::string& text, mode_t mode, std::string* error) {
    const std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL fails if the name exists, which is why a leftover temporary file is unlinked first.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // The umask can take bits from the mode given to open: 0644 under umask 077 becomes 0600, and
    // fchmod restores 0644.
    bool ok = ::fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    // The call stands before "&& ok" so that it runs even after a failed write. Syncing before the
    // rename keeps a crash from leaving path with unwritten data.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // data points into the BIO's own buffer, so the text is copied out while bio is alive.
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

} // namespace

bool MakeSelfSignedCert(const std::string& dir, std::string* error) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        *error = "cannot create " + dir + ": " + std::strerror(errno);
        return false;
    }
    Owned<EVP_PKEY> key(EVP_EC_gen("P-256"));
    if (!key) { *error = OpenSslError("cannot make a key"); return false; }

    Owned<X509> cert(X509_new());
    if (!cert) { *error = OpenSslError("cannot make a certificate"); return false; }
    X509_set_version(cert.get(), 2); // v3
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) { *error = OpenSslError("no random serial"); return false; }
    serial[0] &= 0x7F; // positive
    Owned<BIGNUM> bn(BN_bin2bn(serial, sizeof serial, nullptr));
    if (!bn || !BN_to_ASN1_INTEGER(bn.get(), X509_get_serialNumber(cert.get()))) { *error = OpenSslError("bad serial"); return false; }
    // Starting an hour back accepts peers whose clock runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 825L * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Inbox Empire local server"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // name points into the certificate and is not freed here. Issuer equals subject, so both
    // entries must be in place before this copy.
    X509_set_issuer_name(cert.get(), name);

    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate. The "hash" key identifier is computed from its
    // public key, so X509_set_pubkey has to run earlier.
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // It is its own trust anchor (the game's CA file), so it may sign: CA:TRUE.
    if (!AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth") ||
        !AddExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash") ||
        !AddExtension(cert.get(), &ctx, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1")) {
        *error = OpenSslError("cannot add certificate extensions");
        return false;
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) { *error = OpenSslError("cannot sign the certificate"); return false; }

    Owned<BIO> certBio(BIO_new(BIO_s_mem())), keyBio(BIO_new(BIO_s_mem()));
    if (!certBio || !keyBio || PEM_write_bio_X509(certBio.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        *error = OpenSslError("cannot encode the certificate");
        return false;
    }
    return WriteFile(dir + "/key.pem", BioText(keyBio.get()), 0600, error) &&
           WriteFile(dir + "/cert.pem", BioText(certBio.get()), 0644, error);
}

} // namespace ies
