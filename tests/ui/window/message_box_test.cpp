// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the UI port's questions: message boxes (caption, icon, buttons, default button,
// Escape) and dialog 6000 for a duplicate name, each answered by clicking as a user would.
#include "ui/window/qt_ui_port.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "formats/file_io.h"
#include "ui/dialogs/name_question_dialog.h"
#include "ui/ui_fixture.h"

namespace wayloom {
namespace {

// Collects the captions in the order the list gives them, so callers that compare lists also check
// the order of the buttons.
QStringList ButtonTexts(const QList<QPushButton*>& buttons) {
    QStringList texts;
    for (const QPushButton* button : buttons) texts << button->text();
    return texts;
}

// Returns the first button with exactly this caption, or nullptr when none has it.
QPushButton* ButtonWithText(const QList<QPushButton*>& buttons, const QString& text) {
    for (QPushButton* button : buttons)
        if (button->text() == text) return button;
    return nullptr;
}

class MessageBoxTest : public ::testing::Test {
protected:
    // Runs `work` on the modal widget that `ask` opens.
    template <class Widget, class Ask>
    auto WithModal(std::function<void(Widget&)> work, Ask ask) {
        // Starts false and becomes true only once the timer callback has found a modal widget of
        // the requested type. When none is found, the assertion leaves the callback early and
        // EXPECT_TRUE(seen) reports it as well.
        bool seen = false;
        // A zero-delay timer fires only once an event loop runs, which here is the modal loop that
        // ask() enters. The by-reference captures therefore still refer to live locals when it
        // runs.
        QTimer::singleShot(0, [&] {
            auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
            ASSERT_NE(widget, nullptr);
            seen = true;
            work(*widget);
        });
        // Blocks until the modal widget closes, so `work` must answer or close it, or this call
        // does not return.
        auto answer = ask();
        EXPECT_TRUE(seen);
        return answer;
    }

    // Declared before `ui` because `ui` is built from references into the fixture's session and
    // window, and members are constructed in declaration order.
    test::WindowFixture f;
    QtUiPort ui{f.session, *f.window, f.window->statusPanes(), f.window->messagePump()};
};

struct BoxCase {
    const char* title;
    MessageIcon icon;
    MessageButtons buttons;
    MessageAnswer defaultButton;
    QMessageBox::Icon shownIcon;
    QStringList texts;
    QString defaultText;
    QString click;  // empty: Escape
    MessageAnswer answer;
};

TEST_F(MessageBoxTest, IconsButtonsDefaultAndAnswers) {
    // The message boxes show Spanish captions, so the cases are written with them.
    const QString ok = QStringLiteral("Aceptar"), cancel = QStringLiteral("Cancelar");
    const QString yes = QString::fromUtf8("Sí"), no = QStringLiteral("No");
    // Escape gives Ok when Ok is the only button and Cancel whenever a Cancel button exists. The
    // default button is set separately from the button that is clicked.
    const BoxCase cases[] = {
        {"information, OK", MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, QMessageBox::Information,
         {ok}, ok, ok, MessageAnswer::Ok},
        {"escape on OK alone", MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok,
         QMessageBox::Information, {ok}, ok, {}, MessageAnswer::Ok},
        {"warning, Cancel default", MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Cancel,
         QMessageBox::Warning, {ok, cancel}, cancel, ok, MessageAnswer::Ok},
        {"escape is Cancel", MessageIcon::Question, MessageButtons::OkCancel, MessageAnswer::Ok, QMessageBox::Question,
         {ok, cancel}, ok, {}, MessageAnswer::Cancel},
        {"yes, no, cancel", MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes,
         QMessageBox::Question, {yes, no, cancel}, yes, no, MessageAnswer::No},
        {"yes, no, cancel: escape", MessageIcon::Warning, MessageButtons::YesNoCancel, MessageAnswer::No,
         QMessageBox::Warning, {yes, no, cancel}, no, {}, MessageAnswer::Cancel},
    };
    // Every case shows the same text. The expected string below shows how it is laid out: two
    // lines of message, a blank line, then the path.
    const std::u16string text = FileMessage{TextId::DiskWriteDenied, u"/datos/ruta.itn"}.str();
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.title);
        const MessageAnswer answer = WithModal<QMessageBox>(
            [&](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle(), QStringLiteral("Wayloom"));
                EXPECT_EQ(box.text(), QStringLiteral("Acceso denegado al disco\nNo se puede guardar el archivo\n\n"
                                                     "/datos/ruta.itn"));
                EXPECT_EQ(box.icon(), c.shownIcon);
                // The captions are compared in child order, so the order of the buttons in the box
                // is part of what is tested.
                const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
                EXPECT_EQ(ButtonTexts(buttons), c.texts);
                // The default button must exist before its caption is read.
                ASSERT_NE(box.defaultButton(), nullptr);
                EXPECT_EQ(box.defaultButton()->text(), c.defaultText);
                // An empty `click` means the box is closed with an Escape key press sent straight
                // to it.
                if (c.click.isEmpty()) {
                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(&box, &escape);
                } else {
                    QPushButton* button = ButtonWithText(buttons, c.click);
                    ASSERT_NE(button, nullptr);
                    button->click();
                }
            },
            [&] { return ui.showMessage(text, c.icon, c.buttons, c.defaultButton); });
        EXPECT_EQ(answer, c.answer);
    }
}

TEST_F(MessageBoxTest, DuplicateNameDialogAnswersEachButtonAndCloseKeepsAll) {
    // Listed in the order the dialog's buttons are expected, and indexed in the same order by
    // `answers`.
    const QStringList texts = {QStringLiteral("Eliminar"), QStringLiteral("Eliminar Todo"), QStringLiteral("Guardar"),
                               QStringLiteral("Guardar Todo")};
    const DuplicateAnswer answers[] = {DuplicateAnswer::Drop, DuplicateAnswer::DropAll, DuplicateAnswer::Keep,
                                       DuplicateAnswer::KeepAll};
    // Runs five times: i = 0 to 3 each click one button, and i = 4 closes the dialog without a
    // click.
    for (int i = 0; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const DuplicateAnswer answer = WithModal<NameQuestionDialog>(
            [&](NameQuestionDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Duplicados de Nombre ITNs"));
                QStringList labels;
                // Labels with no text are left out, so only the three texts are compared.
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    if (!label->text().isEmpty()) labels << label->text();
                labels.sort();  // the texts, whatever order the layout made them in
                EXPECT_EQ(labels, (QStringList{QStringLiteral("Casa & Sol"), QStringLiteral("Como procesar los datos de ITN?"),
                                               QStringLiteral("El nombre del ITN ya existe")}));
                const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
                EXPECT_EQ(ButtonTexts(buttons), texts);
                for (const QPushButton* button : buttons)
                    EXPECT_EQ(button->isDefault(), button->text() == texts[3]) << button->text().toStdString();
                if (i < 4)
                    buttons[i]->click();
                else
                    dialog.reject();  // closed: counts as "Guardar Todo"
            },
            [&] { return ui.askDuplicateName(u"Casa & Sol"); });
        // Maps i = 4, the closed dialog, to answers[3], which is KeepAll.
        EXPECT_EQ(answer, answers[i < 4 ? i : 3]);
    }
}

}  // namespace
}  // namespace wayloom
