#pragma once
// The dialog "Оценки пользователей": how other users rated a catalogue
// script, in a sortable list whose columns are kept with the dialog.
#include <QDialog>

#include <memory>
#include <vector>

#include "online/ScriptCatalogue.h"

namespace zircon {

class ActionSet;
class Host;
class IniStore;
class TRSortListView;

class TFormScriptRates : public QDialog {
    Q_OBJECT
public:
    TFormScriptRates(const std::vector<CatalogueRating>& ratings, Host& host, IniStore* formState,
                     QWidget* parent = nullptr);
    ~TFormScriptRates() override;

    TRSortListView* list() const { return m_list; }

private:
    IniStore* m_formState;
    TRSortListView* m_list = nullptr;
    std::unique_ptr<ActionSet> m_actions;  // Ctrl+C of the list
};

}  // namespace zircon
