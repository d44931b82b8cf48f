#pragma once
// A question asked inside the window instead of in a box: a strip above the
// pages with the question and its Yes and No buttons. The window stays
// usable while the question waits; either answer hides the strip.
#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

namespace zircon {

class QuestionBar : public QFrame {
    Q_OBJECT
public:
    explicit QuestionBar(QWidget* parent = nullptr);

    // Shows `text` ("\r" breaks its lines, as in the message boxes); Yes runs
    // `onYes` after the strip is hidden, No only hides it. A second question
    // replaces one still waiting.
    void ask(const QString& text, std::function<void()> onYes);
    bool waiting() const { return !isHidden(); }

    QLabel* textLabel() const { return m_text; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }

private:
    void answer(bool yes);

    QLabel* m_text = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    std::function<void()> m_onYes;
};

}  // namespace zircon
