// MD5 fed incrementally (asset checksums, integrity hashes of server data and
// requests). The state owns its digest context and frees it when destroyed;
// a state may be initialised again to start a new digest.
#pragma once

#include <openssl/evp.h>

#include <memory>

namespace zobrin {

typedef unsigned char ZBRmd5_byte_t;

struct ZBRmd5_state_t {
    struct ContextDeleter {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context;
    // False until ZBRmd5_init ran, and again after ZBRmd5_finish.
    bool started = false;
};

// Starts a new digest, dropping whatever the state had been fed.
void ZBRmd5_init(ZBRmd5_state_t* state);
// Feeds bytes; a length of 0 or less does nothing.
void ZBRmd5_append(ZBRmd5_state_t* state, const ZBRmd5_byte_t* data, int length);
// Writes the 16 digest bytes. A state that was never started digests empty input.
void ZBRmd5_finish(ZBRmd5_state_t* state, ZBRmd5_byte_t digest[16]);

}  // namespace zobrin
