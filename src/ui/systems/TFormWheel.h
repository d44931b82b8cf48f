#pragma once
// The dialog "Построить систему": the count of numbers, the guarantee and
// the search time; "Построить" builds the covering, keeps it as the local
// system of its count and shows its size beside the Schönheim bound.
#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace zircon {

class Workspace;
struct Wheel;

class TFormWheel : public QDialog {
    Q_OBJECT
public:
    TFormWheel(Workspace& ws, int numbers, QWidget* parent = nullptr);

    QSpinBox* numbersEdit() const { return m_numbers; }
    QSpinBox* guaranteeEdit() const { return m_guarantee; }
    QSpinBox* secondsEdit() const { return m_seconds; }
    QLabel* resultLabel() const { return m_result; }
    // Builds and saves; false (shown) on failure.
    bool build();
    // Called after a wheel was saved (the systems list updates its statuses).
    void setSavedHook(std::function<void()> hook) { m_saved = std::move(hook); }

private:
    Workspace& m_ws;
    QSpinBox* m_numbers = nullptr;
    QSpinBox* m_guarantee = nullptr;
    QSpinBox* m_seconds = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_build = nullptr;
    std::atomic<bool> m_cancel{false};
    bool m_building = false;
    std::function<void()> m_saved;
};

}  // namespace zircon
