// The splash window shown while the program starts: the program's name and a progress
// bar that the start-up load advances step by step. Each step lets pending window
// events run, so the window stays drawn while the data set is read.
#pragma once

#include <QWidget>

class QProgressBar;

namespace tip::gui {

class SplashWindow : public QWidget {
    Q_OBJECT

  public:
    // The full width of the bar in the units of the progress value.
    static constexpr double BarWidth = 109.0;
    static constexpr double StartValue = 0.1;
    static constexpr double Step = 1.25;

    explicit SplashWindow(QWidget* parent = nullptr);

    // Sets the progress value to 0.1 and shows it on the bar.
    void start();
    // progressStep: adds 1.25 to a value that is not 0, limits it to the bar's width,
    // shows it on the bar and lets pending window events run.
    void progressStep();
    double progressValue() const { return value_; }

  private:
    void showValue();

    QProgressBar* bar_;
    double value_ = 0.0;
};

}  // namespace tip::gui
