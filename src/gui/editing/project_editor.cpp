#include "editing/project_editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/help_text.h"
#include "app/prompter.h"
#include "app/screen_text.h"
#include "editing/description.h"
#include "editing/entry_rules.h"
#include "editing/funding_grid.h"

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
    buildTopRow();
    buildDescription();
    grid_ =
        new FundingGrid(data_, prompter_, 1, 8, InvalidPhaseMessage, session_.shownRowCount, this);
    grid_->setTitle("Funding Information");
    grid_->setObjectName("FrameFunding");
    layout->addWidget(grid_);
    buildButtons();
    setMouseTracking(true);
    installEventFilter(this);
}

void ProjectEditor::buildTopRow() {
    auto* top = new QHBoxLayout;
    labelDiv_ = labelFor("LabelDiv", "Project Division:", this);
    listDiv_ = new QComboBox(this);
    listDiv_->setObjectName("ListDiv");
    listDiv_->setMinimumContentsLength(20);
    listDiv_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    labelTipNum_ = labelFor("LabelTIPNum", "TIP Number:", this);
    listTipNum_ = new QComboBox(this);
    listTipNum_->setObjectName("ListTIPNum");
    listTipNum_->setEditable(true);
    listTipNum_->setInsertPolicy(QComboBox::NoInsert);
    listTipNum_->setMinimumContentsLength(8);
    labelPin_ = labelFor("LabelPIN", "PIN:", this);
    listPin_ = new QLineEdit(this);
    listPin_->setObjectName("ListPIN");
    labelType_ = labelFor("LabelType", "Project Type:", this);
    listType_ = new QComboBox(this);
    listType_->setObjectName("ListType");
    // The types arrive with the data set, after the window is built: measure them then.
    listType_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QWidget* w :
         std::initializer_list<QWidget*>{labelDiv_, listDiv_, labelTipNum_, listTipNum_, labelPin_,
                                         listPin_, labelType_, listType_}) {
        top->addWidget(w);
    }
    static_cast<QVBoxLayout*>(layout())->addLayout(top);
    connect(listPin_, &QLineEdit::textEdited, this,
            [this](const QString& text) { acceptTypedField(listPin_, text, prompter_); });
}

void ProjectEditor::buildDescription() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    labelDes_ = labelFor("LabelDes", "Project Description", this);
    labelDes_->installEventFilter(this);
    labelDes_->setMouseTracking(true);
    layout->addWidget(labelDes_);
    toolTipDes_ = new QPlainTextEdit(this);
    toolTipDes_->setObjectName("ToolTipDes");
    toolTipDes_->setReadOnly(true);
    toolTipDes_->setMaximumHeight(80);
    toolTipDes_->hide();
    layout->addWidget(toolTipDes_);
    listDes_ = new QPlainTextEdit(this);
    listDes_->setObjectName("ListDes");
    listDes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A description line cannot hold a tab: Tab and Shift+Tab move on, as in every box.
    listDes_->setTabChangesFocus(true);
    listDes_->installEventFilter(this);
    listDes_->setMouseTracking(true);
    QFont printerFormat("Monospace", 10);
    printerFormat.setStyleHint(QFont::TypeWriter);
    listDes_->setFont(printerFormat);
    listDes_->setMaximumHeight(160);
    layout->addWidget(listDes_);
    connect(listDes_, &QPlainTextEdit::textChanged, this, &ProjectEditor::descriptionChanged);
}

void ProjectEditor::buildButtons() {
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(true);  // Enter on a focused button presses that button
        buttons->addWidget(b);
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
    buttons->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

// ---- showing and gathering -------------------------------------------------------------

void ProjectEditor::fillLists(const std::filesystem::path& dataDirectory) {
    hintDirectory_ = dataDirectory;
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
    if (session_.currentDivision != 0) {
        for (int k = 1; k <= data_.projectCount; ++k) {
            const Project& project = data_.project(data_.orderAt(k));
            if (project.divisionIndex == session_.currentDivision)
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
    setDescriptionText({});
    grid_->clear();
    session_.shownRowCount = project.fundingCount;
    grid_->fill(screenEditOf(data_, p));
    listPin_->setText(toScreen(project.field(field::pin)));
    listPin_->setProperty("accepted", listPin_->text());
    listType_->setCurrentIndex(listType_->findText(toScreen(project.field(field::projectType))));
    setDescriptionText(toScreen(showDescription(project, DescriptionPart::Whole)));
    session_.descriptionChanges = 0;
}

void ProjectEditor::clearValues() {
    listPin_->clear();
    listPin_->setProperty("accepted", QString());
    setDescriptionText({});
}

void ProjectEditor::setProjectControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{listPin_, listType_, listDes_, grid_,
                                                      labelPin_, labelType_, labelDes_}) {
        w->setEnabled(enabled);
    }
}

void ProjectEditor::setTipNumbersEnabled(bool enabled) {
    listTipNum_->setEnabled(enabled);
    labelTipNum_->setEnabled(enabled);
}

ScreenEdit ProjectEditor::gatherScreen(const ScreenEdit& otherBuffer) const {
    ScreenEdit screen;
    if (session_.currentProject != 0) screen = screenEditOf(data_, session_.currentProject);
    screen.pin = fromScreen(listPin_->text()).value_or("");
    screen.projectType = fromScreen(listType_->currentText()).value_or("");
    screen.descriptionText = descriptionBytes();
    screen.descriptionChanges = session_.descriptionChanges;
    screen.otherEdited = session_.otherEdited;
    screen.adding = session_.running.adding;
    screen.shownRowCount = session_.shownRowCount;
    grid_->gather(screen);
    if (screen.otherEdited || screen.adding) {
        screen.otherFields = otherBuffer.otherFields;
        screen.row(9) = otherBuffer.row(9);
        screen.row(10) = otherBuffer.row(10);
    }
    return screen;
}

std::string ProjectEditor::descriptionBytes() const {
    return fromScreen(listDes_->toPlainText().replace("\n", "\r\n")).value_or("");
}

void ProjectEditor::focusTipNumbers() {
    if (listTipNum_->hasFocus()) return;
    listTipNum_->setFocus();
    if (!listTipNum_->hasFocus()) emit tipFocusArrived();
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
    switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == listDes_) ok_->setDefault(false);
            break;
        case QEvent::FocusOut:
            if (watched == listDes_) ok_->setDefault(true);
            break;
        case QEvent::KeyPress:
            if (watched == listDes_) textBeforeKey_ = listDes_->toPlainText().trimmed();
            break;
        case QEvent::MouseButtonPress:
            if (watched == labelDes_ &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                showDescriptionFonts(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::Enter:
            if (watched == labelDes_) showDescriptionHint();
            if (watched == listDes_ || watched == this) toolTipDes_->hide();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- description -----------------------------------------------------------------------

void ProjectEditor::setDescriptionText(const QString& text) {
    settingDescription_ = true;
    listDes_->setPlainText(QString(text).replace("\r\n", "\n"));
    settingDescription_ = false;
}

void ProjectEditor::descriptionChanged() {
    if (settingDescription_) return;
    ++session_.descriptionChanges;
    QString text = listDes_->toPlainText();
    QString problem;
    auto bytes = fromScreen(QString(text).replace("\n", "\r\n"), &problem);
    // A description that already needs more lines than allowed (from a file edited
    // by hand) may still be shortened: only a key that adds a line is refused.
    if (bytes && (descriptionFits(*bytes) ||
                  descriptionLineCount(*bytes) <=
                      descriptionLineCount(fromScreen(textBeforeKey_).value_or("")))) {
        return;
    }
    setDescriptionText(textBeforeKey_);
    listDes_->moveCursor(QTextCursor::End);
    prompter_.message(bytes ? DescriptionFullMessage : problem);
}

void ProjectEditor::showDescriptionFonts(const QPoint& where) {
    QMenu menu(this);
    menu.setObjectName("DescriptionFonts");
    bool small = listDes_->font().pointSizeF() <= 10;
    QAction* change = menu.addAction(small ? "Increase Font Size" : "Show Printer Format");
    change->setObjectName("Change_0");
    if (menu.exec(where) != change) return;
    QFont font = listDes_->font();
    font.setPointSizeF(small ? 12 : 10);
    listDes_->setFont(font);
    if (toolTipDes_->isVisible()) showDescriptionHint();
}

void ProjectEditor::showDescriptionHint() {
    if (!hintDirectory_) return;
    const char* name = listDes_->font().pointSizeF() <= 10 ? "desfont.hlp" : "desprint.hlp";
    toolTipDes_->setPlainText(
        helpFileText(*hintDirectory_, name)
            .value_or(QString("No hint is available: the help file %1 was not found.").arg(name)));
    toolTipDes_->show();
}

}  // namespace tip::gui
