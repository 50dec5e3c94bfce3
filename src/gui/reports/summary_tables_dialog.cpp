/*
 * Offers the summary tables as check boxes and writes every tick straight into the caller's
 * selection, so OK has nothing left to copy. A box's toggled signal passes its choice number to
 * the selection. The box for all document tables carries no choice: it only switches other boxes,
 * whose own signals then do the updating. Cancelling does not restore the selection, so a caller
 * has to go by the dialog's result.
 */
#include "reports/summary_tables_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialog_buttons.h"
#include "app/screen_text.h"
#include "text/counted.h"

namespace tip::gui {

SummaryTablesDialog::SummaryTablesDialog(const std::vector<std::string>& captions,
                                         TableSelection& selection, QWidget* parent)
    : QDialog(parent), selection_(selection) {
    setObjectName("frmMultTables");
    setWindowTitle("Summary Tables");
    // A choice left over from the caller would stay set with no tick to show it, as toggled
    // reports only changes.
    selection_ = TableSelection{};

    // Check1 to Check10 and the choice each carries; Check5 carries none.
    struct Box {
        const char* name;
        int choice;
    };
    constexpr Box ForDocument[] = {{"Check1", 1}, {"Check2", 2}, {"Check3", 3}, {"Check4", 4}};
    constexpr Box NotForDocument[] = {
        {"Check6", 5}, {"Check7", 6}, {"Check8", 7}, {"Check9", 8}, {"Check10", 9}};

    auto makeBox = [this, &captions](const Box& box, QWidget* frame) {
        auto* check = new QCheckBox(toScreen(tableChoiceCaption(captions, box.choice)), frame);
        check->setObjectName(box.name);
        // Filed by choice, not by name: Check6 is stored under 5. tickDocumentTables finds the
        // boxes this way.
        indexed(choiceBoxes_, box.choice) = check;
        // The choice is copied into the handler, because `box` refers to an array that is gone
        // once the constructor returns.
        connect(check, &QCheckBox::toggled, this,
                [this, choice = box.choice](bool ticked) { selection_.set(choice, ticked); });
        return check;
    };

    auto* document = new QGroupBox("For TIP Document", this);
    auto* documentLayout = new QVBoxLayout(document);
    for (const Box& box : ForDocument)
        documentLayout->addWidget(makeBox(box, document));
    auto* allTables = new QCheckBox("All Tables for Document", document);
    allTables->setObjectName("Check5");
    documentLayout->addWidget(allTables);
    documentLayout->addStretch();
    connect(allTables, &QCheckBox::toggled, this, &SummaryTablesDialog::tickDocumentTables);

    auto* other = new QGroupBox("Not For TIP Document", this);
    auto* otherLayout = new QVBoxLayout(other);
    for (const Box& box : NotForDocument)
        otherLayout->addWidget(makeBox(box, other));

    DialogButtons buttons = makeDialogButtons(this);
    buttons.cancel->setObjectName("Command1");
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* frames = new QHBoxLayout;
    frames->addWidget(document);
    frames->addWidget(other);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons.row);
}

// Each box whose state changes updates its choice as a click would.
void SummaryTablesDialog::tickDocumentTables(bool ticked) {
    for (int choice : DocumentTableChoices)
        indexed(choiceBoxes_, choice)->setChecked(ticked);
}

}  // namespace tip::gui
