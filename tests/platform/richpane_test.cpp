// The rich pane's selection operations and character formats.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <functional>

#include "platform/richpane.h"
#include "qstring_print.h"

namespace {

using plat::CharFormat;
using plat::RichPane;

// Both a CR LF pair and a lone CR become one newline, so the 10-character input reads back as 8
// characters, and position 3 lands just after the first newline, on "c".
TEST(RichPane, TextLineBreaksCountOneCharacter) {
    RichPane p;
    p.SetText("ab\r\ncd\ref");
    EXPECT_EQ(p.Text(), "ab\ncd\nef");
    EXPECT_EQ(p.TextLength(), 8);
    EXPECT_EQ(p.SelStart(), 0);
    p.SetSelStart(3);
    p.SetSelLength(2);
    EXPECT_EQ(p.SelText(), "cd");
    p.SetText("");
    EXPECT_EQ(p.Text(), "");
    EXPECT_EQ(p.TextLength(), 0);
}

TEST(RichPane, SelTextReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    RichPane p;
    p.SetText("abcdef");
    p.SetSelStart(1);
    p.SetSelLength(3);
    // Replacing "bcd" at 1 with "XY" puts the caret at 1 + 2 = 3, with an empty selection.
    p.SetSelText("XY");
    EXPECT_EQ(p.Text(), "aXYef");
    EXPECT_EQ(p.SelStart(), 3);
    EXPECT_EQ(p.SelLength(), 0);
    p.SetSelStart(99);  // clamped to the end
    EXPECT_EQ(p.SelStart(), 5);
    p.SetSelText("-----");
    EXPECT_EQ(p.Text(), "aXYef-----");
    p.SetSelStart(0);
    // A length past the end is clamped to what remains after the start: 10 characters here.
    p.SetSelLength(99);
    EXPECT_EQ(p.SelLength(), 10);
    p.SetSelStart(-4);
    EXPECT_EQ(p.SelStart(), 0);
}

TEST(RichPane, UpToMovesTheCaretToTheNextCharacterOfTheSet) {
    RichPane p;
    p.SetText("ab/cd\\e");
    // In "ab/cd\e" the "/" sits at 2 and the backslash at 5, and the caret moves to the first
    // character of the set at or after itself.
    p.UpTo("/\\");
    EXPECT_EQ(p.SelStart(), 2);
    p.UpTo("/\\");  // stays on a character of the set
    EXPECT_EQ(p.SelStart(), 2);
    p.SetSelStart(3);
    p.UpTo("/\\");
    EXPECT_EQ(p.SelStart(), 5);
    p.SetSelStart(6);
    p.UpTo("/\\");  // none left: the end
    EXPECT_EQ(p.SelStart(), 7);
    p.SetSelStart(0);
    p.UpTo("ab", true, true);  // first character not in the set
    EXPECT_EQ(p.SelStart(), 2);
    p.SetSelStart(5);
    p.UpTo("/", false);  // backward: stops after the "/"
    EXPECT_EQ(p.SelStart(), 3);
}

TEST(RichPane, SpanSelectsUpToTheNextCharacterOfTheSet) {
    RichPane p;
    p.SetText("Suma/:x");
    // With the set turned around, the selection runs from the caret over every character outside
    // "/" and "\", stopping before the "/" at 4.
    p.Span("/\\", true, true);
    EXPECT_EQ(p.SelText(), "Suma");
    p.SetSelStart(5);
    p.Span("/\\", true, true);  // no closing marker: runs to the end
    EXPECT_EQ(p.SelText(), ":x");
    p.SetSelStart(0);
    p.Span("Sum");  // characters in the set
    EXPECT_EQ(p.SelText(), "Sum");
    p.SetSelStart(4);
    // Going backward from 4, "a" at 3 and "m" at 2 are in the set and "u" at 1 is not, so the
    // selection starts at 2 and covers two characters.
    p.Span("am", false);
    EXPECT_EQ(p.SelStart(), 2);
    EXPECT_EQ(p.SelText(), "ma");
}

TEST(RichPane, SelectionFormatsReadBackAsSet) {
    RichPane p;
    // The default font fills in the name and size of every run not given its own, as the expected
    // plain format shows.
    p.SetDefaultFont("Times New Roman", 10);
    p.SetText("abcdef");
    p.SetSelStart(1);
    p.SetSelLength(2);
    p.SetSelBold(true);
    p.SetSelUnderline(true);
    p.SetSelColor(0xFF0000);
    p.SetSelStart(3);
    p.SetSelLength(1);
    p.SetSelItalic(true);
    p.SetSelFontName("Courier New");
    p.SetSelFontSize(7);
    p.SetSelCharOffset(-45);
    p.SetSelStart(4);
    p.SetSelLength(1);
    p.SetSelFontSize(8);
    p.SetSelCharOffset(60);

    // These reads describe the last selection, the "e" at 4, which was given size 8 and offset 60
    // but not bold.
    EXPECT_TRUE(p.SelBold() == false && p.SelCharOffset() == 60 && p.SelFontSize() == 8);
    const CharFormat plain{false, false, false, 0, "Times New Roman", 10, 0};
    CharFormat boldBlue = plain;
    boldBlue.bold = boldBlue.underline = true;
    boldBlue.color = 0xFF0000;
    CharFormat sub = plain;
    sub.italic = true;
    sub.fontName = "Courier New";
    sub.fontSize = 7;
    sub.offsetTwips = -45;
    CharFormat sup = plain;
    sup.fontSize = 8;
    sup.offsetTwips = 60;
    // Runs split wherever the format changes, giving "a", "bc", "d", "e" and "f": five runs for
    // six characters.
    const auto runs = p.Runs();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].format, plain);
    EXPECT_EQ(runs[1].text, "bc");
    EXPECT_EQ(runs[1].format, boldBlue);
    EXPECT_EQ(runs[2].format, sub);
    EXPECT_EQ(runs[3].format, sup);
    EXPECT_EQ(runs[4].text, "f");
    EXPECT_EQ(runs[4].format, plain);

    // Reading over "bc" reports the format both characters share; the font name comes from the
    // default, since it was never set there.
    p.SetSelStart(1);
    p.SetSelLength(2);
    EXPECT_TRUE(p.SelBold());
    EXPECT_TRUE(p.SelUnderline());
    EXPECT_EQ(p.SelColor(), 0xFF0000u);
    EXPECT_EQ(p.SelFontName(), "Times New Roman");
}

TEST(RichPane, SetTextStartsAgainInTheDefaultFont) {
    RichPane p;
    p.SetDefaultFont("Courier New", 9);
    p.SetText("abc");
    p.SelectAllText();
    p.SetSelBold(true);
    p.SetSelColor(0x0000FF);
    // SetText drops the bold and colour given to the old text, and the new text takes only the
    // default font set before.
    p.SetText("xyz");
    EXPECT_EQ(p.FormatAt(1), (CharFormat{false, false, false, 0, "Courier New", 9, 0}));
}

TEST(RichPane, FormatWithoutSelectionAppliesToWhatIsTypedNext) {
    RichPane p;
    p.SetText("ab");
    p.SetSelStart(2);
    // With an empty selection at the end, the format is held for the next insertion, so "cd" at 2
    // and 3 takes it while "b" keeps its own.
    p.SetSelBold(true);
    p.SetSelColor(0x0000FF);
    p.SetSelText("cd");
    EXPECT_TRUE(p.FormatAt(2).bold);
    EXPECT_EQ(p.FormatAt(3).color, 0x0000FFu);
    EXPECT_FALSE(p.FormatAt(1).bold);
}

TEST(RichPane, ReplacedTextTakesTheFormatOfTheSelection) {
    RichPane p;
    p.SetText("x#cruzy");
    p.SetSelStart(1);
    p.SetSelLength(1);
    // After "#" is deleted the caret stays at 1 and the text is "xcruzy", so a length of 4 selects
    // "cruz".
    p.SetSelText("");  // delete the marker
    p.SetSelLength(4);
    p.SetSelColor(0x008000);
    // The one replacing character takes the green of the selection it replaces, while "y" after it
    // keeps colour 0.
    p.SetSelText(QString(QChar(180)));
    EXPECT_EQ(p.Text(), QString("x") + QChar(180) + "y");
    EXPECT_EQ(p.FormatAt(1).color, 0x008000u);
    EXPECT_EQ(p.FormatAt(2).color, 0u);
}

TEST(RichPane, SymbolFontShowsMappedCharacters) {
    RichPane p;
    p.SetText("q = 30");
    p.SetSelLength(1);
    // Setting the Symbol font maps the selected character: "q" reads back as Greek theta, and the
    // selection keeps its length of 1.
    p.SetSelFontName("Symbol");
    EXPECT_EQ(p.Text(), QString(QChar(0x03B8)) + " = 30");
    EXPECT_EQ(p.SelFontName(), "Symbol");
    EXPECT_EQ(p.SelLength(), 1);
    // Text written into a Symbol run is mapped too: 163 is "less or equal".
    p.SetSelText(QString(QChar(163)));
    EXPECT_EQ(p.Text().at(0), QChar(0x2264));
}

TEST(RichPane, RichContentKeepsFormatsWhenMovedBetweenPanes) {
    RichPane hold, calc, log;
    hold.SetText("F = 5\n-----");
    hold.SetSelLength(1);
    hold.SetSelBold(true);
    hold.SetSelStart(4);
    hold.SetSelLength(1);
    hold.SetSelColor(0xFF00FF);
    // The fragment holds the whole text of the pane, not just the one-character selection made
    // last.
    const QTextDocumentFragment content = hold.RichContent();

    calc.SetText("old result");
    // SetRichContent replaces all earlier text and puts the caret at 0.
    calc.SetRichContent(content);
    EXPECT_EQ(calc.Text(), "F = 5\n-----");
    EXPECT_EQ(calc.SelStart(), 0);
    EXPECT_TRUE(calc.FormatAt(0).bold);
    EXPECT_EQ(calc.FormatAt(4).color, 0xFF00FFu);

    log.SetText("first\n");
    log.SetSelStart(log.TextLength());
    // InsertRich puts the fragment at the caret and leaves the caret after it; "F" lands at 6,
    // after "first\n", and is bold as in the source.
    log.InsertRich(content);
    EXPECT_EQ(log.Text(), "first\nF = 5\n-----");
    EXPECT_EQ(log.SelStart(), log.TextLength());
    EXPECT_TRUE(log.FormatAt(6).bold);
    EXPECT_FALSE(log.FormatAt(0).bold);
    log.SetSelStart(0);
    log.InsertRich(content);  // at the start, the caret after the insert
    EXPECT_TRUE(log.Text().startsWith("F = 5\n-----first"));
    // The fragment is 11 characters long ("F = 5", a newline, five dashes), so inserting it at 0
    // leaves the caret at 11.
    EXPECT_EQ(log.SelStart(), 11);

    // An empty fragment empties the pane.
    calc.SetRichContent(QTextDocumentFragment());
    EXPECT_EQ(calc.Text(), "");
}

TEST(RichPane, OneFontSizeForAll) {
    RichPane p;
    p.SetText("abc");
    p.SetSelStart(1);
    p.SetSelLength(1);
    p.SetSelFontSize(20);
    p.SetSelBold(true);
    // SetAllFontSize overrides the size 20 given to "b" but leaves its bold alone.
    p.SetAllFontSize(8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.FormatAt(i).fontSize, 8);
    EXPECT_TRUE(p.FormatAt(1).bold);
}

// A run of the markup conversion's steps: the operations compose.
TEST(RichPane, MarkupStyleWalkThroughAHiddenPane) {
    RichPane p;
    p.SetDefaultFont("Times New Roman", 10);
    p.SetText(QString::fromUtf8("/3Suma/: v!0¬"));
    // The set holds the markup's marker characters; from 0, the "/" that opens the text is already
    // one of them.
    p.UpTo(QString::fromUtf8("\\/#!¡;$¬"));
    ASSERT_EQ(p.SelStart(), 0);
    p.SetSelLength(2);
    p.SetSelText("");  // marker and code character
    // Once "/3" is removed the text is "Suma/: v!0¬", and the turned-around span selects "Suma",
    // up to the closing "/".
    p.Span("/\\", true, true);
    p.SetSelColor(0xFF0000);
    // Moving to the end of the span puts the caret on the closing "/" at 4.
    p.SetSelStart(p.SelStart() + p.SelLength());
    p.SetSelLength(1);
    p.SetSelText("");  // closing marker
    // From 4 the next marker is "!" at 7; once it is gone, the "0" moves to 7 and becomes the
    // character that is shrunk and lowered.
    p.UpTo(QString::fromUtf8("\\/#!¡;$¬"));
    p.SetSelLength(1);
    p.SetSelText("");  // "!"
    p.SetSelLength(1);
    p.SetSelFontName("Times New Roman");
    p.SetSelFontSize(7);
    p.SetSelCharOffset(-45);
    // The last marker, "¬", is at 8; deleting it leaves "Suma: v0".
    p.UpTo(QString::fromUtf8("\\/#!¡;$¬"));
    p.SetSelLength(1);
    p.SetSelText("");
    EXPECT_EQ(p.Text(), "Suma: v0");
    EXPECT_EQ(p.FormatAt(0).color, 0xFF0000u);
    EXPECT_EQ(p.FormatAt(4).color, 0u);
    EXPECT_EQ(p.FormatAt(7).offsetTwips, -45);
    EXPECT_EQ(p.FormatAt(7).fontSize, 7);
    EXPECT_EQ(p.FormatAt(6).offsetTwips, 0);
}

TEST(RichPane, OffsetSetOnAFormatReadsBackLikeOneSetThroughThePane) {
    RichPane through;
    through.SetText("x");
    through.SelectAllText();
    through.SetSelFontSize(7);
    through.SetSelCharOffset(-45);

    QTextCharFormat f;
    f.setFontPointSize(7);
    // SetCharOffset writes the offset onto a bare format, given the font size 7 it must match, so
    // a document built outside a pane reads back as if the offset had been set through one.
    RichPane::SetCharOffset(f, -45, 7);
    QTextDocument doc;
    QTextCursor(&doc).insertText("x", f);
    RichPane built;
    built.SetRichContent(QTextDocumentFragment(&doc));
    EXPECT_EQ(built.FormatAt(0).offsetTwips, -45);
    EXPECT_EQ(built.FormatAt(0), through.FormatAt(0));
    QTextCursor a(through.document()), b(built.document());
    a.setPosition(1);
    b.setPosition(1);
    EXPECT_DOUBLE_EQ(b.charFormat().baselineOffset(), a.charFormat().baselineOffset());
    EXPECT_LT(b.charFormat().baselineOffset(), 0);  // drawn lowered
}

TEST(RichPane, SetFocusFailsWhenHiddenOrDisabled) {
    QWidget host;
    RichPane p("rtbExpr", &host);
    // SetFocus reports whether focus could be taken: a pane in a window never shown, a disabled
    // pane and a hidden pane all give false.
    EXPECT_FALSE(p.SetFocus());  // window not shown
    host.show();
    p.setEnabled(false);
    EXPECT_FALSE(p.SetFocus());
    p.setEnabled(true);
    EXPECT_TRUE(p.SetFocus());
    p.hide();
    EXPECT_FALSE(p.SetFocus());
}

// A paste, by either key or by the pane's own paste (its menu), takes the
// clipboard's plain text alone, in the format of the caret: a clipboard
// emptied, or offering a picture, bytes, nothing at all or only a
// formatted text, pastes nothing, and the pane goes on.
TEST(RichPane, PasteTakesPlainTextOnly) {
    QClipboard* board = QGuiApplication::clipboard();
    ASSERT_NE(board, nullptr);
    // offer turns a filler into a step that builds a fresh QMimeData, fills it and hands it to the
    // clipboard, which takes ownership of it.
    auto offer = [&](const std::function<void(QMimeData&)>& fill) {
        return [&board, fill] {
            auto* data = new QMimeData;
            fill(*data);
            board->setMimeData(data);
        };
    };
    // Each case sets the clipboard and gives what should appear between "a" and "b"; only plain
    // text is pasted, with CR LF read as one newline.
    const struct {
        const char* what;
        std::function<void()> fill;
        QString pasted;
    } cases[] = {
        {"cleared", [&] { board->clear(); }, ""},
        {"a picture", [&] { board->setImage(QImage(4, 4, QImage::Format_RGB32)); }, ""},
        {"bytes", offer([](QMimeData& m) { m.setData("application/octet-stream", QByteArray("\x01\x02", 2)); }), ""},
        {"no format", offer([](QMimeData&) {}), ""},
        {"formatted text alone", offer([](QMimeData& m) { m.setHtml("<b>X^2</b>"); }), ""},
        {"formatted and plain text", offer([](QMimeData& m) {
             m.setHtml("<b><font color=red>X^2</font></b>");
             m.setText("X^2");
         }),
         "X^2"},
        {"plain text over lines", [&] { board->setText("1+\r\nX"); }, "1+\nX"},
    };
    const struct {
        const char* how;
        std::function<void(RichPane&)> paste;
    } ways[] = {
        {"Ctrl+V", [](RichPane& p) { QTest::keyClick(&p, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](RichPane& p) { QTest::keyClick(&p, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"menu", [](RichPane& p) { p.paste(); }},
    };
    // Every case meets every way of pasting, 21 runs in all, each on a new pane with the caret
    // between "a" and "b".
    for (const auto& c : cases)
        for (const auto& w : ways) {
            RichPane p("rtbExpr");
            p.SetText("ab");
            p.SetSelStart(1);
            c.fill();
            w.paste(p);
            EXPECT_EQ(p.Text(), "a" + c.pasted + "b") << c.what << ", " << w.how;
            // The caret ends after the pasted text, at 1 when nothing was pasted.
            EXPECT_EQ(p.SelStart(), 1 + c.pasted.size()) << c.what << ", " << w.how;
            // Every character, pasted or not, must share the format at 0, so no bold or colour
            // from the HTML gets in.
            for (int k = 0; k < p.TextLength(); ++k) {
                EXPECT_EQ(p.FormatAt(k), p.FormatAt(0)) << c.what << ", " << w.how << " at " << k;
            }
        }
    // Clearing the clipboard keeps the last case's text from reaching other tests.
    board->clear();
}

}  // namespace
