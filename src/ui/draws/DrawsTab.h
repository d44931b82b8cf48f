#pragma once
// The draws page of the left page control: the list `lvDraws` over the
// archive, newest first, and the spin edit `edDrawsOffset` that moves the
// current draw back. Its pop-up menu carries the draws commands.
#include <QWidget>

#include <optional>

#include <vector>

class QAction;
class QSpinBox;
class QTimer;
class QTreeView;

namespace zircon {

class DrawsModel;
class Workspace;

class DrawsTab : public QWidget {
    Q_OBJECT
public:
    explicit DrawsTab(Workspace& workspace, QWidget* parent = nullptr);

    QTreeView* list() const { return m_list; }
    QSpinBox* offsetEdit() const { return m_offset; }
    DrawsModel* model() const { return m_model; }

    void setPopupActions(const QList<QAction*>& actions);

    // While the program is busy the offset waits: the field stays usable
    // only when it has the focus, so typing goes on where the user put it,
    // and a value typed meanwhile is applied when the work ends (the latest
    // wins).
    void setBusy(bool busy);

    // Typed digits are taken as one number: after this pause without a key,
    // or at once on Enter or when the field loses the focus.
    static constexpr int kTypingPauseMs = 600;
    // Whether the field holds digits the user typed that are not taken yet;
    // no refresh rewrites the field meanwhile.
    bool offsetBeingTyped() const { return m_typing; }

    // The list part of the archive refresh: row count or repaint, the
    // current-draw highlight, and the offset's range (0 .. count - 1).
    void refreshList(bool force);
    // The upper bound of the offset as the archive gives it: count - 1, so -1
    // for an empty archive (the spin edit itself then stays at 0..0).
    int offsetUpperBound() const;
    // The width the page needs to show every column whole beside the
    // scroll bar: the left panel's width when none is stored.
    int contentsWidth() const;

    // Selected rows (newest first numbering), ascending; -1 when none.
    std::vector<int> selectedRows() const;
    int firstSelectedRow() const;
    void clearSelection();

signals:
    // A double click on a row.
    void rowActivated(int row);

private:
    void offsetEdited(int value);
    // The typed text as a value, taken when it reads as a number.
    void takeTypedOffset();
    // The archive's offset into the field, unless the user is typing there.
    void showOffset();

    Workspace& m_ws;
    DrawsModel* m_model = nullptr;
    QTreeView* m_list = nullptr;
    QSpinBox* m_offset = nullptr;
    bool m_showingOffset = false;
    std::optional<int> m_pendingOffset;  // typed while busy
    QTimer* m_typingPause = nullptr;
    bool m_typing = false;
};

}  // namespace zircon
