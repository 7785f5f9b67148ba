// The product's application class: the object the engine creates when its
// renderer is first set up. It only builds the product delegate and hands it
// to the framework's application class. InitGameApplication is the engine's
// application init (engine::setApplicationInit): it creates the one object,
// which the engine owns for the life of the process.
#pragma once

#include "framework/app/ZBRApplication.h"

namespace lvb {

class GameApplication : private zobrin::ZBRApplication {
public:
    GameApplication();
};

// Creates the GameApplication unless an application object exists.
void InitGameApplication();

}  // namespace lvb
