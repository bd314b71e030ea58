// MD5 of the request hash, as 32 lower-case hex digits. One fetched digest for the process
// and one context per thread (OpenSSL 3 looks EVP_md5() up on every use otherwise).
#pragma once

#include <string>
#include <string_view>

namespace ies {

std::string Md5Hex(std::string_view text);

} // namespace ies
