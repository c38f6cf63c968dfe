#pragma once

#include <QTimer>
#include <QWidget>

class QPaintEvent;

// A spinning busy wheel: twelve spokes, the brightest one stepping round every 80 ms while the
// wheel is visible.
class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSpokes = 12;
    static constexpr int kStepMilliseconds = 80;

    explicit ProgressWheel(QWidget* parent = nullptr);

    // The spoke drawn brightest now.
    int Step() const { return step_; }
    bool Turning() const { return timer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer timer_;
    int step_ = 0;
};
