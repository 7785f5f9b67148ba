/*
 * Wraps OpenSSL's MD5 in init, append and finish calls, where append and finish start an unstarted
 * state themselves.
 */
#include "framework/core/ZBRmd5.h"

#include <cstring>

namespace zobrin {

void ZBRmd5_init(ZBRmd5_state_t* state) {
    if (!state) return;
    // The context is allocated once and reused by later digests.
    if (!state->context) state->context.reset(EVP_MD_CTX_new());
    state->started = state->context && EVP_DigestInit_ex(state->context.get(), EVP_md5(), nullptr) == 1;
}

void ZBRmd5_append(ZBRmd5_state_t* state, const ZBRmd5_byte_t* data, int length) {
    if (!state || !data || length <= 0) return;
    if (!state->started) ZBRmd5_init(state);
    if (!state->started) return;
    EVP_DigestUpdate(state->context.get(), data, static_cast<size_t>(length));
}

void ZBRmd5_finish(ZBRmd5_state_t* state, ZBRmd5_byte_t digest[16]) {
    if (!digest) return;
    // Zeroed first, so a digest that cannot be started yields sixteen zero bytes, not leftovers.
    std::memset(digest, 0, 16);
    if (!state) return;
    if (!state->started) ZBRmd5_init(state);
    if (!state->started) return;
    unsigned int written = 0;
    EVP_DigestFinal_ex(state->context.get(), digest, &written);
    state->started = false;
}

}  // namespace zobrin
