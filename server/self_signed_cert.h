// A self-signed certificate for local play and tests: DIR/cert.pem and DIR/key.pem (mode
// 0600), valid for localhost, 127.0.0.1 and ::1.
#pragma once

#include <string>

namespace ies {

bool MakeSelfSignedCert(const std::string& dir, std::string* error);

} // namespace ies
