#include "editing/project_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/description.h"
#include "editing/description_box.h"
#include "editing/entry_rules.h"
#include "editing/funding_grid.h"
#include "editing/list_box.h"

namespace tip::gui {

namespace {

QLabel* labelFor(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

ProjectEditor::ProjectEditor(DataSet& dataSet, EditSession& session, Prompter& prompter,
                             QWidget* parent)
    : QWidget(parent), data_(dataSet), session_(session), prompter_(prompter) {
    build();
    setProjectControlsEnabled(false);
    setTipNumbersEnabled(false);
    for (QPushButton* button : {ok_, cancel_, other_, next_, previous_})
        button->setEnabled(false);
}

void ProjectEditor::build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The upper part: the project's boxes on the left, the description in the middle,
    // the buttons stacked on the right; the funding grid below. The widgets are made in
    // the order Tab walks them.
    upper_ = new QWidget(this);
    upper_->setObjectName("UpperPart");
    auto* row = new QHBoxLayout(upper_);
    row->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(upper_);
    buildTopRow();
    description_ = new DescriptionBox(session_, prompter_, upper_);
    // Two equal stretches centre the description between the PIN box and OK.
    descriptionGap_ = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addSpacerItem(descriptionGap_);
    row->setStretch(row->count() - 1, 1);
    row->addWidget(description_);
    row->addStretch(1);
    // Enter breaks lines in the description; everywhere else it presses OK.
    connect(description_, &DescriptionBox::focusEntered, this, [this] { ok_->setDefault(false); });
    connect(description_, &DescriptionBox::focusLeft, this, [this] { ok_->setDefault(true); });
    grid_ = new FundingGrid(data_, prompter_, 1, 8, InvalidPhaseMessage, session_, this);
    grid_->setTitle("Funding Information");
    grid_->setObjectName("FrameFunding");
    layout->addWidget(grid_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    buildButtons();
    grid_->setSettlingButtons({ok_, cancel_, next_, previous_});
    setMouseTracking(true);
    installEventFilter(this);
}

void ProjectEditor::buildTopRow() {
    auto* fields = new QGridLayout;
    labelDiv_ = labelFor("LabelDiv", "Project Division:", upper_);
    listDiv_ = new QComboBox(upper_);
    listDiv_->setObjectName("ListDiv");
    listDiv_->setMinimumContentsLength(20);
    listDiv_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    labelTipNum_ = labelFor("LabelTIPNum", "TIP Number:", upper_);
    auto* tipNumbers = new ListBox(upper_);
    tipNumbers->setObjectName("ListTIPNum");
    tipNumbers->setEditable(true);
    tipNumbers->setInsertPolicy(QComboBox::NoInsert);
    tipNumbers->setMinimumContentsLength(8);
    tipNumbers->holdListDisabled();
    listTipNum_ = tipNumbers;
    labelPin_ = labelFor("LabelPIN", "PIN:", upper_);
    listPin_ = new QLineEdit(upper_);
    listPin_->setObjectName("ListPIN");
    labelType_ = labelFor("LabelType", "Project Type:", upper_);
    auto* types = new ListBox(upper_);
    types->setObjectName("ListType");
    // The types arrive with the data set, after the window is built: measure them then.
    types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    types->holdListDisabled();
    listType_ = types;
    int line = 0;
    for (auto [label, box] : {std::pair<QWidget*, QWidget*>{labelDiv_, listDiv_},
                              {labelTipNum_, listTipNum_},
                              {labelPin_, listPin_},
                              {labelType_, listType_}}) {
        fields->addWidget(label, line, 0);
        fields->addWidget(box, line++, 1);
    }
    fields->setRowStretch(line, 1);
    fields_ = fields;
    static_cast<QHBoxLayout*>(upper_->layout())->addLayout(fields);
    connect(listPin_, &QLineEdit::textEdited, this,
            [this](const QString& text) { acceptTypedField(listPin_, text, prompter_); });
}

void ProjectEditor::buildButtons() {
    auto* buttons = new QVBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, upper_);
        b->setObjectName(name);
        b->setAutoDefault(true);  // Enter on a focused button presses that button
        return b;
    };
    ok_ = button("OK", "OK");
    // OK is the default button: Enter reaches it through keyPressEvent.
    ok_->setAutoDefault(false);
    ok_->setDefault(true);
    cancel_ = button("Cancel", "Cancel");
    other_ = button("Other", "Other");
    previous_ = button("cmdPrevious", "Previous");
    next_ = button("NextButton", "Next");
    for (QPushButton* b : {ok_, cancel_, other_, next_, previous_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons_ = buttons;
    static_cast<QHBoxLayout*>(upper_->layout())->addLayout(buttons);
}

// ---- showing and gathering -------------------------------------------------------------

void ProjectEditor::fillLists(const std::filesystem::path& dataDirectory) {
    description_->setHintDirectory(dataDirectory);
    listDiv_->clear();
    for (const Division& division : data_.divisions)
        listDiv_->addItem(toScreen(division.name));
    listDiv_->setCurrentIndex(-1);
    grid_->setTables();
    grid_->applyFonts(data_.settings.fonts);
    listTipNum_->clear();
    shownNumbers_.clear();
}

void ProjectEditor::fillTipNumbers() {
    QStringList numbers;
    if (session_.currentDivision() != 0) {
        for (int k = 1; k <= data_.projectCount; ++k) {
            const Project& project = data_.project(data_.orderAt(k));
            if (project.divisionIndex == session_.currentDivision())
                numbers << toScreen(project.tipNumber());
        }
    }
    if (numbers != shownNumbers_) {
        listTipNum_->clear();
        listTipNum_->addItems(numbers);
        shownNumbers_ = numbers;
    }
}

void ProjectEditor::fillTypes() {
    QStringList types;
    for (const ProjectType& type : data_.projectTypes) {
        if (!type.code.empty()) types << toScreen(type.code);
    }
    if (types != shownTypes_) {
        listType_->clear();
        listType_->addItems(types);
        shownTypes_ = types;
    }
}

void ProjectEditor::showValues(int p) {
    const Project& project = data_.project(p);
    // The box's item follows its text, so that leaving the box does not pick the item again.
    QString shown = toScreen(project.tipNumber());
    listTipNum_->setCurrentIndex(listTipNum_->findText(shown));
    listTipNum_->setEditText(shown);
    setProjectControlsEnabled(true);
    other_->setEnabled(true);
    showScreen(screenEditOf(data_, p));
}

bool ProjectEditor::showScreen(const ScreenEdit& screen) {
    grid_->clear();
    session_.screenFilled(screen.shownRowCount);
    grid_->fill(screen);
    listPin_->setText(toScreen(screen.pin));
    listPin_->setProperty("accepted", listPin_->text());
    int type = listType_->findText(toScreen(screen.projectType));
    listType_->setCurrentIndex(type);
    description_->setText(toScreen(screen.descriptionText));
    return type >= 0 || screen.projectType.empty();
}

void ProjectEditor::clearValues() {
    listPin_->clear();
    listPin_->setProperty("accepted", QString());
    description_->setText({});
}

void ProjectEditor::setProjectControlsEnabled(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{listPin_, listType_, grid_, labelPin_, labelType_}) {
        w->setEnabled(enabled);
    }
    description_->setControlsEnabled(enabled);
}

void ProjectEditor::setTipNumbersEnabled(bool enabled) {
    listTipNum_->setEnabled(enabled);
    labelTipNum_->setEnabled(enabled);
}

ScreenEdit ProjectEditor::gatherScreen(const ScreenEdit& otherBuffer) const {
    ScreenEdit screen;
    if (session_.currentProject() != 0) screen = screenEditOf(data_, session_.currentProject());
    screen.pin = fromScreen(listPin_->text()).value_or("");
    screen.projectType = fromScreen(listType_->currentText()).value_or("");
    screen.descriptionText = description_->bytes();
    screen.descriptionChanges = session_.descriptionChanges();
    screen.otherEdited = session_.otherEdited();
    screen.adding = session_.running().adding;
    screen.shownRowCount = session_.shownRowCount();
    grid_->gather(screen);
    if (screen.otherEdited || screen.adding) {
        screen.otherFields = otherBuffer.otherFields;
        screen.row(9) = otherBuffer.row(9);
        screen.row(10) = otherBuffer.row(10);
    }
    return screen;
}

void ProjectEditor::focusTipNumbers() {
    if (listTipNum_->hasFocus()) return;
    listTipNum_->setFocus();
    if (!listTipNum_->hasFocus()) emit tipFocusArrived();
}

// ---- placing the description ------------------------------------------------------------

std::pair<int, int> ProjectEditor::descriptionRoom(int width) const {
    return {fields_->sizeHint().width(), width - buttons_->sizeHint().width()};
}

void ProjectEditor::centreDescription(int minimumGap) {
    descriptionGap_->changeSize(minimumGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    upper_->layout()->invalidate();
}

// ---- events ----------------------------------------------------------------------------

// Enter that no box used for itself commits the shown project, as the default button
// of an editing form does; the description box keeps Enter for its line breaks.
void ProjectEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!ok_->isEnabled()) return;
    // Focus moves to OK first, so that the box being left applies its rules as it does
    // for a click on OK; a box that refuses to be left takes the focus back at once.
    ok_->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this] {
        if (ok_->hasFocus() && ok_->isEnabled()) ok_->click();
    });
}

bool ProjectEditor::eventFilter(QObject* watched, QEvent* event) {
    // The mouse arriving anywhere else on the editor takes the description's hint away.
    if (watched == this && event->type() == QEvent::Enter) description_->hideHint();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tip::gui
