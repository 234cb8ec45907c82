// The guard where the control layer calls a handler for the user: whatever a
// handler throws stops at the guard. A run-time error becomes the general
// message for a failed instruction; any other exception is logged and
// reported as an internal fault. Handlers run from code keep their errors
// for the calling code.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "platform/buttons.h"
#include "platform/flexgrid.h"
#include "platform/guard.h"
#include "platform/labels.h"
#include "platform/lists.h"
#include "platform/picture.h"
#include "platform/tabstrip.h"
#include "platform/textbox.h"
#include "qstring_print.h"
#include "runtime/errors.h"
#include "runtime/outcome.h"
#include "support/dialog_script.h"

namespace {

using testsupport::DialogScript;

// What a handler throws, and what the user is told then.
struct Failure {
    const char* name;
    std::function<void()> raise;
    const char* message;
    bool logged;  // written to the log as a critical message
};

const std::vector<Failure>& Failures() {
    static const std::vector<Failure> kFailures = {
        {"run-time error", [] { rt::Raise(rt::ErrorCode::DivisionByZero); }, plat::kInstructionFailed, false},
        {"overflow", [] { rt::Mul(1e200, 1e200); }, plat::kInstructionOverflow, false},
        {"out of range", [] { throw std::out_of_range("vector::_M_range_check"); }, plat::kInternalFault, true},
        {"bad_alloc", [] { throw std::bad_alloc(); }, plat::kInternalFault, true},
        {"not an exception class", [] { throw 42; }, plat::kInternalFault, true},
        // An index the user typed is bad input; one the program computed is
        // its own fault, even inside a step that may be lost on purpose.
        {"typed index out of range", [] { rt::CheckIndex(7, 1, 6); }, plat::kInstructionFailed, false},
        {"internal index out of range",
         [] { rt::IgnoreError("a lost stroke", [] { rt::ExpectIndex(9, 1, 8, "point"); }); }, plat::kInternalFault,
         true},
        {"refusal read as a value",
         [] {
             rt::IgnoreError("a lost cell", [] {
                 const rt::Outcome<int> r = rt::Outcome<int>::Refusal("no");
                 (void)r.value();
             });
         },
         plat::kInternalFault, true},
    };
    return kFailures;
}

// Collects the critical messages written while it lives.
class CriticalLog {
public:
    CriticalLog() {
        lines_.clear();
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg) lines_ << text;
        });
    }
    ~CriticalLog() { qInstallMessageHandler(previous_); }
    const QStringList& Lines() const { return lines_; }

private:
    static inline QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

// One way the user reaches a handler: builds the control on `host`, makes
// the handler run `body`, and does what the user does.
struct Trigger {
    const char* name;
    std::function<void(QWidget& host, std::function<void()> body)> act;
};

const std::vector<Trigger>& Triggers() {
    static const std::vector<Trigger> kTriggers = {
        {"button click",
         [](QWidget& host, std::function<void()> body) {
             auto* b = new plat::CommandButton("cmdCalculate", &host);
             b->Click = body;
             b->show();
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"label click",
         [](QWidget& host, std::function<void()> body) {
             auto* l = new plat::Label("lblFunction(0)", &host);
             l->SetCaption("f(x)");
             l->Click = body;
             l->show();
             QTest::mouseClick(l, Qt::LeftButton);
         }},
        {"key down",
         [](QWidget& host, std::function<void()> body) {
             auto* t = new plat::TextBox("txtBody(1)", &host);
             t->keys.KeyDown = [body](int&, int) { body(); };
             t->show();
             QTest::keyClick(t, Qt::Key_Return);
         }},
        {"typed character",
         [](QWidget& host, std::function<void()> body) {
             auto* t = new plat::TextBox("txtBody(1)", &host);
             t->keys.KeyPress = [body](int&) { body(); };
             t->show();
             QTest::keyClick(t, Qt::Key_A);
         }},
        {"text edited",
         [](QWidget& host, std::function<void()> body) {
             auto* t = new plat::TextBox("txtBody(1)", &host);
             t->Change = body;
             t->show();
             QTest::keyClick(t, Qt::Key_A);
         }},
        {"picture mouse down",
         [](QWidget& host, std::function<void()> body) {
             auto* p = new plat::Picture("pic", &host);
             p->resize(100, 100);
             p->OnMouseDown([body](int, int, double, double) { body(); });
             p->show();
             QTest::mousePress(p, Qt::LeftButton, {}, QPoint(20, 20));
         }},
        {"grid cell entered",
         [](QWidget& host, std::function<void()> body) {
             auto* g = new plat::FlexGrid("gdCalc", &host);
             g->SetRows(4);
             g->SetCols(4);
             g->resize(300, 200);
             g->show();
             g->EnterCell = body;
             QTest::keyClick(g, Qt::Key_Down);
         }},
        {"list click",
         [](QWidget& host, std::function<void()> body) {
             auto* l = new plat::ListBox("lstProcs", &host);
             l->AddItem("uno");
             l->AddItem("dos");
             l->resize(100, 100);
             l->show();
             l->Click = body;
             QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
         }},
        {"tab chosen",
         [](QWidget& host, std::function<void()> body) {
             auto* t = new plat::TabStrip("tabCalc", &host);
             t->AddPage("Uno");
             t->AddPage("Dos");
             t->resize(200, 100);
             t->show();
             t->Click = [body](int) { body(); };
             QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(1).center());
         }},
    };
    return kTriggers;
}

TEST(HandlerGuard, EveryFailureOfAUserEventIsToldAndNothingCrossesTheEventLoop) {
    for (const Trigger& trigger : Triggers()) {
        for (const Failure& failure : Failures()) {
            SCOPED_TRACE(std::string(trigger.name) + ", " + failure.name);
            QWidget host;
            host.resize(400, 300);
            host.show();
            DialogScript dialogs;
            dialogs.Answer(plat::MsgResult::OK);
            CriticalLog log;
            bool ran = false;
            EXPECT_NO_THROW(trigger.act(host, [&] {
                ran = true;
                failure.raise();
            }));
            EXPECT_TRUE(ran);
            ASSERT_EQ(dialogs.Shown().size(), 1u);
            EXPECT_EQ(dialogs.Shown()[0].prompt, QString::fromUtf8(failure.message));
            EXPECT_EQ(dialogs.Shown()[0].title, "Teluvar");
            EXPECT_EQ(dialogs.Shown()[0].buttons, plat::MsgButtons::OK);
            EXPECT_EQ(!log.Lines().isEmpty(), failure.logged) << log.Lines().join("\n").toStdString();
        }
    }
}

// Whether the upper halves of the vector registers are in use, where the
// processor can tell (AVX, and XGETBV reading which state is in use).
std::optional<bool> UpperVectorStateInUse() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & (1u << 2)))
        return std::nullopt;
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0;  // the AVX state: the upper halves
#else
    return std::nullopt;
#endif
}

// Two antialiased strokes, as a paint of the window draws.
void PaintStrokes() {
    QImage image(200, 150, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkBlue, 2.5));
    QPainterPath path;
    path.moveTo(5, 5);
    path.cubicTo(60, 140, 130, 10, 195, 145);
    painter.drawPath(path);
    painter.drawLine(QPointF(2.5, 145.3), QPointF(197.2, 3.9));
}

// A paint leaves the upper halves of the vector registers in use, and the
// program's numeric code, built without AVX, runs several times slower until
// they are cleared: every handler starts with them cleared.
TEST(HandlerGuard, EveryHandlerStartsWithTheVectorRegistersClearedAfterAPaint) {
    if (!UpperVectorStateInUse()) GTEST_SKIP() << "the processor does not tell the state of its vector registers";
    for (const Trigger& trigger : Triggers()) {
        SCOPED_TRACE(trigger.name);
        QWidget host;
        host.resize(400, 300);
        host.show();
        std::optional<bool> inUse;
        PaintStrokes();
        trigger.act(host, [&] { inUse = UpperVectorStateInUse(); });
        ASSERT_TRUE(inUse.has_value());
        EXPECT_FALSE(*inUse);
    }
}

// So does the rest of a handler after a box, whose own loop painted.
TEST(HandlerGuard, AHandlerGoesOnAfterABoxWithTheVectorRegistersCleared) {
    if (!UpperVectorStateInUse()) GTEST_SKIP() << "the processor does not tell the state of its vector registers";
    DialogScript dialogs;
    dialogs.WhileShown(PaintStrokes).Answer(plat::MsgResult::OK);
    std::optional<bool> inUse;
    plat::Guarded([&] {
        plat::MsgBox("¿Seguimos?", plat::MsgButtons::OK, "Teluvar");
        inUse = UpperVectorStateInUse();
    });
    ASSERT_TRUE(inUse.has_value());
    EXPECT_FALSE(*inUse);
}

// And so does the computation a handler runs after drawing on a picture
// (a graph clears its picture first, then tabulates).
TEST(HandlerGuard, DrawingOnAPictureLeavesTheVectorRegistersCleared) {
    if (!UpperVectorStateInUse()) GTEST_SKIP() << "the processor does not tell the state of its vector registers";
    const struct {
        const char* name;
        std::function<void(plat::Picture&)> draw;
    } drawings[] = {
        {"clear", [](plat::Picture& p) { p.Cls(); }},
        {"line", [](plat::Picture& p) { p.Line(10, 10, 200, 150, 0xFF0000); }},
        {"box", [](plat::Picture& p) { p.Box(20, 20, 120, 90, 0x00FF00); }},
        {"circle", [](plat::Picture& p) { p.Circle(150, 100, 40, 0x0000FF); }},
        {"text", [](plat::Picture& p) { p.Print("x = 1.5"); }},
    };
    QWidget host;
    host.resize(400, 300);
    host.show();
    auto* picture = new plat::Picture("pic1", &host);
    picture->resize(400, 300);
    picture->show();
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.name);
        PaintStrokes();
        d.draw(*picture);
        const std::optional<bool> inUse = UpperVectorStateInUse();
        ASSERT_TRUE(inUse.has_value());
        EXPECT_FALSE(*inUse);
    }
}

TEST(HandlerGuard, TheLogNamesWhatWasThrown) {
    DialogScript dialogs;
    dialogs.Answer(plat::MsgResult::OK);
    CriticalLog log;
    EXPECT_FALSE(plat::Guarded([] { throw std::out_of_range("vector::_M_range_check"); }));
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines()[0].contains("vector::_M_range_check")) << log.Lines()[0].toStdString();
}

// A dialog service whose boxes cannot be shown.
class BrokenDialogs : public plat::DialogService {
public:
    BrokenDialogs() : previous_(plat::SetDialogService(this)) {}
    ~BrokenDialogs() override { plat::SetDialogService(previous_); }
    plat::MsgResult ShowMessage(const QString&, plat::MsgButtons, const QString&) override {
        throw std::logic_error("no screen");
    }
    QString ShowInput(const QString&, const QString&, const QString&) override { throw std::logic_error("no screen"); }

private:
    plat::DialogService* previous_;
};

TEST(HandlerGuard, AReportThatCannotBeShownStaysInsideTheGuard) {
    for (const Failure& failure : Failures()) {
        SCOPED_TRACE(failure.name);
        BrokenDialogs dialogs;
        CriticalLog log;
        bool completed = true;
        EXPECT_NO_THROW(completed = plat::Guarded(failure.raise));
        EXPECT_FALSE(completed);
        EXPECT_TRUE(log.Lines().join("\n").contains("no screen")) << log.Lines().join("\n").toStdString();
    }
}

// Collects what IgnoreError lets pass while it lives.
class IgnoredLog {
public:
    IgnoredLog() {
        lines_.clear();
        rt::SetIgnoredErrorSink(
            [](const char* why, const rt::RuntimeError& e) { lines_.push_back(std::string(why) + ": " + e.what()); });
    }
    ~IgnoredLog() { plat::InstallIgnoredErrorLog(); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    static inline std::vector<std::string> lines_;
};

TEST(HandlerGuard, WhatIsLetPassOnPurposeIsLoggedWithItsReasonAndNotShown) {
    DialogScript dialogs;  // no box may be shown
    IgnoredLog ignored;
    EXPECT_TRUE(plat::Guarded([] {
        EXPECT_FALSE(rt::IgnoreError("one stroke of a drawing", [] { rt::Raise(rt::ErrorCode::Overflow); }));
        EXPECT_TRUE(rt::IgnoreError("nothing fails", [] {}));
    }));
    ASSERT_EQ(ignored.Lines().size(), 1u);
    EXPECT_EQ(ignored.Lines()[0], "one stroke of a drawing: " + rt::ErrorDescription(rt::ErrorCode::Overflow));
}

TEST(HandlerGuard, AFailedKeyHandlerTakesItsKey) {
    QWidget host;
    auto* t = new plat::TextBox("txtBody(1)", &host);
    t->keys.KeyPress = [](int&) { rt::Raise(rt::ErrorCode::TypeMismatch); };
    host.show();
    DialogScript dialogs;
    dialogs.Answer(plat::MsgResult::OK);
    QTest::keyClick(t, Qt::Key_A);
    EXPECT_EQ(t->text(), "");
}

TEST(HandlerGuard, HandlersRunFromCodeLeaveTheirErrorsToTheCaller) {
    QWidget host;
    auto* b = new plat::CommandButton("cmdCalculate", &host);
    b->Click = [] { rt::Raise(rt::ErrorCode::Overflow); };
    auto* tab = new plat::TabStrip("tabCalc", &host);
    tab->AddPage("Uno");
    tab->AddPage("Dos");
    tab->Click = [](int) { rt::Raise(rt::ErrorCode::Overflow); };
    auto* box = new plat::TextBox("txtBody(1)", &host);
    box->Change = [] { throw std::logic_error("fault"); };
    host.show();
    DialogScript dialogs;  // no box may be shown
    EXPECT_THROW(b->Press(), rt::RuntimeError);
    EXPECT_THROW(tab->SetTab(1), rt::RuntimeError);
    EXPECT_EQ(tab->Tab(), 1);
    EXPECT_THROW(box->SetText("1"), std::logic_error);
    EXPECT_TRUE(dialogs.Shown().empty());
}

}  // namespace
