#pragma once
// The test-count dialog "Количество тестов": how many of the latest draws a
// test replays, from 1 to the draws that have one before them; whether the
// report also chooses the best variant on the older passes and judges it on
// the newer ones (walk-forward); and the level of the report's verdicts.
#include <QDialog>

#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace zircon {

struct TestRunChoice {
    int count = 0;        // passes, the latest draws replayed
    int trainPasses = 0;  // older passes the walk-forward chooses on; 0 none
    double level = 0.05;  // the verdicts' significance level
};

class TFormTestCnt : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInitialCount = 10;

    // `maximum` is the number of archive draws minus 1; the initial 10 is
    // lowered to it when the archive is short. `level` is the stored level of
    // a script test's report; without one (the regulars' test, which has no
    // report) the dialog asks for the count alone.
    explicit TFormTestCnt(int maximum, std::optional<double> level = std::nullopt, QWidget* parent = nullptr);

    QSpinBox* testCountEdit() const { return m_count; }
    QCheckBox* walkForwardBox() const { return m_walkForward; }
    QSpinBox* trainEdit() const { return m_train; }
    QDoubleSpinBox* levelEdit() const { return m_level; }
    int testCount() const;
    TestRunChoice choice() const;

    // Runs the dialog: the choice, or nothing when it was cancelled.
    static std::optional<TestRunChoice> ask(int maximum, double level, QWidget* parent = nullptr);
    // The count alone, or 0 when it was cancelled.
    static int askCount(int maximum, QWidget* parent = nullptr);

private:
    void updateTrain();

    QSpinBox* m_count = nullptr;
    QCheckBox* m_walkForward = nullptr;
    QSpinBox* m_train = nullptr;
    QDoubleSpinBox* m_level = nullptr;
};

}  // namespace zircon
