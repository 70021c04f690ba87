// ui/PictureFit.cpp: the drawn size of a picture at the display's scale.
#include "ui/PictureFit.h"

#include <cmath>

namespace ui {

namespace {

// As the hosts turn a box's twips into pixels, so that a box made to a picture's size gets it exactly.
int Scaled(int pixelsAt96, int dpi) {
    constexpr int kTwipsPerPixelAt96 = 15;
    return static_cast<int>(std::lround(pixelsAt96 * kTwipsPerPixelAt96 * static_cast<double>(dpi) / 1440.0));
}

} // namespace

PixelSize PictureDrawSize(PixelSize picture, PixelSize box, bool stretch, int dpi) {
    if (stretch)
        return box;
    return {Scaled(picture.width, dpi), Scaled(picture.height, dpi)};
}

} // namespace ui
