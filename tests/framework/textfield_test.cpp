/*
 * Tests the onKeyDown hook of fw::TextField in an open window. The handler runs before the key
 * reaches the QLineEdit, sees the text as it was, and keeps the key out of the field when it
 * returns true. A table sends raw Qt key events and checks the single string the handler receives
 * for each key, or that no call is made at all. Further tests show that an exception from the
 * handler is reported through the dialog recorder while the key is still typed, and that setText
 * calls no handler.
 */
#include "framework/textfield.h"

#include "framework/testing.h"
#include "testwindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class TextFieldKeys : public ::testing::Test {
protected:
    TextFieldKeys()
    {
        window.build();
        window.open();
    }

    fwtest::TestWindow window;
    // Member initialisers run before the constructor body, so the field is added before build()
    // and open() are called.
    fw::TextField& field = window.addControl<fw::TextField>("TextFieldAudioAdresse");
};

TEST_F(TextFieldKeys, HandlerSeesTheKeyBeforeTheFieldTakesIt)
{
    std::vector<std::string> seen;
    field.onKeyDown([&](fw::TextField& self, const std::string& key) {
        seen.push_back(self.text() + "|" + key);
        return false;
    });
    fw::testing::pressKey(field, Qt::Key_8, "8");
    fw::testing::pressKey(field, Qt::Key_0, "0");
    // Each call sees the text before its key goes in: empty for the first key, then 8.
    EXPECT_EQ(seen, (std::vector<std::string>{"|8", "8|0"}));
    EXPECT_EQ(field.text(), "80");
}

TEST_F(TextFieldKeys, KeyConsumedByTheHandlerNeverReachesTheField)
{
    // Returning true swallows only x; y still reaches the field.
    field.onKeyDown([](fw::TextField&, const std::string& key) { return key == "x"; });
    fw::testing::pressKey(field, Qt::Key_X, "x");
    fw::testing::pressKey(field, Qt::Key_Y, "y");
    EXPECT_EQ(field.text(), "y");
}

struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* expected;  // nullptr: no event
};

TEST_F(TextFieldKeys, EachKeyComesAsOneCharacter)
{
    // Named keys each arrive as one character chosen by the layer; the arrow keys carry no Qt text
    // yet still get one, while Ctrl+C and a lone Shift press give nothing.
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", "\r"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "\x03"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "\x08"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "\t"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "\x1b"},
        {Qt::Key_Left, Qt::NoModifier, "", "\x1c"},
        {Qt::Key_Right, Qt::NoModifier, "", "\x1d"},
        {Qt::Key_Up, Qt::NoModifier, "", "\x1e"},
        {Qt::Key_Down, Qt::NoModifier, "", "\x1f"},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", "\x7f"},
        {Qt::Key_A, Qt::ShiftModifier, "A", "A"},
        {Qt::Key_Adiaeresis, Qt::NoModifier, "\xc3\xa4", "\xc3\xa4"},  // UTF-8
        {Qt::Key_C, Qt::ControlModifier, "\x03", nullptr},             // not an Enter
        {Qt::Key_Shift, Qt::ShiftModifier, "", nullptr},
    };
    for (const KeyCase& keyCase : cases) {
        std::vector<std::string> seen;
        // Each case installs a handler around its own seen list, and it returns true, so no key in
        // the table changes the field's text.
        field.onKeyDown([&](fw::TextField&, const std::string& key) {
            seen.push_back(key);
            return true;
        });
        // Sent straight to the widget instead of through pressKey, so each key's modifiers and
        // text are exactly those in the table.
        QKeyEvent press(QEvent::KeyPress, keyCase.key, keyCase.modifiers, QString::fromUtf8(keyCase.text));
        QApplication::sendEvent(field.widget(), &press);
        const std::vector<std::string> expected =
            keyCase.expected ? std::vector<std::string>{keyCase.expected} : std::vector<std::string>{};
        // On failure the key code is printed in hex to identify the case.
        EXPECT_EQ(seen, expected) << "key " << std::hex << keyCase.key;
    }
}

TEST_F(TextFieldKeys, FailingHandlerIsReportedAndTheKeyStillTyped)
{
    fw::testing::DialogRecorder recorder;
    field.onKeyDown([](fw::TextField&, const std::string&) -> bool { throw std::runtime_error("key failed"); });
    fw::testing::pressKey(field, Qt::Key_7, "7");
    // A handler that throws counts as not consuming the key, so 7 is still typed.
    EXPECT_EQ(field.text(), "7");
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{"key failed"}));
}

TEST_F(TextFieldKeys, TextSetFromCodeRaisesNothing)
{
    int calls = 0;
    field.onKeyDown([&](fw::TextField&, const std::string&) {
        ++calls;
        return false;
    });
    field.setText("C0C5");
    EXPECT_EQ(field.text(), "C0C5");
    // Setting text from code calls no key handler.
    EXPECT_EQ(calls, 0);
}

} // namespace
