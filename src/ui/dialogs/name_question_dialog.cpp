// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/name_question_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace wayloom {

// Shown during a read or a conversion, not by a command of its own: no command icon.
NameQuestionDialog::NameQuestionDialog(TextId title, TextId found, const QString& name, TextId question,
                                       std::initializer_list<Answer> answers, int closed, bool fade, QWidget* parent)
    : EffectsDialog(parent, 0, fade), answer_(closed) {
    setWindowTitle(ToQString(Text(title)));
    auto* icon = new QLabel(this);
    // The icon is sized by the style's message-box metric, so it matches the standard message
    // boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    auto* nameLabel = new QLabel(name, this);
    // The name is shown as plain text, so characters such as "<" in it are never read as markup.
    nameLabel->setTextFormat(Qt::PlainText);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);

    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(ToQString(Text(found)), this));
    texts->addWidget(nameLabel);
    texts->addSpacing(6);
    texts->addWidget(new QLabel(ToQString(Text(question)), this));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // One button per answer, in the order given. The `closed` one is the default, so Enter picks
    // it.
    for (const Answer& a : answers) {
        auto* button = new QPushButton(ToQString(Text(a.text)), this);
        button->setObjectName(QStringLiteral("Answer%1").arg(a.id));
        if (a.id == closed) button->setDefault(true);
        // The id is copied because `a` refers into the initializer_list, which lives only during
        // this constructor.
        const int id = a.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            // A button sets answer_ before closing; any other way of closing leaves the `closed`
            // value set at construction.
            answer_ = id;
            accept();
        });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int AskNameQuestion(TextId title, TextId found, const QString& name, TextId question,
                    std::initializer_list<NameQuestionDialog::Answer> answers, int closed, bool fade, QWidget* parent) {
    NameQuestionDialog dialog(title, found, name, question, answers, closed, fade, parent);
    // Asked in the middle of a long operation: the arrow over the dialog, the wait cursor after it.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // exec() blocks until a button is pressed or the dialog is closed. restoreOverrideCursor then
    // pops the arrow, bringing back the cursor that was in place before.
    dialog.exec();
    QApplication::restoreOverrideCursor();
    return dialog.answer();
}

}  // namespace wayloom
