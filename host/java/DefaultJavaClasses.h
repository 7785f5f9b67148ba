// The Java classes the stand-in has from the start: the file saver over the
// documents folder, the utilities class's network answer, and the attribution
// and marketing-automation managers, which only record their calls, and the
// social-login manager, signed out until a test answers. Internal to the
// stand-in; tests reach them through java/JavaSideControl.h.
#pragma once

#include "java/JavaSideControl.h"

#include <string>
#include <vector>

namespace jni {

struct DefaultMethod {
    std::string className;
    std::string methodName;
    std::string signature;
    hosttest::StaticMethod method;
};

std::vector<DefaultMethod> defaultJavaMethods();

}  // namespace jni
