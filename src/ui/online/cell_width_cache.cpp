// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/cell_width_cache.h"

#include <QStyle>
#include <QWidget>
#include <cmath>

namespace wayloom {

namespace {

// Enough texts for a sheet of thousands of legs; beyond, the cache starts again rather than grow.
constexpr qsizetype MaxKept = 1 << 15;

}  // namespace

CellWidthCache::CellWidthCache(const QWidget& view) {
    QFont italic = view.font();
    italic.setItalic(true);
    QFont bold = view.font();
    bold.setBold(true);
    for (const QFont& font : {view.font(), italic, bold}) faces_.push_back({QFontMetricsF(font), {}});
    // The item delegate's hint: the text between margins of the focus frame's width plus one; the
    // table's grid line after it.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    extra_ = 2 * margin + 1;
}

int CellWidthCache::width(const QString& text, CellFace face) {
    Face& kept = faces_[static_cast<std::size_t>(face)];
    if (const auto found = kept.widths.constFind(text); found != kept.widths.cend()) return *found;
    if (kept.widths.size() >= MaxKept) kept.widths.clear();
    const int width = static_cast<int>(std::ceil(kept.metrics.horizontalAdvance(text))) + extra_;
    kept.widths.insert(text, width);
    return width;
}

}  // namespace wayloom
