#include "store/InAppHelper.h"

namespace kestova {

InAppHelper* InAppHelper::GetInstance() {
    static InAppHelper* helper = new InAppHelper();  // lives for the process
    return helper;
}

}  // namespace kestova
