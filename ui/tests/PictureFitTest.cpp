// Tests of the size pictures are drawn at: made for 96 dots per inch, scaled to the display.
#include "ui/PictureFit.h"

#include <gtest/gtest.h>

namespace ui::test {
namespace {

// Unless stretched, the picture scales by dpi/96, whatever its box. For 200x147 at 144 dpi,
// 147*1.5 = 220.5 rounds to 221. A stretched picture takes its box's size.
TEST(PictureFitTest, PicturesFollowTheDisplayScaleOrTheirBox) {
    const struct {
        const char* what;
        PixelSize picture, box;
        bool stretch;
        int dpi;
        PixelSize drawn;
    } cases[] = {
        {"own size at 100 %", {200, 147}, {200, 147}, false, 96, {200, 147}},
        {"150 %: the start page's picture fills its box", {200, 147}, {300, 221}, false, 144, {300, 221}},
        {"150 %: the splash background", {588, 299}, {882, 449}, false, 144, {882, 449}},
        {"125 %", {16, 16}, {20, 20}, false, 120, {20, 20}},
        {"200 %", {32, 32}, {64, 64}, false, 192, {64, 64}},
        {"a smaller box cuts it off", {200, 147}, {100, 100}, false, 144, {300, 221}},
        {"stretched: the box whatever the scale", {83, 151}, {248, 452}, true, 144, {248, 452}},
        {"stretched at 100 %", {1, 256}, {640, 480}, true, 96, {640, 480}},
    };
    for (const auto& c : cases) {
        // The trace names the failing case in each failure message.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureDrawSize(c.picture, c.box, c.stretch, c.dpi), c.drawn);
    }
}

} // namespace
} // namespace ui::test
