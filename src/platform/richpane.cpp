#include "platform/richpane.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "platform/common.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "platform/symbolfont.h"

namespace plat {

namespace {

// The vertical offset in twips, kept beside the rendering offset so that it
// reads back exactly.
constexpr int kOffsetTwipsProperty = QTextFormat::UserProperty + 1;
// The face name as set, kept beside the families Qt draws in (they differ
// for "Symbol").
constexpr int kFaceNameProperty = QTextFormat::UserProperty + 2;

// toRawText and selectedText mark breaks with U+2029 (paragraph) or U+2028 (line). Mapping both to
// "\n" keeps one character per break, so string indices match document positions.
QString FromDocText(QString s) {
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

// "\r\n" must be replaced before the lone '\r'. Otherwise each CRLF would become two breaks and
// every later position would shift by one.
QString ToDocText(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Rendering offset: Qt takes it as a percentage of the line height of the
// character's font.
double OffsetPercent(int twips, double pointSize) {
    // A non-positive size falls back to 10 points, which keeps the divisor above zero.
    if (pointSize <= 0) pointSize = 10;
    // Twips become points (÷20), then a percentage of an assumed line height of 1.15 × size.
    // Example: 60 twips at 12 pt gives 3 / 13.8 × 100 ≈ 21.7 %.
    return (twips / 20.0) / (pointSize * 1.15) * 100.0;
}

// The face a format was given; empty when it names none.
QString FaceName(const QTextCharFormat& f) {
    const QString name = f.stringProperty(kFaceNameProperty);
    if (!name.isEmpty()) return name;
    // With no stored name, the first family Qt holds is used; a format with no family at all gives
    // an empty name.
    const QStringList fams = f.fontFamilies().toStringList();
    return fams.isEmpty() ? QString() : fams.front();
}

bool IsSymbolFamily(const QTextCharFormat& f) { return IsSymbolFace(FaceName(f)); }

}  // namespace

RichPane::RichPane(const QString& name, QWidget* parent) : QTextEdit(parent) {
    setObjectName(name);
    setAcceptRichText(false);  // pasted text comes in as plain text
    // With undo off, no undo history is kept, and edits made through the cursor cannot be undone
    // by the user.
    setUndoRedoEnabled(false);
    setOverwriteMode(false);
}

QString RichPane::Text() const { return FromDocText(document()->toRawText()); }

void RichPane::SetText(const QString& text) {
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    // Both the char format and the block char format are reset before inserting. Without this, the
    // new text would take the format of the old first character instead of the default font.
    c.setCharFormat(QTextCharFormat());
    c.setBlockCharFormat(QTextCharFormat());
    c.insertText(ToDocText(text), QTextCharFormat());
    c.setPosition(0);
    setTextCursor(c);
}

// characterCount includes the document's closing paragraph separator, so one is taken off. An
// empty pane gives 0.
int RichPane::TextLength() const { return std::max(0, document()->characterCount() - 1); }

void RichPane::SetDefaultFont(const QString& family, double pointSize) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(false);
    f.setItalic(false);
    document()->setDefaultFont(f);
}

QString RichPane::DefaultFontName() const { return document()->defaultFont().family(); }

double RichPane::DefaultFontSize() const { return document()->defaultFont().pointSizeF(); }

int RichPane::SelStart() const { return textCursor().selectionStart(); }

void RichPane::SetSelStart(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(pos, 0, TextLength()));
    setTextCursor(c);
}

int RichPane::SelLength() const {
    QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichPane::SetSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    // The anchor sits at the selection start. A negative length counts as 0, and the end is
    // clamped. Example: text length 5, start 3, length 10 gives end 5 and SelLength 2.
    c.setPosition(std::clamp(start + std::max(0, length), 0, TextLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichPane::SelText() const { return FromDocText(textCursor().selectedText()); }

void RichPane::SetSelText(const QString& text) {
    QTextCursor c = textCursor();
    const QTextCharFormat f = SelFormat();
    // The text takes the format of the first selected character (or the insertion format). Under a
    // Symbol face it is mapped before insertion; insertText replaces the selection and leaves the
    // caret after the new text.
    c.insertText(IsSymbolFamily(f) ? SymbolToUnicode(ToDocText(text)) : ToDocText(text), f);
    setTextCursor(c);
}

void RichPane::SelectAllText() {
    QTextCursor c = textCursor();
    c.select(QTextCursor::Document);
    setTextCursor(c);
}

namespace {

bool InSet(QChar ch, const QString& chars) {
    // Both break separators count as '\n', so a `chars` containing "\n" matches line breaks.
    if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) ch = QLatin1Char('\n');
    return chars.contains(ch);
}

// First position from `from` (forward: characters from, from+1, ...;
// backward: characters from-1, from-2, ...) whose character's membership
// in `chars` is `wanted`; the end (or 0) when none.
int Scan(const QTextDocument* doc, int from, const QString& chars, bool forward, bool wanted) {
    // len excludes the closing separator, so a forward scan stops at the last caret position.
    const int len = doc->characterCount() - 1;
    if (forward) {
        for (int p = from; p < len; ++p)
            if (InSet(doc->characterAt(p), chars) == wanted) return p;
        return len;
    }
    // Going backward, the character before p is tested, so the result is a caret position just
    // after the match. Example: in "ab cd", scanning from 5 for " " checks 'd', then 'c', then ' '
    // at index 2, and returns 3.
    for (int p = from; p > 0; --p)
        if (InSet(doc->characterAt(p - 1), chars) == wanted) return p;
    return 0;
}

}  // namespace

void RichPane::UpTo(const QString& chars, bool forward, bool negate) {
    QTextCursor c = textCursor();
    // Forward scans start at the selection end and backward scans at its start. setPosition
    // without KeepAnchor then collapses the selection at the found position.
    const int from = forward ? c.selectionEnd() : c.selectionStart();
    c.setPosition(Scan(document(), from, chars, forward, !negate));
    setTextCursor(c);
}

void RichPane::Span(const QString& chars, bool forward, bool negate) {
    QTextCursor c = textCursor();
    const int from = forward ? c.selectionStart() : c.selectionEnd();
    // The span stops at the first character that does not belong to it.
    const int to = Scan(document(), from, chars, forward, negate);
    // The anchor stays at `from`. A backward span therefore has its anchor after its position, and
    // SelStart still reports the lower end.
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QTextCharFormat RichPane::SelFormat() const {
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        QTextCursor first(document());
        // charFormat reads the character before the cursor, so start + 1 yields the first selected
        // character. With no selection, the caret's format is the one before the caret, which is
        // also the insertion format.
        first.setPosition(c.selectionStart() + 1);
        return first.charFormat();
    }
    return c.charFormat();
}

void RichPane::MergeSel(const QTextCharFormat& f) {
    QTextCursor c = textCursor();
    // Only the properties set in f are merged; every other property keeps its per-character value.
    // The cursor is then handed back to the pane.
    c.mergeCharFormat(f);
    setTextCursor(c);
}

// A weight counts as bold only at QFont::Bold or heavier, so DemiBold reads false.
bool RichPane::SelBold() const { return SelFormat().fontWeight() >= QFont::Bold; }

void RichPane::SetSelBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeSel(f);
}

bool RichPane::SelItalic() const { return SelFormat().fontItalic(); }

void RichPane::SetSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    MergeSel(f);
}

bool RichPane::SelUnderline() const { return SelFormat().fontUnderline(); }

void RichPane::SetSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeSel(f);
}

rt::ColorRef RichPane::SelColor() const { return FormatAt(-1).color; }

void RichPane::SetSelColor(rt::ColorRef color) {
    QTextCharFormat f;
    f.setForeground(ToQColor(color));
    MergeSel(f);
}

QString RichPane::SelFontName() const { return FormatAt(-1).fontName; }

void RichPane::SetFontName(QTextCharFormat& format, const QString& faceName) {
    // A Symbol face is drawn in the families FaceFamilies gives for it; any other face is used as
    // its own single family.
    format.setFontFamilies(IsSymbolFace(faceName) ? FaceFamilies(faceName) : QStringList{faceName});
    // Set for every face, so that merging a new face over "Symbol" replaces it.
    format.setProperty(kFaceNameProperty, faceName);
}

void RichPane::SetSelFontName(const QString& family) {
    QTextCharFormat f;
    SetFontName(f, family);
    MergeSel(f);
    // f carries the face-name property, so the test sees "Symbol" even though its families differ.
    // The characters already selected are then remapped.
    if (IsSymbolFamily(f)) MapSelectionToSymbol();
}

void RichPane::MapSelectionToSymbol() {
    QTextCursor sel = textCursor();
    const int start = sel.selectionStart(), end = sel.selectionEnd();
    for (int p = start; p < end; ++p) {
        const QChar ch = document()->characterAt(p);
        const QChar shown = SymbolCharToUnicode(ch);
        // Characters the Symbol map leaves unchanged are skipped. Each other character is replaced
        // one for one, keeping its own format (read at p + 1), so no position moves.
        if (shown == ch) continue;
        QTextCursor one(document());
        one.setPosition(p + 1);
        const QTextCharFormat f = one.charFormat();
        one.setPosition(p, QTextCursor::KeepAnchor);
        one.insertText(QString(shown), f);
    }
    // The selection is rebuilt from the saved start and end with its anchor on the same side as
    // before the replacements.
    if (sel.anchor() <= sel.position()) {
        sel.setPosition(start);
        sel.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        sel.setPosition(end);
        sel.setPosition(start, QTextCursor::KeepAnchor);
    }
    setTextCursor(sel);
}

double RichPane::SelFontSize() const { return FormatAt(-1).fontSize; }

void RichPane::SetSelFontSize(double points) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    MergeSel(f);
    // A raised or lowered character keeps its offset in twips at the new size.
    const int offset = SelCharOffset();
    // The first selected character's offset is then written over the whole selection, so it is
    // recomputed as a percentage of the new size.
    if (offset != 0) SetSelCharOffset(offset);
}

// The offset is read from the twips property, not from the percentage, so it reads back exactly;
// intProperty gives 0 when the property is unset.
int RichPane::SelCharOffset() const { return SelFormat().intProperty(kOffsetTwipsProperty); }

void RichPane::ApplyOffset(QTextCursor& c, int twips) {
    QTextCharFormat at = c.hasSelection() ? QTextCharFormat() : c.charFormat();
    if (c.hasSelection()) {
        QTextCursor first(document());
        first.setPosition(c.selectionStart() + 1);
        at = first.charFormat();
    }
    // Only the first selected character's size (or the caret's) sets the percentage for the whole
    // selection. Without an explicit size, the default font's size is used.
    const double size = at.hasProperty(QTextFormat::FontPointSize) ? at.fontPointSize() : DefaultFontSize();
    QTextCharFormat f;
    SetCharOffset(f, twips, size);
    c.mergeCharFormat(f);
}

void RichPane::SetCharOffset(QTextCharFormat& format, int twips, double points) {
    // Both properties are written together: the twips for reading back and the percentage that Qt
    // renders.
    format.setProperty(kOffsetTwipsProperty, twips);
    format.setBaselineOffset(OffsetPercent(twips, points));
}

void RichPane::SetSelCharOffset(int twips) {
    QTextCursor c = textCursor();
    ApplyOffset(c, twips);
    setTextCursor(c);
}

CharFormat RichPane::FormatAt(int pos) const {
    QTextCharFormat f;
    if (pos < 0) {
        f = SelFormat();
    } else {
        QTextCursor c(document());
        // pos + 1 is used because charFormat reads the character before the cursor. pos 0 places
        // the cursor at 1 and reads character 0.
        c.setPosition(std::clamp(pos + 1, 0, TextLength()));
        f = c.charFormat();
    }
    const QFont def = document()->defaultFont();
    CharFormat r;
    // Bold, italic and size fall back to the default font when unset, while underline falls back
    // to false and the offset to 0.
    r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : def.bold();
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : def.italic();
    r.underline = f.fontUnderline();
    // A format without a foreground brush reads as black.
    r.color = f.hasProperty(QTextFormat::ForegroundBrush) ? FromQColor(f.foreground().color()) : rt::kBlack;
    const QString face = FaceName(f);
    r.fontName = face.isEmpty() ? def.family() : face;
    r.fontSize = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def.pointSizeF();
    r.offsetTwips = f.intProperty(kOffsetTwipsProperty);
    return r;
}

std::vector<FormatRun> RichPane::Runs() const {
    std::vector<FormatRun> runs;
    const QString text = Text();
    for (int i = 0; i < text.size(); ++i) {
        CharFormat f = FormatAt(i);
        // Each character calls FormatAt once, and a new run starts only when the format differs
        // from the previous run's. Example: "aB" with only B bold gives two runs; an empty pane
        // gives none.
        if (runs.empty() || !(runs.back().format == f)) runs.push_back(FormatRun{QString(), f});
        runs.back().text += text.at(i);
    }
    return runs;
}

QTextDocumentFragment RichPane::RichContent() const { return QTextDocumentFragment(document()); }

void RichPane::SetRichContent(const QTextDocumentFragment& content) {
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    // Formats are reset before the text is removed, so an empty fragment leaves an empty pane with
    // the default insertion format.
    c.setCharFormat(QTextCharFormat());
    c.setBlockCharFormat(QTextCharFormat());
    c.removeSelectedText();
    if (!content.isEmpty()) c.insertFragment(content);
    c.setPosition(0);
    setTextCursor(c);
}

void RichPane::InsertRich(const QTextDocumentFragment& content) {
    QTextCursor c = textCursor();
    // An empty fragment simply deletes the selection.
    if (content.isEmpty())
        c.removeSelectedText();
    else
        c.insertFragment(content);
    setTextCursor(c);
}

void RichPane::SetAllFontSize(double points) {
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontPointSize(points);
    c.mergeCharFormat(f);
}

bool RichPane::SetFocus() { return FocusControl(this); }

int RichPane::Print(Printer& printer, int leftTwips, int topTwips, int rightTwips, int bottomTwips) const {
    return PrintDocument(printer, *document(), leftTwips, topTwips, rightTwips, bottomTwips);
}

// Every paste reaches the pane here, whatever the clipboard holds: only its
// plain text is taken, never a format or a fragment the document would
// have to read.
bool RichPane::canInsertFromMimeData(const QMimeData* source) const {
    // Pasting is refused for a null source, a source without text, or a read-only pane.
    return source && source->hasText() && !isReadOnly();
}

void RichPane::insertFromMimeData(const QMimeData* source) {
    // The test is repeated so that a direct call with unsuitable data changes nothing. SetSelText
    // then applies the selection's format and any Symbol mapping.
    if (!canInsertFromMimeData(source)) return;
    SetSelText(source->text());
    ensureCursorVisible();
}

void RichPane::keyPressEvent(QKeyEvent* e) {
    // For an unmodified Insert, the fallback passed to DispatchKeyPress only accepts the key.
    // QTextEdit never sees it, so overwrite mode never toggles.
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        // Never switch to overwriting; the handlers still see the key.
        DispatchKeyPress(keys, e, [](QKeyEvent* k) { k->accept(); });
        return;
    }
    // For every other key, QTextEdit's own handling is the fallback passed to the dispatcher.
    DispatchKeyPress(keys, e, [this](QKeyEvent* k) { QTextEdit::keyPressEvent(k); });
}

void RichPane::keyReleaseEvent(QKeyEvent* e) {
    DispatchKeyRelease(keys, e, [this](QKeyEvent* k) { QTextEdit::keyReleaseEvent(k); });
}

}  // namespace plat
