#include "account/KSSocialLoginAdapter.h"

namespace kestova {

KSSocialLoginAdapter* KSSocialLoginAdapter::GetInstance() {
    static KSSocialLoginAdapter* adapter = new KSSocialLoginAdapter();  // lives for the process
    return adapter;
}

}  // namespace kestova
