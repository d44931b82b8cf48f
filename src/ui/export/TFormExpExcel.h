#pragma once
// "Экспорт в Microsoft Excel": the report's title, notes and sheet, which
// rows, and which columns in which order under which headings, for one table.
// The parameters are remembered per table in the settings file and can be
// loaded from and saved to ".exp" files.
#include <QDialog>

#include "core/ExportParams.h"
#include "core/host/Host.h"
#include "shell/TableExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace zircon {

class IniStore;

class TFormExpExcel : public QDialog {
    Q_OBJECT
public:
    // `selectedCount` rows are selected; `selectedMode` starts in the
    // selected-rows mode. With `remember` the stored parameters are loaded
    // and the remember box is offered.
    TFormExpExcel(const ExportTable& table, size_t selectedCount, bool selectedMode, IniStore& settings,
                  bool remember, Host& host, QWidget* parent = nullptr);

    ExportParams params() const;
    bool selectedMode() const;
    // The rows the chosen mode sends.
    size_t rowCount() const;
    // Whether the user chose "Сохранить как..." (else the book opens at once).
    bool saveAs() const { return m_saveAs; }

    // The field list's commands.
    void moveField(int delta);
    bool editField();
    bool loadFromFile();
    bool saveToFile();

    QTreeWidget* fieldList() const { return m_fields; }
    QLineEdit* titleEdit() const { return m_title; }
    QPlainTextEdit* notesEdit() const { return m_notes; }
    QLineEdit* sheetEdit() const { return m_sheet; }
    QComboBox* rowModeBox() const { return m_rowMode; }
    QLabel* rowCountLabel() const { return m_rowCount; }
    QCheckBox* rememberBox() const { return m_remember; }

    // OK: remembers the parameters when asked to, then closes.
    void accept() override;

private:
    void showFields(int select);
    void fieldToggled(int row, bool on);
    int currentField() const;
    void showRowCount();

    ExportTable m_table;
    IniStore& m_settings;
    Host& m_host;
    std::vector<ExportField> m_fieldData;
    size_t m_selectedCount;
    bool m_saveAs = false;
    bool m_filling = false;
    QTreeWidget* m_fields;
    QLineEdit* m_title;
    QPlainTextEdit* m_notes;
    QCheckBox* m_showTime;
    QLineEdit* m_sheet;
    QComboBox* m_orientation;
    QSpinBox* m_fontSize;
    QComboBox* m_rowMode;
    QLabel* m_rowCount;
    QCheckBox* m_remember;
};

}  // namespace zircon
