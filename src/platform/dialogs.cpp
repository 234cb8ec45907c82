/*
 * Routes message and input boxes through a replaceable dialog service, which defaults to one built
 * on QMessageBox and QInputDialog. Each OK-only message counts as a notice and first runs every
 * registered BeforeNotices step, innermost first, through a chain of scopes linked like a stack.
 * Every box is counted while it is open, and steps handed to AfterOpenBoxes are posted to their
 * context's event loop; a step whose turn comes while a box is still open waits until the last box
 * closes and is then posted again.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/vectorstate.h"

namespace plat {

namespace {

// Null means the built-in Qt service is used; SetDialogService returns the previous pointer so a
// caller can put it back.
DialogService* g_service = nullptr;

QString WithTitle(const QString& title) { return title.isEmpty() ? kAppTitle : title; }

// CR LF and lone CR become the line break Qt shows.
QString QtLines(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Only the Qt service calls this: on Qt's offscreen platform it throws std::logic_error carrying
// the prompt instead of opening a modal box, so an installed service must answer every box there.
void RefuseHeadless(const QString& prompt) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("modal box shown with no dialog service installed: " + prompt.toStdString());
}

}  // namespace

MsgResult FirstButton(MsgButtons buttons) {
    // YesNo and YesNoCancel default to Yes; OK and OKCancel default to OK.
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::OK;
}

DialogService* SetDialogService(DialogService* service) {
    DialogService* old = g_service;
    g_service = service;
    return old;
}

DialogService& CurrentDialogService() {
    static QtDialogService real;
    return g_service ? *g_service : real;
}

namespace {
// Counts only OK-only boxes; questions and input boxes leave it unchanged, so a change in the
// count means a notice was shown.
long long g_notices = 0;
BeforeNotices* g_beforeNotices = nullptr;  // the innermost; each links to the one it hides
// Raises the count before running the steps, and runs them before the box opens, from the
// innermost scope outward.
void Count(MsgButtons buttons) {
    if (buttons != MsgButtons::OK) return;
    ++g_notices;
    for (BeforeNotices* b = g_beforeNotices; b; b = b->Outer()) b->Run();
}
}  // namespace

// Pushes this scope onto the chain; since the destructor restores the saved outer link, scopes
// must end in the reverse order of their creation or the chain loses members.
BeforeNotices::BeforeNotices(std::function<void()> step) : step_(std::move(step)), outer_(g_beforeNotices) {
    g_beforeNotices = this;
}

BeforeNotices::~BeforeNotices() { g_beforeNotices = outer_; }

long long NoticesShown() { return g_notices; }

namespace {

// The number of boxes currently inside their own modal loop; nested boxes raise it above 1.
int g_open = 0;
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> step;
};
std::vector<Waiting> g_waiting;

// Queues the step; if a box is open when its turn comes (a modal box's own
// loop ran it), it waits again for the last box to close.
void Queue(Waiting w) {
    // A context that has already been destroyed (its QPointer is null) drops the step.
    if (!w.context) return;
    QObject* context = w.context;
    QMetaObject::invokeMethod(
        context,
        [w = std::move(w)]() mutable {
            // A box's modal loop also delivers queued calls, so a step arriving while a box is
            // open is parked instead of run in the middle of that box.
            if (g_open > 0) {
                g_waiting.push_back(std::move(w));
                return;
            }
            w.step();
        },
        Qt::QueuedConnection);
}

// Counts a box while it is open; the last one to close lets the waiting
// steps go on.
class OpenBox {
public:
    OpenBox() { ++g_open; }
    ~OpenBox() {
        // The handler that asked goes on computing after the box, whose own
        // loop painted: as at the guard, with the vector registers cleared.
        rt::ClearUpperVectorState();
        // Only the last box to close releases the parked steps; they are posted again rather than
        // run here, so each runs at its own event loop turn and parks again if another box has
        // opened by then.
        if (--g_open > 0) return;
        std::vector<Waiting> ready;
        ready.swap(g_waiting);
        for (Waiting& w : ready) Queue(std::move(w));
    }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};

}  // namespace

int BoxesOpen() { return g_open; }

// With no box open the step still runs only at a later event loop turn, never inside this call.
void AfterOpenBoxes(QObject* context, std::function<void()> step) { Queue({context, std::move(step)}); }

MsgResult MsgBox(const QString& prompt, MsgButtons buttons, const QString& title) {
    // Counting first lets the BeforeNotices steps run before the box appears and before it counts
    // as open; the OpenBox destructor also runs if the service throws.
    Count(buttons);
    const OpenBox open;
    return CurrentDialogService().ShowMessage(prompt, buttons, WithTitle(title));
}

MsgResult MsgBox(const QString& prompt, MsgButtons buttons, const QString& title, MsgResult defaultButton) {
    Count(buttons);
    const OpenBox open;
    return CurrentDialogService().ShowMessageWithDefault(prompt, buttons, WithTitle(title), defaultButton);
}

// An input box is counted as open but never as a notice.
QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const OpenBox open;
    return CurrentDialogService().ShowInput(prompt, WithTitle(title), defaultText);
}

MsgResult QtDialogService::ShowMessage(const QString& prompt, MsgButtons buttons, const QString& title) {
    return ShowMessageWithDefault(prompt, buttons, title, FirstButton(buttons));
}

MsgResult QtDialogService::ShowMessageWithDefault(const QString& prompt, MsgButtons buttons, const QString& title,
                                                  MsgResult defaultButton) {
    RefuseHeadless(prompt);
    // Parented to the active window, which may be null.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(QtLines(prompt));
    struct Choice {
        const char* text;
        QMessageBox::ButtonRole role;
        MsgResult result;
    };
    // The order in each list below matters: the first button is the fallback default, and the last
    // is both the escape button and the answer when no button was clicked.
    static const Choice kOk{"Aceptar", QMessageBox::AcceptRole, MsgResult::OK};
    static const Choice kCancel{"Cancelar", QMessageBox::RejectRole, MsgResult::Cancel};
    static const Choice kYes{"Sí", QMessageBox::YesRole, MsgResult::Yes};
    static const Choice kNo{"No", QMessageBox::NoRole, MsgResult::No};
    std::vector<Choice> choices;
    switch (buttons) {
    case MsgButtons::OK: choices = {kOk}; break;
    case MsgButtons::OKCancel: choices = {kOk, kCancel}; break;
    case MsgButtons::YesNo: choices = {kYes, kNo}; break;
    case MsgButtons::YesNoCancel: choices = {kYes, kNo, kCancel}; break;
    }
    std::vector<std::pair<QPushButton*, MsgResult>> made;
    for (const Choice& c : choices) made.emplace_back(box.addButton(QString::fromUtf8(c.text), c.role), c.result);
    // A defaultButton that is not among the buttons leaves the first one as default: OKCancel
    // asked with No keeps OK.
    box.setDefaultButton(made.front().first);
    for (const auto& [button, result] : made)
        if (result == defaultButton) box.setDefaultButton(button);
    // Esc closes the box as Cancel where there is one, else as the only answer.
    box.setEscapeButton(made.back().first);
    box.exec();
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    // Reached when the box closed without a click on one of its buttons.
    return made.back().second;
}

QString QtDialogService::ShowInput(const QString& prompt, const QString& title, const QString& defaultText) {
    RefuseHeadless(prompt);
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(title);
    dlg.setLabelText(QtLines(prompt));
    dlg.setTextValue(defaultText);
    dlg.setOkButtonText(QStringLiteral("Aceptar"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
    // A cancelled or closed dialog gives an empty QString.
    if (dlg.exec() != QDialog::Accepted) return QString();
    return dlg.textValue();
}

}  // namespace plat
