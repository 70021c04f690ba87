// ui/PictureFit.h: how large a picture is drawn in its box at the display's scale. Pictures are made
// for 96 dots per inch; at other scales they are drawn larger or smaller, never left at their pixel size.
#pragma once

namespace ui {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

/// The size, in pixels, of `picture` (a picture of that many pixels made for 96 dots per inch) drawn at
/// the box's top left corner at `dpi`: the box's own size when stretched, else the picture's size at that
/// scale, rounded as twips are (what lies beyond the box is cut off).
PixelSize PictureDrawSize(PixelSize picture, PixelSize box, bool stretch, int dpi);

} // namespace ui
