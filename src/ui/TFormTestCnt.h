#pragma once
// The test-count dialog "Количество тестов": how many of the latest draws a
// test replays, from 1 to the draws that have one before them.
#include <QDialog>

class QSpinBox;

namespace zircon {

class TFormTestCnt : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInitialCount = 10;

    // `maximum` is the number of archive draws minus 1; the initial 10 is
    // lowered to it when the archive is short.
    explicit TFormTestCnt(int maximum, QWidget* parent = nullptr);

    QSpinBox* testCountEdit() const { return m_count; }
    int testCount() const;

    // Runs the dialog: the chosen count, or 0 when it was cancelled.
    static int ask(int maximum, QWidget* parent = nullptr);

private:
    QSpinBox* m_count = nullptr;
};

}  // namespace zircon
