// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widths the trip sheet's cells take as its items draw them (the text's advance in the item's
// font and the item's margins), kept by text: after an edit nearly every text of the sheet is the
// one measured before, and measuring every cell again through the item delegate (what
// resizeColumnsToContents does) was most of the time the sheet took to follow an edit.
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <vector>

class QWidget;

namespace wayloom {

enum class CellFace { Regular, Italic, Bold };

class CellWidthCache {
public:
    // The items' font, margins and grid are those of `view` (an item view) as it is now.
    explicit CellWidthCache(const QWidget& view);
    // The width a column needs for `text` in `face`: never narrower than the item delegate's hint.
    int width(const QString& text, CellFace face);

private:
    struct Face {
        QFontMetricsF metrics;
        QHash<QString, int> widths;
    };
    std::vector<Face> faces_;  // by CellFace
    int extra_ = 0;            // the margins on both sides and the grid line
};

}  // namespace wayloom
