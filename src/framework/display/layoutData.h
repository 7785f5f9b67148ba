// One entry of a layout file as handed to the code that builds an object from
// it. A plain value: whoever receives one copies what it keeps.
#pragma once

#include <string>

namespace zobrin {

struct layoutData {
    std::string type;
    std::string name;
    // Centre in design points, after the device offset and horizontal alignment.
    float x = 0;
    float y = 0;
    // Size in HD pixels: twice the design size.
    float w = 0;
    float h = 0;
};

}  // namespace zobrin
