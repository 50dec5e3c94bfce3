// Fonts set to a size in points that the screen really draws at that size.
#pragma once

class QWidget;

namespace tip::gui {

// Gives `widget` its font at `points` (never below the smallest readable size). A family
// that only comes in fixed sizes gives way to the system's general font, which scales,
// so that a larger size never leaves the text at a size the family happens to have.
void setReadablePoints(QWidget* widget, int points);

}  // namespace tip::gui
