/*
 * Hashes text with OpenSSL's one-shot digest call and spells the raw digest bytes out as
 * hexadecimal.
 */
#include "engine/io/sha256.h"

#include "engine/core/log.h"

#include <openssl/evp.h>

namespace vt {

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        Log::Error("SHA-256 failed in the crypto library");
        return {};
    }

    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so the byte 0xa7 becomes "a7".
        hex[2 * i] = hexDigits[digest[i] >> 4];
        hex[2 * i + 1] = hexDigits[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace vt
