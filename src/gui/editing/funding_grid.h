// The funding grid of the main window: eight rows of a fund-source box, seven amount
// boxes and seven phase boxes, with the rules each box applies while the user types
// and moves about. The grid holds the edit as text until the main window gathers it
// into a ScreenEdit.
#pragma once

#include <QGroupBox>
#include <QHash>
#include <array>

#include "editing/screen_edit.h"
#include "model/data_set.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tip::gui {

class Prompter;

constexpr int GridRows = 8;

class FundingGrid : public QGroupBox {
    Q_OBJECT

  public:
    FundingGrid(const DataSet& dataSet, Prompter& prompter, QWidget* parent = nullptr);

    // Refills the fund-source and phase lists and the year headings from the tables.
    void setTables();
    // clearFundingGrid: every box emptied and disabled, the fund-source lists refilled.
    void clear();
    // fillFundingGrid: funding rows 1 to 8 of the project.
    void fill(const Project& project);
    // The grid's part of the screen edit: shownRowCount and rows 1 to 8.
    void gather(ScreenEdit& screen) const;
    int shownRowCount() const { return shownRowCount_; }
    // applyFundingFonts.
    void applyFonts(const FontStyles& styles);

    QComboBox* fundSourceBox(int row) const {
        return rows_[static_cast<std::size_t>(row - 1)].fundSource;
    }
    QLineEdit* amountBox(int row, int column) const;
    QComboBox* phaseBox(int row, int column) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row {
        QComboBox* fundSource = nullptr;
        std::array<QLineEdit*, YearColumnCount> amounts{};
        std::array<QComboBox*, YearColumnCount> phases{};
    };

    void build();
    void chooseFundSource(int row, int position);
    void leaveFundSource(int row);
    void amountChanged(int row, int column);
    void amountLeft(int row, int column);
    bool phaseKey(QComboBox* box, QKeyEvent* key);
    void phaseLeft(int row, int column);
    void setRowAmountsEnabled(int row, bool enabled);
    bool locate(QObject* object, int& row, int& column) const;

    const DataSet& data_;
    Prompter& prompter_;
    std::array<Row, GridRows> rows_{};
    QHash<QObject*, std::pair<int, int>> cells_;  // each box's row and column (0: fund source)
    std::array<QLabel*, YearColumnCount> yearLabels_{};
    int shownRowCount_ = 0;
    int enteredColumn_ = 1;
    QString enteredText_;
    bool checkingPhase_ = false;
};

}  // namespace tip::gui
