#include "editing/funding_grid.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/entry_rules.h"
#include "storage/reference_files.h"
#include "text/number_format.h"

namespace tip::gui {
namespace {

QString amountName(int row, int column) {
    return QString(row <= 4 ? "ListDol%1_%2" : "listdol%1_%2").arg(row).arg(column - 1);
}

QString phaseName(int row, int column) {
    return QString(row == 1 ? "listphase%1_%2" : "ListPhase%1_%2").arg(row).arg(column - 1);
}

// The plain decimal form of a held amount; nothing for an empty or zero one.
QString shownAmount(const Amount& amount) {
    if (amount.isText())
        return amount.textValue() == "0" ? QString() : toScreen(amount.textValue());
    if (amount.isEmpty() || amount.value() == 0) return {};
    return QString::fromStdString(formatGeneral(amount.value()));
}

void setBold(QWidget* widget, const std::string& style) {
    if (style != "Bold" && style != "Regular") return;
    QFont font = widget->font();
    font.setBold(style == "Bold");
    widget->setFont(font);
}

}  // namespace

FundingGrid::FundingGrid(const DataSet& dataSet, Prompter& prompter, QWidget* parent)
    : QGroupBox("Funding Information", parent), data_(dataSet), prompter_(prompter) {
    setObjectName("FrameFunding");
    build();
}

void FundingGrid::build() {
    auto* layout = new QGridLayout(this);
    auto* fundSourceLabel = new QLabel("Fund Source", this);
    fundSourceLabel->setObjectName("LabelFS");
    layout->addWidget(fundSourceLabel, 0, 0);
    for (int c = 1; c <= YearColumnCount; ++c) {
        QLabel* label = new QLabel(this);
        label->setObjectName(QString("LabelYear_%1").arg(c - 1));
        label->setAlignment(Qt::AlignCenter);
        yearLabels_[static_cast<std::size_t>(c - 1)] = label;
        layout->addWidget(label, 0, 2 * c - 1, 1, 2);
    }
    for (int r = 1; r <= GridRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r - 1)];
        row.fundSource = new QComboBox(this);
        row.fundSource->setObjectName(QString("ListFS_%1").arg(r - 1));
        row.fundSource->installEventFilter(this);
        cells_.insert(row.fundSource, {r, 0});
        connect(row.fundSource, &QComboBox::activated, this, [this, r](int index) {
            chooseFundSource(r, fundSourceBox(r)->itemData(index).toInt());
        });
        layout->addWidget(row.fundSource, r, 0);
        for (int c = 1; c <= YearColumnCount; ++c) {
            auto* amount = new QLineEdit(this);
            amount->setObjectName(amountName(r, c));
            amount->setAlignment(Qt::AlignRight);
            amount->installEventFilter(this);
            connect(amount, &QLineEdit::textChanged, this, [this, r, c] { amountChanged(r, c); });
            connect(amount, &QLineEdit::textEdited, this, [this, amount](const QString& text) {
                QString problem;
                auto bytes = fromScreen(text, &problem);
                if (bytes && fieldTextProblem(*bytes)) problem = FieldCharacterMessage;
                if (problem.isEmpty()) {
                    amount->setProperty("accepted", text);
                    return;
                }
                amount->setText(amount->property("accepted").toString());
                prompter_.message(problem);
            });
            auto* phase = new QComboBox(this);
            phase->setObjectName(phaseName(r, c));
            phase->setEditable(true);
            phase->setInsertPolicy(QComboBox::NoInsert);
            phase->installEventFilter(this);
            phase->lineEdit()->installEventFilter(this);
            row.amounts[static_cast<std::size_t>(c - 1)] = amount;
            row.phases[static_cast<std::size_t>(c - 1)] = phase;
            cells_.insert(amount, {r, c});
            cells_.insert(phase, {r, c});
            cells_.insert(phase->lineEdit(), {r, c});
            layout->addWidget(amount, r, 2 * c - 1);
            layout->addWidget(phase, r, 2 * c);
        }
    }
    clear();
}

QLineEdit* FundingGrid::amountBox(int row, int column) const {
    return rows_[static_cast<std::size_t>(row - 1)].amounts[static_cast<std::size_t>(column - 1)];
}

QComboBox* FundingGrid::phaseBox(int row, int column) const {
    return rows_[static_cast<std::size_t>(row - 1)].phases[static_cast<std::size_t>(column - 1)];
}

void FundingGrid::setTables() {
    for (int c = 1; c <= YearColumnCount; ++c) {
        yearLabels_[static_cast<std::size_t>(c - 1)]->setText(
            toScreen(yearColumnHeading(data_, c)));
    }
    QStringList phaseCodes;
    for (const Phase& p : data_.phases)
        phaseCodes << toScreen(p.code);
    for (int r = 1; r <= GridRows; ++r) {
        QComboBox* box = fundSourceBox(r);
        box->clear();
        // Only fund sources a funding row may name are offered; each entry keeps its
        // position in the table, so blank codes before it shift nothing.
        int positions = std::min(static_cast<int>(data_.fundSources.size()), MaxFundSourceIndex);
        for (int i = 1; i <= positions; ++i) {
            if (!data_.fundSource(i).code.empty())
                box->addItem(toScreen(data_.fundSource(i).code), i);
        }
        for (QComboBox* phase : rows_[static_cast<std::size_t>(r - 1)].phases) {
            phase->clear();
            phase->addItems(phaseCodes);
        }
    }
    clear();
}

// The fund-source lists hold the same codes from one load to the next, so clearing
// leaves them and only drops the choices.
void FundingGrid::clear() {
    for (int r = 1; r <= GridRows; ++r) {
        QComboBox* box = fundSourceBox(r);
        if (box->currentIndex() != -1) box->setCurrentIndex(-1);
        box->setEnabled(false);
        for (int c = 1; c <= YearColumnCount; ++c) {
            // Cells already empty are left alone: clearing runs on every project shown.
            QLineEdit* amount = amountBox(r, c);
            if (!amount->text().isEmpty()) {
                amount->clear();
                amount->setProperty("accepted", QString());
            }
            amount->setEnabled(false);
            QComboBox* phase = phaseBox(r, c);
            if (phase->currentIndex() != -1) phase->setCurrentIndex(-1);
            if (!phase->currentText().isEmpty()) phase->setEditText({});
            phase->setEnabled(false);
        }
    }
    shownRowCount_ = 0;
}

void FundingGrid::fill(const Project& project) {
    int n = project.fundingCount;
    shownRowCount_ = n;
    for (int r = 1; r <= std::min(n + 1, GridRows); ++r) {
        fundSourceBox(r)->setEnabled(true);
        if (r > n) continue;
        const FundingRow& held = project.fundingRow(r);
        int index = fundSourceBox(r)->findData(held.fundSourceIndex);
        fundSourceBox(r)->setCurrentIndex(index);
        setRowAmountsEnabled(r, true);
        for (int c = 1; c <= YearColumnCount; ++c) {
            QString text = shownAmount(held.amount(c));
            if (text.isEmpty()) continue;
            amountBox(r, c)->setText(text);
            amountBox(r, c)->setProperty("accepted", text);
            phaseBox(r, c)->setEnabled(true);
            phaseBox(r, c)->setEditText(toScreen(held.phase(c)));
        }
    }
}

void FundingGrid::gather(ScreenEdit& screen) const {
    screen.shownRowCount = shownRowCount_;
    for (int r = 1; r <= std::min(shownRowCount_, GridRows); ++r) {
        ScreenRow& row = screen.row(r);
        QComboBox* box = fundSourceBox(r);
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
        for (QLineEdit* amount : row.amounts)
            setBold(amount, styles.amountStyle);
    }
    for (const Row& row : rows_) {
        for (QComboBox* phase : row.phases)
            setBold(phase, styles.phaseStyle);
    }
    for (const Row& row : rows_)
        setBold(row.fundSource, styles.fundSourceStyle);
}

void FundingGrid::setRowAmountsEnabled(int row, bool enabled) {
    for (int c = 1; c <= YearColumnCount; ++c)
        amountBox(row, c)->setEnabled(enabled);
}

void FundingGrid::chooseFundSource(int row, int position) {
    if (position > 0) setRowAmountsEnabled(row, true);
}

void FundingGrid::leaveFundSource(int row) {
    // Rows open in order: leaving the first row not yet in use, with a fund source
    // chosen, puts it in use and opens the next.
    if (fundSourceBox(row)->currentIndex() < 0 || row - 1 != shownRowCount_) return;
    ++shownRowCount_;
    if (shownRowCount_ < GridRows) fundSourceBox(row + 1)->setEnabled(true);
}

void FundingGrid::amountChanged(int row, int column) {
    QString text = amountBox(row, column)->text();
    bool amount = !text.isEmpty() && amountTextValue(text.toStdString()) != 0;
    if (!text.isEmpty()) phaseBox(row, column)->setEnabled(true);
    if (!amount) phaseBox(row, column)->setEnabled(false);
}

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
        QTimer::singleShot(0, phase, [phase] { phase->setFocus(Qt::OtherFocusReason); });
    }
}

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
    box->setEditText(QString::fromStdString(phaseForKey(typed)));
    return true;
}

void FundingGrid::phaseLeft(int row, int column) {
    QComboBox* box = phaseBox(row, column);
    if (checkingPhase_ || !box->isEnabled()) return;
    auto phase = fromScreen(box->currentText());
    if (phase && isPhaseCode(data_, *phase)) return;
    checkingPhase_ = true;
    prompter_.message(InvalidPhaseMessage);
    checkingPhase_ = false;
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
    int row = 0;
    int column = 0;
    if (!locate(watched, row, column)) return QGroupBox::eventFilter(watched, event);
    bool isPhase = column > 0 && (watched == phaseBox(row, column) ||
                                  watched == phaseBox(row, column)->lineEdit());
    switch (event->type()) {
        case QEvent::FocusIn:
            if (column > 0 && watched == amountBox(row, column)) {
                enteredColumn_ = column;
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
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace tip::gui
