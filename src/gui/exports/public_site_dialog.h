// Print > Public Site (frmPublicSite): asks for the directory the public site is written
// into, offering one, with a directory chooser behind Browse. The directory may be
// missing, empty or a site written before; the writer refuses anything else, so the
// dialog only gathers the name.
#pragma once

#include <QDialog>
#include <filesystem>

class QLineEdit;
class QPushButton;

namespace tip::gui {

class Prompter;

class PublicSiteDialog : public QDialog {
    Q_OBJECT

  public:
    // Offers `offered`; Browse asks `prompter` for a directory.
    PublicSiteDialog(const QString& offered, Prompter& prompter, QWidget* parent);

    // The directory typed or chosen, without blanks around it or a separator after it.
    std::filesystem::path directory() const;

  private:
    void browse();

    Prompter& prompter_;
    QLineEdit* directory_ = nullptr;
    QPushButton* write_ = nullptr;
};

}  // namespace tip::gui
