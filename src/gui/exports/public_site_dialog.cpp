/*
 * Asks for the directory a site is to be written into and gives it back as a path. The text of one
 * line edit is the state everything else follows: Browse overwrites it with the prompter's choice,
 * the Write button is enabled from it, and directory() turns it into a path. Nothing is looked up
 * or written on disk here, so a name that does not exist yet passes as well as one that does.
 */
#include "exports/public_site_dialog.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/context_help.h"
#include "app/dialog_buttons.h"
#include "app/prompter.h"

namespace tip::gui {

PublicSiteDialog::PublicSiteDialog(const QString& offered, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setObjectName("frmPublicSite");
    setWindowTitle("Public Site");

    auto* label = new QLabel("&Directory of the site:", this);
    directory_ = new QLineEdit(offered, this);
    directory_->setObjectName("txtDirectory");
    label->setBuddy(directory_);
    auto* note = new QLabel(
        "The directory may be new, empty or a public site written before; the site there "
        "is replaced only once every page of the new one is written.",
        this);
    note->setWordWrap(true);
    QPushButton* browse = namedButton(this, "cmdBrowse", "&Browse\u2026");

    write_ = new QPushButton("&Write", this);
    write_->setObjectName("cmdWrite");
    write_->setDefault(true);
    QPushButton* cancel = namedButton(this, "cmdCancel", "Cancel");
    QPushButton* help = namedButton(this, "cmdHelp", "&Help");
    connect(write_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &PublicSiteDialog::browse);
    // A blank name would be the current directory, which is seldom meant.
    connect(directory_, &QLineEdit::textChanged, this,
            [this](const QString& text) { write_->setEnabled(!text.trimmed().isEmpty()); });
    // The offered text went in before textChanged was connected, so the handler has not seen it;
    // without this line a blank offer would leave Write enabled.
    write_->setEnabled(!offered.trimmed().isEmpty());
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, help, &QPushButton::click);

    auto* row = new QHBoxLayout;
    row->addWidget(directory_, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(note);
    layout->addLayout(buttonRow({write_, cancel, help}));
    setTabOrder(directory_, browse);
    setTabOrder(browse, write_);
    setTabOrder(write_, cancel);
    setTabOrder(cancel, help);
    resize(560, sizeHint().height());
    installContextHelp(this);
    directory_->setFocus();
    directory_->selectAll();
}

std::filesystem::path PublicSiteDialog::directory() const {
    // The loop below needs both conditions: "/" and an empty path have no file name either, but
    // each is its own parent, so without has_relative_path() they would never leave it.
    std::filesystem::path typed(directory_->text().trimmed().toStdString());
    // "site/" names the directory "site": the writer works beside the directory's own name.
    while (typed.has_relative_path() && !typed.has_filename())
        typed = typed.parent_path();
    return typed;
}

void PublicSiteDialog::browse() {
    std::optional<QString> chosen =
        prompter_.askDirectory("Directory of the Public Site", directory_->text().trimmed());
    // A cancelled chooser keeps what was typed; a chosen name passes through textChanged and so
    // enables Write.
    if (chosen) directory_->setText(*chosen);
    directory_->setFocus();
}

}  // namespace tip::gui
