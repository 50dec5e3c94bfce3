/*
 * Applies a point size with a lower limit, replacing a family that does not scale; of the old
 * font's style, only the boldness is carried over.
 */
#include "app/readable_font.h"

#include <QFontDatabase>
#include <QWidget>
#include <algorithm>

#include "screen/screen_geometry.h"

namespace tip::gui {

void setReadablePoints(QWidget* widget, int points) {
    QFont font = widget->font();
    if (!QFontDatabase::isScalable(font.family())) {
        QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        general.setBold(font.bold());
        font = general;
    }
    font.setPointSize(std::max(points, MinimumReadablePoints));
    widget->setFont(font);
}

}  // namespace tip::gui
