/*
 * Builds and runs a block of funding rows, moving their values between the boxes and a ScreenEdit.
 * One event filter serves every box: it finds the box's cell in `cells_` and hands focus and key
 * events to the rule for that kind of box. The rules chain along a row: a fund source opens the
 * amounts, a nonzero amount opens its phase, and leaving a fund source can open the next row. The
 * count of rows in use lives in the edit session, and both `fill` and `gather` stop by it.
 * `setTables` must run before `fill`, which looks fund sources up in the lists, and `clear` must
 * run before `fill`, which skips empty amounts.
 */
#include "editing/funding_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

#include "app/prompter.h"
#include "app/readable_font.h"
#include "app/screen_text.h"
#include "editing/amount_box.h"
#include "editing/entry_rules.h"
#include "editing/list_box.h"
#include "storage/reference_files.h"
#include "text/counted.h"

namespace tip::gui {
namespace {

// The stem's letter case depends on the row, and Qt compares object names case-sensitively, so a
// lookup must spell it the same way. The column in the name counts from 0: row 6, column 3 is
// "listdol6_2" and row 9, column 1 is "Listdol9_0".
QString amountName(int row, int column) {
    const char* stem = row <= 4   ? "ListDol"
                       : row <= 8 ? "listdol"
                       : row == 9 ? "Listdol"
                                  : "ListDol";
    return QString("%1%2_%3").arg(stem).arg(row).arg(column - 1);
}

QString phaseName(int row, int column) {
    // Only row 1 has the lower-case stem: "listphase1_0", but "ListPhase2_0".
    return QString(row == 1 ? "listphase%1_%2" : "ListPhase%1_%2").arg(row).arg(column - 1);
}

// A list box filled or restyled after the window is shown measures its entries again,
// so that the entry shown is never cut off.
void fitToEntries(QComboBox* box) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

// A style other than these two, the empty one included, leaves the widget's font as it was.
void setBold(QWidget* widget, const std::string& style) {
    if (style != "Bold" && style != "Regular") return;
    QFont font = widget->font();
    font.setBold(style == "Bold");
    widget->setFont(font);
}

}  // namespace

FundingGrid::FundingGrid(const DataSet& dataSet, Prompter& prompter, int firstRow, int rowCount,
                         QString invalidPhaseMessage, EditSession& session, QWidget* parent)
    : QGroupBox(parent),
      data_(dataSet),
      prompter_(prompter),
      firstRow_(firstRow),
      invalidPhaseMessage_(std::move(invalidPhaseMessage)),
      session_(session),
      rows_(static_cast<std::size_t>(rowCount)) {
    // `rows_` already has its final size here; `build` only fills in the pointers.
    build();
}

void FundingGrid::build() {
    auto* layout = new QGridLayout(this);
    fundSourceLabel_ = new QLabel("Fund Source", this);
    fundSourceLabel_->setObjectName("LabelFS");
    layout->addWidget(fundSourceLabel_, 0, 0);
    for (int c = 1; c <= YearColumnCount; ++c) {
        QLabel* label = new QLabel(this);
        label->setObjectName(QString("LabelYear_%1").arg(c - 1));
        label->setAlignment(Qt::AlignCenter);
        nth(yearLabels_, c) = label;
        layout->addWidget(label, 0, 2 * c - 1, 1, 2, Qt::AlignHCenter);
    }
    for (int r = firstRow_; r <= lastRow(); ++r) {
        Row& row = indexed(rows_, r - firstRow_);
        int line = r - firstRow_ + 1;
        auto* fundSource = new ListBox(this);
        fundSource->setObjectName(QString("ListFS_%1").arg(r - firstRow_));
        fitToEntries(fundSource);
        fundSource->holdListDisabled();
        row.fundSource = fundSource;
        row.fundSource->installEventFilter(this);
        cells_.insert(row.fundSource, {r, 0});
        // `activated` comes only from a choice the user makes, not from `setCurrentIndex`, so
        // `fill` has to enable the row's amounts itself.
        connect(row.fundSource, &QComboBox::activated, this,
                [this, r] { setRowAmountsEnabled(r, true); });
        layout->addWidget(row.fundSource, line, 0);
        for (int c = 1; c <= YearColumnCount; ++c) {
            auto* amount = new AmountBox(this);
            amount->setObjectName(amountName(r, c));
            amount->fitWidestAmount();
            amount->installEventFilter(this);
            // `textChanged` also fires for text set by code, which keeps the phase box in step
            // during `clear` and `fill`; `textEdited` fires only for typing, so only typed text
            // goes through the entry check.
            connect(amount, &QLineEdit::textChanged, this, [this, r, c] { amountChanged(r, c); });
            connect(amount, &QLineEdit::textEdited, this, [this, amount](const QString& text) {
                acceptTypedField(amount, text, prompter_);
            });
            auto* phase = new ListBox(this);
            phase->setObjectName(phaseName(r, c));
            phase->setEditable(true);
            phase->setInsertPolicy(QComboBox::NoInsert);
            fitToEntries(phase);
            // Comes after `setEditable`, as the pop-up list is to be held only once the box is set
            // up.
            phase->holdListDisabled();
            phase->installEventFilter(this);
            // The editor inside the phase box is a widget of its own, so it is watched and entered
            // in `cells_` too; otherwise keys delivered to it would escape `phaseKey`.
            phase->lineEdit()->installEventFilter(this);
            nth(row.amounts, c) = amount;
            nth(row.phases, c) = phase;
            cells_.insert(amount, {r, c});
            cells_.insert(phase, {r, c});
            cells_.insert(phase->lineEdit(), {r, c});
            layout->addWidget(amount, line, 2 * c - 1);
            layout->addWidget(phase, line, 2 * c);
        }
    }
    clear();
}

QComboBox* FundingGrid::fundSourceBox(int row) const {
    return rowAt(row).fundSource;
}

AmountBox* FundingGrid::amountBox(int row, int column) const {
    return nth(rowAt(row).amounts, column);
}

QComboBox* FundingGrid::phaseBox(int row, int column) const {
    return nth(rowAt(row).phases, column);
}

void FundingGrid::setTables() {
    for (int c = 1; c <= YearColumnCount; ++c) {
        nth(yearLabels_, c)->setText(toScreen(yearColumnHeading(data_, c)));
    }
    QStringList phaseCodes;
    for (const Phase& p : data_.phases)
        phaseCodes << toScreen(p.code);
    for (int r = firstRow_; r <= lastRow(); ++r) {
        QComboBox* box = fundSourceBox(r);
        box->clear();
        // Only fund sources a funding row may name are offered; each entry keeps its
        // position in the table, so blank codes before it shift nothing.
        int positions = std::min(static_cast<int>(data_.fundSources.size()), MaxFundSourceIndex);
        // The item's data is the 1-based table position, not its place in the list. With codes
        // "A", "", "C" the list has two entries with data 1 and 3, and `fill` finds the third
        // source by its data at list index 1.
        for (int i = 1; i <= positions; ++i) {
            if (!data_.fundSource(i).code.empty())
                box->addItem(toScreen(data_.fundSource(i).code), i);
        }
        for (QComboBox* phase : rowAt(r).phases) {
            phase->clear();
            phase->addItems(phaseCodes);
        }
    }
    // Adding entries to an empty combo box makes Qt select the first one, so the choices have to
    // be dropped again after the refill.
    clear();
}

// The lists hold the same codes from one load to the next, so clearing leaves them
// and only drops the choices; cells already empty are left alone, as clearing runs on
// every project shown.
void FundingGrid::clear() {
    for (int r = firstRow_; r <= lastRow(); ++r) {
        QComboBox* box = fundSourceBox(r);
        if (box->currentIndex() != -1) box->setCurrentIndex(-1);
        box->setEnabled(false);
        for (int c = 1; c <= YearColumnCount; ++c) {
            QLineEdit* amount = amountBox(r, c);
            if (!amount->text().isEmpty()) {
                // Emits `textChanged`, so `amountChanged` runs within this call; the "accepted"
                // property is then reset to match the emptied box.
                amount->clear();
                amount->setProperty("accepted", QString());
            }
            amount->setEnabled(false);
            QComboBox* phase = phaseBox(r, c);
            if (phase->currentIndex() != -1) phase->setCurrentIndex(-1);
            // An editable box can hold typed text while its index is already -1, so the text is
            // checked apart from the index.
            if (!phase->currentText().isEmpty()) phase->setEditText({});
            phase->setEnabled(false);
        }
    }
}

// With 3 rows in use, the grid of rows 1 to 8 fills rows 1 to 3 and only enables the fund source
// of row 4, while a grid starting at row 9 does nothing. The session's count must therefore be set
// before this runs.
void FundingGrid::fill(const ScreenEdit& screen) {
    int inUse = session_.shownRowCount();
    for (int r = firstRow_; r <= std::min(inUse + 1, lastRow()); ++r) {
        fundSourceBox(r)->setEnabled(true);
        if (r > inUse) continue;
        const ScreenRow& held = screen.row(r);
        // An index of 0 matches no entry's data, so `findData` gives -1 and the box shows no
        // choice.
        fundSourceBox(r)->setCurrentIndex(fundSourceBox(r)->findData(held.fundSourceIndex));
        if (held.fundSourceIndex > 0) setRowAmountsEnabled(r, true);
        for (int c = 1; c <= YearColumnCount; ++c) {
            const ScreenCell& cell = held.cell(c);
            if (cell.amountText.empty() || cell.amountText == "0") continue;
            QString text = toScreen(cell.amountText);
            amountBox(r, c)->setText(text);
            amountBox(r, c)->setProperty("accepted", text);
            // Follows `setText`, whose change signal lets `amountChanged` set the phase box's
            // enabled state first.
            phaseBox(r, c)->setEnabled(true);
            phaseBox(r, c)->setEditText(toScreen(cell.phase));
        }
    }
}

// Rows past the count in use are not written, so `screen` keeps what it held for them. That
// includes a row whose fund source was just chosen but not yet left, since `leaveFundSource` is
// what counts it.
void FundingGrid::gather(ScreenEdit& screen) const {
    for (int r = firstRow_; r <= std::min(session_.shownRowCount(), lastRow()); ++r) {
        ScreenRow& row = screen.row(r);
        QComboBox* box = fundSourceBox(r);
        // Turns the choice back into the table position stored as item data; 0 stands for no
        // choice.
        row.fundSourceIndex = box->currentIndex() < 0 ? 0 : box->currentData().toInt();
        for (int c = 1; c <= YearColumnCount; ++c) {
            // Text that could not be stored was refused as it was typed.
            row.cell(c).amountText = fromScreen(amountBox(r, c)->text()).value_or("");
            row.cell(c).phase = fromScreen(phaseBox(r, c)->currentText()).value_or("");
        }
    }
}

void FundingGrid::applyFonts(const FontStyles& styles) {
    for (const Row& row : rows_) {
        for (AmountBox* amount : row.amounts) {
            setBold(amount, styles.amountStyle);
            // Measured after the bold is set, since the weight changes the width needed; in the
            // fixed layout the width belongs to `setCellSizes`.
            if (!fixedCells_) amount->fitWidestAmount();
        }
    }
    for (const Row& row : rows_) {
        for (QComboBox* phase : row.phases)
            setBold(phase, styles.phaseStyle);
    }
    for (const Row& row : rows_)
        setBold(row.fundSource, styles.fundSourceStyle);
}

// ---- sizes and fonts -------------------------------------------------------------------

namespace {

void setWidth(QWidget* widget, int width) {
    if (width > 0) {
        widget->setFixedWidth(width);
    } else {
        // `setFixedWidth` sets both the minimum and the maximum, so both must be released for the
        // layout to size the widget again.
        widget->setMinimumWidth(0);
        widget->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void setHeight(QWidget* widget, int height) {
    if (height > 0) {
        widget->setFixedHeight(height);
    } else {
        widget->setMinimumHeight(0);
        widget->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

}  // namespace

void FundingGrid::setCellSizes(const std::optional<CellSizes>& sizes) {
    // Without sizes every measure is 0, which `setWidth` and `setHeight` take as the order to
    // release the widget.
    CellSizes s = sizes.value_or(CellSizes{});
    fixedCells_ = sizes.has_value();
    for (QLabel* label : yearLabels_)
        setWidth(label, s.yearLabelWidth);
    for (const Row& row : rows_) {
        setWidth(row.fundSource, s.fundSourceWidth);
        setHeight(row.fundSource, s.height);
        for (AmountBox* amount : row.amounts) {
            if (sizes) amount->setFixedWidth(s.amountWidth);
            if (!sizes) amount->fitWidestAmount();
        }
        for (QComboBox* phase : row.phases) {
            setWidth(phase, s.phaseWidth);
            setHeight(phase, s.height);
        }
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // A spacing or margin of -1 hands the value back to the widget style's default.
    grid->setHorizontalSpacing(sizes ? 0 : -1);
    grid->setVerticalSpacing(sizes ? s.rowSpacing : -1);
    if (sizes) {
        QMargins margins = grid->contentsMargins();
        grid->setContentsMargins(s.sideMargin, margins.top(), s.sideMargin, margins.bottom());
    } else {
        grid->setContentsMargins(-1, -1, -1, -1);
    }
    // Must come last, as it reads the fund-source height set above.
    matchAmountHeights();
}

// Fonts only: the amount boxes keep their fixed height until `matchAmountHeights` runs again.
void FundingGrid::setGridFonts(int fundSourcePoints, int amountPoints, int phasePoints,
                               int labelPoints) {
    for (const Row& row : rows_) {
        setReadablePoints(row.fundSource, fundSourcePoints);
        for (QComboBox* phase : row.phases)
            setReadablePoints(phase, phasePoints);
    }
    setAmountPoints(amountPoints);
    for (QLabel* label : yearLabels_)
        setReadablePoints(label, labelPoints);
    setReadablePoints(fundSourceLabel_, labelPoints);
}

void FundingGrid::setAmountPoints(int points) {
    for (const Row& row : rows_) {
        for (AmountBox* amount : row.amounts) {
            setReadablePoints(amount, points);
            if (!fixedCells_) amount->fitWidestAmount();
        }
    }
}

void FundingGrid::matchAmountHeights() {
    // A box sized by the layout is as tall as its font asks; the row's boxes line up
    // with the fund-source box, which sets the row's height.
    int height = rows_.front().fundSource->sizeHint().height();
    // A maximum below Qt's limit means `setHeight` fixed the box, and that height wins over the
    // hint. The first row can speak for all, since every row is given the same height.
    if (rows_.front().fundSource->maximumHeight() != QWIDGETSIZE_MAX)
        height = rows_.front().fundSource->maximumHeight();
    for (const Row& row : rows_) {
        for (AmountBox* amount : row.amounts)
            amount->setFixedHeight(height);
    }
}

// Meaningful only after `matchAmountHeights` has fixed the height: a font needing 26 pixels in a
// box held to 22 gives true, while an unfixed box has Qt's huge maximum and gives false.
bool FundingGrid::amountsWavy() const {
    QLineEdit* amount = rows_.front().amounts[0];
    return amount->sizeHint().height() > amount->maximumHeight();
}

void FundingGrid::setRowAmountsEnabled(int row, bool enabled) {
    for (int c = 1; c <= YearColumnCount; ++c)
        amountBox(row, c)->setEnabled(enabled);
}

void FundingGrid::leaveFundSource(int row) {
    // Rows open in order: leaving the first row not yet in use, with a fund source
    // chosen, puts it in use and opens the next.
    if (fundSourceBox(row)->currentIndex() < 0 || row - 1 != session_.shownRowCount()) return;
    session_.fundingRowOpened();
    // The grid's last row has no successor here; the grid that holds the next row enables it in
    // its own `fill`.
    if (row < lastRow()) fundSourceBox(row + 1)->setEnabled(true);
}

// Empty text or a value of zero ends with the phase box disabled, any other amount with it
// enabled. The phase text itself stays until `amountLeft` clears it, so passing through zero while
// typing does not lose it.
void FundingGrid::amountChanged(int row, int column) {
    QString text = amountBox(row, column)->text();
    bool amount = !text.isEmpty() && amountTextValue(text.toStdString()) != 0;
    if (!text.isEmpty()) phaseBox(row, column)->setEnabled(true);
    if (!amount) phaseBox(row, column)->setEnabled(false);
}

// An amount worth zero is stored as an empty cell: typing "0" and leaving clears both the amount
// and its phase.
void FundingGrid::amountLeft(int row, int column) {
    QLineEdit* box = amountBox(row, column);
    if (amountTextValue(box->text().toStdString()) == 0) {
        box->clear();
        box->setProperty("accepted", QString());
        phaseBox(row, enteredColumn_)->setEditText({});
    }
    if (!box->text().isEmpty() && enteredText_.isEmpty()) {
        // A newly typed amount is followed at once by its phase.
        QComboBox* phase = phaseBox(row, enteredColumn_);
        // Waits for the event loop because the focus is still moving while this runs. Passing
        // `phase` as the context drops the call if the box is destroyed first.
        QTimer::singleShot(0, phase, [phase] { phase->setFocus(Qt::OtherFocusReason); });
    }
}

// True means the key is used up here, false that the box handles it as usual. Moving, confirming,
// F4 and Ctrl or Alt combinations are let through so that navigation and shortcuts keep working.
bool FundingGrid::phaseKey(QComboBox* box, QKeyEvent* key) {
    int code = key->key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab || code == Qt::Key_Up ||
        code == Qt::Key_Down || code == Qt::Key_Left || code == Qt::Key_Right ||
        code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Escape ||
        code == Qt::Key_F4 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    QString text = key->text();
    char typed =
        text.size() == 1 && text[0].unicode() < 128 ? static_cast<char>(text[0].unicode()) : '\0';
    // Replaces the whole text, so one key press decides the phase. A key that yields no single
    // ASCII character is looked up as '\0'.
    box->setEditText(QString::fromStdString(phaseForKey(typed)));
    return true;
}

void FundingGrid::setSettlingButtons(std::initializer_list<QWidget*> buttons) {
    settlingButtons_ = QList<QWidget*>(buttons);
}

void FundingGrid::phaseLeft(int row, int column) {
    QComboBox* box = phaseBox(row, column);
    // The message box runs its own event loop, in which focus events may arrive; the flag stops a
    // second message from opening over the first. A disabled phase box has no amount to qualify
    // and is not checked.
    if (checkingPhase_ || !box->isEnabled()) return;
    // The focus has already moved on as the box is told it lost it.
    if (settlingButtons_.contains(QApplication::focusWidget())) return;
    auto phase = fromScreen(box->currentText());
    // Text that `fromScreen` cannot convert counts as an invalid phase too.
    if (phase && isPhaseCode(data_, *phase)) return;
    checkingPhase_ = true;
    prompter_.message(invalidPhaseMessage_);
    checkingPhase_ = false;
    // Brings the user back to the box once the current focus change has finished; setting the
    // focus directly would interfere with it.
    QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
}

bool FundingGrid::locate(QObject* object, int& row, int& column) const {
    auto it = cells_.constFind(object);
    if (it == cells_.constEnd()) return false;
    row = it->first;
    column = it->second;
    return true;
}

bool FundingGrid::eventFilter(QObject* watched, QEvent* event) {
    // Every event of every box passes here, the enabled and text changes of a whole
    // grid among them as a project is shown: only focus and keys need the box's cell.
    auto type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    int row = 0;
    int column = 0;
    if (!locate(watched, row, column)) return QGroupBox::eventFilter(watched, event);
    // Column 0 is the fund source and has no phase box, so it must be ruled out before `phaseBox`
    // is asked for a 1-based column.
    bool isPhase = column > 0 && (watched == phaseBox(row, column) ||
                                  watched == phaseBox(row, column)->lineEdit());
    switch (event->type()) {
        case QEvent::FocusIn:
            if (column > 0 && watched == amountBox(row, column)) {
                enteredColumn_ = column;
                // Kept for `amountLeft`: a box entered empty and left with "150" sends the focus
                // to its phase, while one changed from "100" to "150" does not.
                enteredText_ = amountBox(row, column)->text();
            }
            break;
        case QEvent::FocusOut: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to a message box, a pop-up or another window is not leaving the box.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            if (column == 0) {
                leaveFundSource(row);
            } else if (watched == amountBox(row, column)) {
                amountLeft(row, column);
            } else if (watched == phaseBox(row, column)) {
                phaseLeft(row, column);
            }
            break;
        }
        case QEvent::KeyPress:
            if (isPhase) return phaseKey(phaseBox(row, column), static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
    }
    // Focus events are only observed, so the box still receives them; a phase key that `phaseKey`
    // used up never gets this far.
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace tip::gui
