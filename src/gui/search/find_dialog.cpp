/*
 * Collects search criteria from a column of boxes, runs the search over the loaded data set and
 * opens a window on the results. Municipality and division exclude each other, as do functional
 * class and street or route: choosing an entry in one, or finishing a text in the route box,
 * disables its partner until the first is emptied. The criteria are read afresh from the boxes
 * whenever they are needed, so the buttons and the search work from the same values. Changes made
 * by code do not raise the signals that typing does, which is why clearing has to update the pairs
 * and buttons itself.
 */
#include "search/find_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/busy_notice.h"
#include "app/command_host.h"
#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "app/workspace.h"
#include "editing/description_box.h"
#include "editing/project_editor.h"
#include "search/find_results_window.h"
#include "text/blanks.h"
#include "text/counted.h"

namespace tip::gui {

namespace {

QString textOf(const QWidget* box) {
    // Whatever is not a combo box is taken for a line edit without a check, so only these two
    // kinds may be passed in.
    if (auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText();
    return static_cast<const QLineEdit*>(box)->text();
}

// The criterion a box holds, in the data set's code page, without surrounding blanks.
std::string criterionOf(const QWidget* box) {
    // A text that does not convert to the code page counts as empty, and so does one of blanks
    // alone.
    return trimmed(fromScreen(textOf(box)).value_or(""));
}

// A box of a pair with its label, shut out or freed together.
void setBoxEnabled(QWidget* box, QLabel* label, bool enabled) {
    box->setEnabled(enabled);
    label->setEnabled(enabled);
}

void addEntries(QComboBox* box, const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
        // An empty entry would be a choice in the list that sets no criterion.
        if (!entry.empty()) box->addItem(toScreen(entry));
    }
}

}  // namespace

void openFind(CommandHost& host, ProjectEditor& editor, ReportCommands& reports) {
    // Tested before the menus are suspended, so that this early return leaves nothing to resume.
    // After that, exec() blocks until the dialog closes, and the two menu calls must stay paired
    // around it.
    if (!host.workspace().dataLoaded) return;
    host.suspendMenus();
    FindDialog dialog(host, editor, reports);
    dialog.exec();
    host.resumeMenus();
}

FindDialog::FindDialog(CommandHost& host, ProjectEditor& editor, ReportCommands& reports)
    : QDialog(host.mainWindow()), host_(host), editor_(editor), reports_(reports) {
    setObjectName("frmFind");
    setWindowTitle("Find Projects");
    // The order matters: fillLists needs the boxes that build creates, and evaluateButtons reads
    // the boxes and, for a chosen project type, groups_ as well.
    build();
    fillLists();
    evaluateButtons(false);
    installContextHelp(this);
    exit_->setFocus();
}

QComboBox* FindDialog::listBox(const char* name, bool editable) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(editable);
    // Without this, Enter in an editable box would add the typed text to its list of entries.
    if (editable) box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(24);
    return box;
}

QLabel* FindDialog::label(const char* name, const char* caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    return l;
}

void FindDialog::build() {
    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](QLabel* l, QWidget* box) {
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    };
    listJur_ = listBox("ListJur", true);
    addRow(label("LabelJur", "Jurisdiction:"), listJur_);
    listMun_ = listBox("ListMun", true);
    labelMun_ = label("LabelMun", "Municipality:");
    addRow(labelMun_, listMun_);
    listDiv_ = listBox("ListDiv", true);
    labelDiv_ = label("LabelDiv", "Project Division:");
    addRow(labelDiv_, listDiv_);
    listFsType_ = listBox("ListFSType", true);
    addRow(label("LabelFSType", "Type of Funding:"), listFsType_);
    findFs_ = listBox("cmbFindFS", true);
    addRow(label("lblFindFS", "Fund Source:"), findFs_);
    listFc_ = listBox("ListFC", false);
    labelFc_ = label("LabelFC", "Functional Class:");
    addRow(labelFc_, listFc_);
    listRt_ = new QLineEdit(this);
    listRt_->setObjectName("ListRt");
    labelRt_ = label("LabelRt", "Street or Route:");
    addRow(labelRt_, listRt_);
    listAq_ = listBox("ListAQ", true);
    addRow(label("LabelAQ", "Air Quality Status:"), listAq_);
    listType_ = listBox("ListType", false);
    addRow(label("LabelType", "Project Type:"), listType_);

    findProject_ = namedButton(this, "FindProject", "Show Matching Projects");
    clear_ = namedButton(this, "ClearEntries", "Clear Entries");
    exit_ = namedButton(this, "ExitButton", "Exit");
    // Enter presses the button that has the focus; there is no default button.
    for (QPushButton* button : {findProject_, clear_, exit_})
        button->setAutoDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({findProject_, clear_, exit_}));

    // Type of Funding is not among them: changing it does not re-evaluate the buttons, though
    // criteria() still reads its value.
    for (QComboBox* box : {listJur_, listMun_, listDiv_, findFs_, listFc_, listAq_, listType_})
        watch(box);
    watchRoute();
    connect(findProject_, &QPushButton::clicked, this, &FindDialog::searchProjects);
    connect(clear_, &QPushButton::clicked, this, &FindDialog::clearEntries);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

void FindDialog::fillLists() {
    const DataSet& dataSet = host_.workspace().data;
    addEntries(listJur_, dataSet.jurisdictions.entries());
    for (const Municipality& municipality : dataSet.municipalities) {
        if (!municipality.name.empty()) listMun_->addItem(toScreen(municipality.name));
    }
    for (const Division& division : dataSet.divisions)
        listDiv_->addItem(toScreen(division.name));
    listFsType_->addItems({FederalFundsOnly, AllFundsSources});
    for (const FundSource& source : dataSet.fundSources) {
        if (!isAllBlank(source.code)) findFs_->addItem(toScreen(source.code));
    }
    for (const FunctionalClass& functionalClass : dataSet.functionalClasses)
        listFc_->addItem(toScreen(functionalClass.code));
    addEntries(listAq_, dataSet.airQualityStatuses.entries());
    // Each group must give exactly one item, in the same order, because criteria() uses the chosen
    // row as the index into groups_. Skipping a group here, as empty names are skipped above,
    // would make later rows pick the wrong type.
    groups_ = typeGroups(dataSet);
    for (const TypeGroup& group : groups_)
        listType_->addItem(toScreen(group.text));
    // A combo box selects the first item it is given, so this must follow the filling; otherwise
    // the dialog would open with criteria already entered.
    for (QComboBox* box : {listJur_, listMun_, listDiv_, findFs_, listFc_, listAq_, listType_})
        box->setCurrentIndex(-1);
    listFsType_->setCurrentIndex(0);
}

// A list: choosing an entry enables the search and shuts out the box's pair; typed
// text loses its surrounding blanks when the focus leaves.
void FindDialog::watch(QComboBox* box) {
    // `activated` comes only from the user's choice, not from setCurrentIndex, so filling and
    // clearing the lists do not run this handler.
    connect(box, &QComboBox::activated, this, [this, box] {
        if (box == listDiv_) setBoxEnabled(listMun_, labelMun_, false);
        if (box == listMun_) setBoxEnabled(listDiv_, labelDiv_, false);
        if (box == listFc_) setBoxEnabled(listRt_, labelRt_, false);
        evaluateButtons(true);
    });
    // A list that is not editable has no line edit: lineEdit() would return null below.
    if (!box->isEditable()) return;
    watchTyping(box->lineEdit());
    box->lineEdit()->installEventFilter(this);
}

// Typing keeps a box to the data set's code page; a box typed empty frees its pair, and
// the search buttons follow what is typed at once.
void FindDialog::watchTyping(QLineEdit* line) {
    // Holds the last typed text that fitted the code page. If "Mai" was accepted and the next
    // character does not convert, "Mai" is put back.
    line->setProperty("accepted", QString());
    // textEdited is not raised by setText, so putting the accepted text back does not run this
    // handler again.
    connect(line, &QLineEdit::textEdited, this, [this, line](const QString& text) {
        QString problem;
        if (!fromScreen(text, &problem)) {
            line->setText(line->property("accepted").toString());
            host_.prompter().message(problem);
            return;
        }
        line->setProperty("accepted", text);
        if (text.isEmpty()) applyPairs();
        // The focus stays where it is, or the first character typed would send it to the search
        // button.
        evaluateButtons(false);
    });
}

void FindDialog::watchRoute() {
    watchTyping(listRt_);
    // Raised when the focus leaves the box. Only then is the functional class shut out, not while
    // the route is still being typed.
    connect(listRt_, &QLineEdit::editingFinished, this, [this] {
        listRt_->setText(listRt_->text().trimmed());
        if (!listRt_->text().isEmpty()) setBoxEnabled(listFc_, labelFc_, false);
    });
    // Enter in the box only offers the search: the focus moves to it, nothing is pressed.
    listRt_->installEventFilter(this);
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listRt_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // This moves the focus to the search or to Exit, and leaving the box raises
            // editingFinished, which trims the text and shuts out the functional class. The key is
            // then consumed, so that the dialog does not press a button with it.
            evaluateButtons(true);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (auto* line = qobject_cast<QLineEdit*>(watched)) line->setText(line->text().trimmed());
    }
    return QDialog::eventFilter(watched, event);
}

// Emptying one box of a pair frees the other.
void FindDialog::applyPairs() {
    // These tests only free boxes and never shut one out, so they can run at any time. With both
    // boxes of a pair empty, both are free.
    if (listDiv_->currentText().isEmpty()) setBoxEnabled(listMun_, labelMun_, true);
    if (listMun_->currentText().isEmpty()) setBoxEnabled(listDiv_, labelDiv_, true);
    if (listRt_->text().isEmpty()) setBoxEnabled(listFc_, labelFc_, true);
    // This list cannot be typed empty, so its index is tested instead of its text. Once an entry
    // is chosen, only clearEntries brings it back to -1 and frees the route.
    if (listFc_->currentIndex() < 0) setBoxEnabled(listRt_, labelRt_, true);
}

FindCriteria FindDialog::criteria() const {
    FindCriteria c;
    c.jurisdiction = criterionOf(listJur_);
    c.municipality = criterionOf(listMun_);
    c.division = criterionOf(listDiv_);
    c.typeOfFunding = criterionOf(listFsType_);
    c.fundSource = criterionOf(findFs_);
    c.functionalClass = criterionOf(listFc_);
    c.streetOrRoute = criterionOf(listRt_);
    c.airQuality = criterionOf(listAq_);
    int type = listType_->currentIndex();
    // The row is -1 when no type is chosen, and projectType then keeps its initial value.
    if (type >= 0) c.projectType = indexed(groups_, type);
    return c;
}

bool FindDialog::anyCriterion() const {
    return !criteria().empty();
}

void FindDialog::evaluateButtons(bool moveFocus) {
    bool any = anyCriterion();
    findProject_->setEnabled(any);
    clear_->setEnabled(any);
    // Comes after the enabling, since a disabled button cannot take the focus.
    if (moveFocus) (any ? findProject_ : exit_)->setFocus();
}

void FindDialog::clearEntries() {
    for (QComboBox* box : {listJur_, listMun_, listDiv_, findFs_, listFc_, listAq_, listType_}) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) {
            box->setEditText({});
            // Forgotten together with the text, or a refused character typed later would bring
            // back what stood here before the clearing.
            box->lineEdit()->setProperty("accepted", QString());
        }
    }
    listRt_->clear();
    listRt_->setProperty("accepted", QString());
    listFsType_->setCurrentIndex(0);
    // Must follow the emptying of all the boxes: each test then finds its box empty and frees the
    // partner.
    applyPairs();
    evaluateButtons(true);
}

void FindDialog::searchProjects() {
    FindCriteria c = criteria();
    // The method is public, so it checks for itself and does not rely on the button being
    // disabled.
    if (c.empty()) return;
    FindResults results;
    {
        // The block ends the busy notice before the results window opens.
        BusyScope busy(host_.busy(), "Searching");
        for (QPushButton* button : {findProject_, clear_, exit_})
            button->setEnabled(false);
        // Qualified because the member function of the same name hides the free one.
        results = tip::searchProjects(host_.workspace().data, c);
        showDescriptionOf(results);
    }
    // Done by hand, as evaluateButtons sets only the other two buttons.
    exit_->setEnabled(true);
    evaluateButtons(false);
    FindResultsWindow resultsWindow(host_, reports_, c, results, this);
    resultsWindow.exec();
    // Clears the box only if this search filled it; a description that was there before stays.
    if (descriptionShown_) editor_.description()->setText({});
    descriptionShown_ = false;
    activateWindow();
    exit_->setFocus();
}

// The search shows each text it looks at in the main window's description box, which
// keeps the last one until the results window closes. A box that holds the shown
// project's description is left alone, so that no edit of it is lost.
void FindDialog::showDescriptionOf(const FindResults& results) {
    const EditSession& session = host_.workspace().session;
    // Zero stands for no project here. On this return descriptionShown_ stays false, so
    // searchProjects leaves the box alone afterwards too.
    if (session.currentProject() != 0 || session.running().adding || results.lastShown == 0) return;
    const Project& project = host_.workspace().data.project(results.lastShown);
    editor_.description()->setText(toScreen(descriptionText(project)));
    descriptionShown_ = true;
}

}  // namespace tip::gui
