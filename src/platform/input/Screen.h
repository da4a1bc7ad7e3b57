#pragma once
// The size of the screen (the window's drawable area or the canvas) in pixels. Headless the screen is
// the game's portrait reference size, 1080 x 1920.

namespace platform {

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace platform
