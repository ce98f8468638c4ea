/*
 * Checks the conversion between twips, of which 1440 make an inch, and pixels, and between colour
 * numbers and QColor.
 */
#include "platform/Twips.h"

#include <gtest/gtest.h>

using namespace velumo;

TEST(Twips, ConvertsAtTheScreensResolution)
{
    struct Case
    {
        int twips;
        qreal dpi;
        int pixels;
    };
    // Pixels are twips * dpi / 1440. At 96 dpi a pixel is 15 twips, so 3600 gives 240, while 22
    // (1.47) gives 1 and 7 (0.47) gives 0.
    const Case cases[] = {
            {15, 96, 1}, {3600, 96, 240}, {3195, 96, 213}, {1440, 120, 120},
            {22, 96, 1}, {7, 96, 0},      {-150, 96, -10}, {1440, 144, 144},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Twips::toPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_EQ(Twips::fromPixels(240), 3600);
    EXPECT_EQ(Twips::fromPixels(120, 120), 1440);
    EXPECT_EQ(Twips::toPixels(QRect(240, 240, 1935, 2775)), QRect(16, 16, 129, 185));
    EXPECT_EQ(Twips::fromPixels(QSize(385, 277)), QSize(5775, 4155));
}

TEST(Twips, ReadsColourNumbersWithRedInTheLowByte)
{
    EXPECT_EQ(Twips::colourFromBgr(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(Twips::colourFromBgr(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(Twips::colourFromBgr(0x00008000), QColor(0, 128, 0));
    // Red 12 lands in the lowest byte and blue 56 in the third, giving 563412.
    EXPECT_EQ(Twips::bgrFromColour(QColor(0x12, 0x34, 0x56)), 0x00563412u);
    EXPECT_EQ(Twips::bgrFromColour(Twips::colourFromBgr(0x00808080)), 0x00808080u);
    // A system colour number holds no red, green or blue values, so converting it gives an invalid
    // QColor.
    EXPECT_TRUE(Twips::isSystemColour(0x8000000F));
    EXPECT_FALSE(Twips::colourFromBgr(0x8000000F).isValid());
}
