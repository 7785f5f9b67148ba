// Desktop host: runs the library's frame loop headless at 60 frames per
// second of simulated time and prints what happened.
#include "engine/Director.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    long frames = argc > 1 ? atol(argv[1]) : 120;
    engine::Director& director = engine::Director::getInstance();
    director.setAnimationInterval(1.0 / 60.0);
    for (long i = 0; i < frames; ++i) director.drawFrame();
    printf("frames run: %lu\n", director.totalFrames());
    return 0;
}
