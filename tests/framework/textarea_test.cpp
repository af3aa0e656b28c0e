/*
 * Checks that fw::TextArea returns its text byte for byte while its QPlainTextEdit shows carriage
 * returns as line breaks, and that a very long listing arrives whole.
 */
#include "framework/textarea.h"

#include "testwindow.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class TextAreaShown : public ::testing::Test {
protected:
    QPlainTextEdit& shown() const { return *static_cast<QPlainTextEdit*>(area.widget()); }

    fwtest::TestWindow window;
    // The window is never built or opened here; only the control and its widget are used.
    fw::TextArea& area = window.addControl<fw::TextArea>("TextAreaCodeAusgabe");
};

TEST_F(TextAreaShown, TextReadsBackExactlyWithItsCarriageReturns)
{
    const std::string listing = "Sound-Data\r\r DEFB &H04,&H03\r DEFB &H05,&HFF\r\n";
    area.setText(listing);
    EXPECT_EQ(area.text(), listing);
    // Each lone carriage return, and the final carriage-return and line-feed pair, shows as one
    // line break, yet text() still gives back the original bytes.
    EXPECT_EQ(shown().toPlainText(), QStringLiteral("Sound-Data\n\n DEFB &H04,&H03\n DEFB &H05,&HFF\n"));
}

TEST_F(TextAreaShown, ListingOfFifteenThousandLinesArrivesWhole)
{
    std::string listing;
    const std::string line = " DEFB &H04,&H03,&H05,&H06,&H07,&H08,&H09,&H0A\r";
    while (listing.size() < 600'000)
        listing += line;
    area.setText(listing);
    EXPECT_EQ(area.text(), listing);
    // Lines are 46 characters long, so the loop stops at 13044 lines, 600,024 characters; each
    // line ends in a carriage return, which gives 13045 blocks, counting the empty one after the
    // last line.
    EXPECT_EQ(shown().blockCount(), static_cast<int>(listing.size() / line.size()) + 1);
}

} // namespace
