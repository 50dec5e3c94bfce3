// A funding grid: rows of a fund-source box, seven amount boxes and seven phase
// boxes, with the rules each box applies while the user types and moves about. The
// main window shows funding rows 1 to 8 in one; the Other dialog rows 9 and 10 in
// another. Both share the count of rows in use, which rows open in order.
#pragma once

#include <QGroupBox>
#include <QHash>
#include <QList>
#include <initializer_list>
#include <optional>
#include <vector>

#include "editing/edit_session.h"
#include "editing/screen_edit.h"
#include "model/data_set.h"
#include "text/counted.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tip::gui {

class AmountBox;
class Prompter;

class FundingGrid : public QGroupBox {
    Q_OBJECT

  public:
    // Funding rows firstRow .. firstRow + rowCount - 1; the count of funding rows in
    // use is the edit session's, which a row opened here adds to; `invalidPhaseMessage`
    // is told when a phase box is left holding no phase code.
    FundingGrid(const DataSet& dataSet, Prompter& prompter, int firstRow, int rowCount,
                QString invalidPhaseMessage, EditSession& session, QWidget* parent = nullptr);

    // Refills the fund-source and phase lists and the year headings from the tables.
    void setTables();
    // clearFundingGrid: every box emptied and disabled.
    void clear();
    // fillFundingGrid: the grid's rows as the screen edit holds them, for the rows in
    // use; the fund-source box of the first row not in use is enabled too.
    void fill(const ScreenEdit& screen);
    // The grid's rows in use, into the screen edit.
    void gather(ScreenEdit& screen) const;
    // applyFundingFonts.
    void applyFonts(const FontStyles& styles);
    // Focus that moves from a phase box to one of `buttons` leaves the box without its
    // check: each of them settles the edit itself (OK refuses an amount without its
    // phase, naming it; Cancel abandons the edit at once).
    void setSettlingButtons(std::initializer_list<QWidget*> buttons);

    // The sizes of the grid's cells in the full-screen layout, in pixels: every box
    // `height` tall, amount and phase boxes side by side without a gap.
    struct CellSizes {
        int fundSourceWidth = 0, amountWidth = 0, phaseWidth = 0, yearLabelWidth = 0;
        int height = 0, rowSpacing = 0, sideMargin = 0;
    };
    // Fixed cell sizes, or with none the sizes the boxes' texts need.
    void setCellSizes(const std::optional<CellSizes>& sizes);
    // The fonts of the fund-source, amount and phase boxes and of the labels, in
    // points; each box keeps its bold.
    void setGridFonts(int fundSourcePoints, int amountPoints, int phasePoints, int labelPoints);
    // Every amount box's font `points` points, keeping its room for the widest amount.
    void setAmountPoints(int points);
    // Every amount box as tall as the fund-source boxes.
    void matchAmountHeights();
    // True when the amount boxes' font needs more height than the fund-source boxes have.
    bool amountsWavy() const;

    QComboBox* fundSourceBox(int row) const;
    QLabel* yearLabel(int column) const { return nth(yearLabels_, column); }
    QLabel* fundSourceLabel() const { return fundSourceLabel_; }
    AmountBox* amountBox(int row, int column) const;
    QComboBox* phaseBox(int row, int column) const;
    int firstRow() const { return firstRow_; }
    int lastRow() const { return firstRow_ + static_cast<int>(rows_.size()) - 1; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        QComboBox* fundSource = nullptr;
        std::array<AmountBox*, YearColumnCount> amounts{};
        std::array<QComboBox*, YearColumnCount> phases{};
    };

    void build();
    const Row& rowAt(int row) const { return indexed(rows_, row - firstRow_); }
    void leaveFundSource(int row);
    void amountChanged(int row, int column);
    void amountLeft(int row, int column);
    bool phaseKey(QComboBox* box, QKeyEvent* key);
    void phaseLeft(int row, int column);
    void setRowAmountsEnabled(int row, bool enabled);
    bool locate(QObject* object, int& row, int& column) const;

    const DataSet& data_;
    Prompter& prompter_;
    int firstRow_;
    QString invalidPhaseMessage_;
    EditSession& session_;
    std::vector<Row> rows_;
    QHash<QObject*, std::pair<int, int>> cells_;  // each box's row and column (0: fund source)
    QList<QWidget*> settlingButtons_;             // setSettlingButtons
    std::array<QLabel*, YearColumnCount> yearLabels_{};
    QLabel* fundSourceLabel_ = nullptr;
    bool fixedCells_ = false;  // the full-screen layout's sizes
    int enteredColumn_ = 1;
    QString enteredText_;
    bool checkingPhase_ = false;
};

}  // namespace tip::gui
