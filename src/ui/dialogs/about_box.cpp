// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/about_box.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/qt_text.h"
#include "ui/toolbar_images.h"

namespace wayloom {

// The base dialog gets the About command id and the fade flag.
AboutBox::AboutBox(bool fade, QWidget* parent) : EffectsDialog(parent, ToInt(CommandId::About), fade) {
    setWindowTitle(ToQString(Text(TextId::AboutTitle)));
    constexpr int ProductPageImage = 48;  // the toolbar image of HelpProduct, the product's page
    auto* picture = new QLabel;
    // The picture is drawn at twice the large toolbar image size.
    picture->setPixmap(QPixmap::fromImage(ToolbarImage(ProductPageImage, 2 * LargeImageSize)));
    auto* name = new QLabel(ToQString(Text(TextId::ProductName)));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    name->setFont(bold);
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    const QString version = QCoreApplication::applicationVersion();
    // The version line appears only when the application's version is set.
    if (!version.isEmpty()) texts->addWidget(new QLabel(ToQString(FormatText(TextId::AboutVersion, {ToU16(version)}))));
    texts->addWidget(new QLabel(ToQString(Text(TextId::AboutDescription))));
    texts->addWidget(new QLabel(ToQString(Text(TextId::AboutAddress))));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 18, 24, 18);
    layout->setSpacing(16);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(texts);
    // SetFixedSize fixes the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // Escape accepts, like Return and Enter, instead of rejecting. Other keys go to the base
    // dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) accept();
    else EffectsDialog::keyPressEvent(event);
}

void AboutBox::mousePressEvent(QMouseEvent* event) {
    // Only the left button closes the box, and other buttons are not passed on to the base dialog.
    if (event->button() == Qt::LeftButton) accept();
}

}  // namespace wayloom
